// The marking settings panel's marking modes and axis controls: the mode list by OEM and
// controller, the stored mode, the workpiece diameter and height, and the manual axis jogs.
#include "MarkSet.h"

#include "foundation/IOEMObject.h"
#include "foundation/Translate.h"
#include "foundation/UiParamMgr.h"
#include "foundation/iniConfig.h"
#include "ui_MarkSet.h"
#include "widgets/CMessageBox.h"

#include "editor/DocScene.h"
#include "editor/DocView.h"
#include "editor/ruler/AxisPerview.h"
#include "widgets/AxisDirection.h"

#include "qovlink/qovDevMgr.h"
#include "qovlink/qovParamMgr.h"

#include <QSignalBlocker>
#include <QtDebug>

#include <cmath>

namespace {

// Passed to Translate::qovErrorString() by jog() when getCurrentDev() yields no device.
constexpr int kDeviceNotFound = 0x10000020;

// One optional mode of the list. It is offered only when the OEM object supports capability and
// the controller record agrees. flag is a pointer to a member of QovTolmParam, read as
// record.*flag, so a further mode needs only another table row.
struct ModeEntry {
    int code;
    const char* text;
    const char* capability;
    bool QovTolmParam::*flag;  // null: the OEM file decides
};

// In the order the list shows them.
const ModeEntry kModes[] = {
    {MarkSet::ModeRotMove, QT_TRANSLATE_NOOP("MarkSet", "扩幅标刻"), oemcap::kModeSupportROTMOVE, &QovTolmParam::IsRotMove},
    {MarkSet::ModeRoller, QT_TRANSLATE_NOOP("MarkSet", "滚轴标刻"), oemcap::kModeSupportROLLER, &QovTolmParam::IsRoller},
    {MarkSet::ModeClamp, QT_TRANSLATE_NOOP("MarkSet", "夹爪标刻"), oemcap::kModeSupportCLAMP, &QovTolmParam::IsClamp},
    {MarkSet::ModeRelief, QT_TRANSLATE_NOOP("MarkSet", "浮雕模式"), oemcap::kModeSupport3D, nullptr},
};

}  // namespace

// Defined with the panel: the OEM object in use and the installed jog runner.
bool markSetOemSupports(const char* capability);
MarkSet::AxisJogRunner markSetJogRunner();

// Rebuilds the mode list from the OEM's answers and the controller record, then selects the stored
// mode. Flat marking is added first and without a condition, so row 0 exists and can serve as the
// fallback.
void MarkSet::update_comboMark()
{
    const QovTolmParam record =
        QovParamMgr::instance()->getQovParam(0).tolmPars.getParam(QovTolmParamArray::kDefaultName);
    QComboBox* box = ui->comboMark;
    // Without the blocker, clear(), addItem() and setCurrentIndex() would run
    // on_comboMark_currentIndexChanged(), which stores a mode and clears the selection. The axis
    // rows are therefore shown or hidden by hand at the end.
    const QSignalBlocker block(box);
    box->clear();
    box->addItem(tr("平面标刻"), int(ModeFlat));
    for (const ModeEntry& m : kModes) {
        // Relief has no controller flag. An absent 3DInToolbar entry counts as 1, so the mode is
        // offered only where the OEM file gives 0.
        const bool controller = m.flag != nullptr ? record.*m.flag
                                                  : ternvale::OEMIni_GetI(QStringLiteral("UI"), QStringLiteral("3DInToolbar"), 1) == 0;
        if (markSetOemSupports(m.capability) && controller)
            box->addItem(tr(m.text), m.code);
    }
    // The list shows the mode marking will use: the stored one when it is listed, else flat
    // marking, which then becomes the stored mode.
    UiParam settings = UiParamMgr::instance()->get();
    // Relief opens a window and is no lasting mode, so it is treated as not listed even when the
    // list has it. findData() likewise gives -1 for a stored mode that the OEM or the controller
    // no longer allows.
    int index = settings.markType == ModeRelief ? -1 : box->findData(settings.markType);
    if (index < 0) {
        index = 0;
        if (settings.markType != ModeFlat) {
            settings.markType = ModeFlat;
            UiParamMgr::instance()->set(settings);
            UiParamMgr::instance()->save();
            emit signal_workAreaChanged();
        }
    }
    box->setCurrentIndex(index);
    const int mode = box->itemData(index).toInt();
    const bool axisRows = mode != ModeFlat && mode != ModeRotMove;
    ui->widget_rbAxis->setVisible(axisRows);
    ui->widget_AxisTurn->setVisible(axisRows);
    ui->label_15->setVisible(axisRows);
}

// Runs when the user or code changes the row. An index of -1 has no item data, so toInt() gives 0
// and the panel acts as for flat marking.
void MarkSet::on_comboMark_currentIndexChanged(int index)
{
    const int mode = ui->comboMark->itemData(index).toInt();
    if (mode == ModeRelief) {
        // The relief window is the main window's; the chosen mode stays what it was.
        emit signal_show3DEmboss(QString());
        // The row goes back to the stored mode with signals blocked, otherwise this slot would run
        // again and store that mode once more. A stored mode missing from the list falls back to
        // row 0.
        const QSignalBlocker block(ui->comboMark);
        const int stored = ui->comboMark->findData(UiParamMgr::instance()->get().markType);
        ui->comboMark->setCurrentIndex(stored < 0 ? 0 : stored);
        return;
    }
    qDebug() << "ui->comboMark v:" << mode;
    const bool axisRows = mode != ModeFlat && mode != ModeRotMove;
    ui->widget_rbAxis->setVisible(axisRows);
    ui->widget_AxisTurn->setVisible(axisRows);
    ui->label_15->setVisible(axisRows);

    if (hasDoc()) {
        // The side preview and the direction strip belong to the view of the document shown here.
        if (DocView* view = m_scene->view()) {
            if (!axisRows)
                view->axisPerview()->hide();
            if (mode == ModeFlat) {
                view->axisDirection()->hide();
            } else {
                // getAxisType() sets type for roller and clamp only. In ModeRotMove it stays -1,
                // for which showAxisIndicator() uses direction 0.
                int type = -1;
                float diameter = 0;
                getAxisType(type, diameter);
                showAxisIndicator(type);
            }
        }
        on_docChanged(QString::fromStdString(m_scene->uuid()));
        m_scene->setItemsSelected({}, true);
    }

    // Stored last: the views then apply the new work area, direction strip included.
    UiParam settings = UiParamMgr::instance()->get();
    settings.markType = mode;
    UiParamMgr::instance()->set(settings);
    // The error is shown, but the mode stays set in UiParamMgr and the views are still told to
    // apply it.
    const SdkError e = UiParamMgr::instance()->save();
    if (e != 0)
        CMessageBox::showMes(this, Translate::qovErrorString(int(e)), CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
    emit signal_workAreaChanged();
}

// Takes the direction from the controller's clamp record for type 1 and from its roller record for
// type 0; other types give 0. Nothing happens without a document or a view.
void MarkSet::showAxisIndicator(int axisType)
{
    const QovExtMarkerParam ext = QovParamMgr::instance()->getQovParam(0).extMarkerPar;
    int direction = 0;
    if (axisType == 1) {
        direction = ext.clampPar.nProjectType;
        qDebug() << "1 exPara.nProjectType:" << direction;
    } else if (axisType == 0) {
        direction = ext.rollerPar.nProjectType;
        qDebug() << "0 exPara.nProjectType:" << direction;
    }
    if (DocView* view = hasDoc() ? m_scene->view() : nullptr)
        view->showAxisDirection(direction);
}

// Callers must set both arguments beforehand, as on_comboMark_currentIndexChanged() does with -1
// and 0, because in other modes they come back unchanged.
void MarkSet::getAxisType(int& type, float& diameter)
{
    const int mode = currentMode();
    qDebug() << "ui->comboMark v:" << mode;
    if (mode == ModeRoller) {
        type = 0;
        diameter = float(ui->leClamp->value());
    } else if (mode == ModeClamp) {
        type = 1;
        diameter = float(ui->leClamp->value());
    }
}

// Runs at each keystroke: typing 50 applies a diameter of 5 and then 50, with one
// signal_workAreaChanged each time. Text that is not a number, such as an emptied field, counts as
// 0.
void MarkSet::on_leClamp_textEdited(const QString& text)
{
    UiParam settings = UiParamMgr::instance()->get();
    settings.leClamp = text.toFloat();
    UiParamMgr::instance()->set(settings);
    emit signal_workAreaChanged();
    if (DocView* view = hasDoc() ? m_scene->view() : nullptr) {
        view->axisPerview()->m_diameter = settings.leClamp;
        view->axisPerview()->update();
    }
}

// The height is kept in whole millimetres; a fraction is rounded, not read as 0.
void MarkSet::on_borderWidth_textEdited(const QString& text)
{
    UiParam settings = UiParamMgr::instance()->get();
    // lround() rounds halves away from zero: 12.6 and 12.5 both become 13, 12.4 becomes 12.
    settings.borderWidth = int(std::lround(text.toDouble()));
    UiParamMgr::instance()->set(settings);
}

void MarkSet::borderWidth_show(bool show)
{
    qDebug() << "void MarkSet::borderWidth_show(bool checked)" << (show ? "true" : "false");
    ui->label_6->setVisible(show);
    ui->borderWidth->setVisible(show);
    ui->borderWidth_ptn->setVisible(show);
}

// All manual moves pass through here, so the device check stands in one place. With no runner
// installed the call ends silently.
void MarkSet::jog(const ExtAxisPar& axis, bool circumference, double distance, bool forward)
{
    if (!QovDevMgr::instance()->getCurrentDev()) {
        CMessageBox::showMes(this, Translate::qovErrorString(kDeviceNotFound), CMessageBox::MSG_STRING_TIP(),
                             CMessageBox::Ok);
        return;
    }
    // Calling an empty std::function would throw, hence the test before the call.
    const AxisJogRunner runner = markSetJogRunner();
    if (runner)
        runner(this, axis, circumference, distance, forward);
}

// Picks the axis by the stored mode, not by the row shown in the list. Modes other than clamp and
// roller pass a default-constructed ExtAxisPar.
void MarkSet::jogByMode(bool forward)
{
    const QovExtMarkerParam ext = QovParamMgr::instance()->getQovParam(0).extMarkerPar;
    const int stored = UiParamMgr::instance()->get().markType;
    const double distance = ui->edit_test_distance->value();
    if (stored == ModeClamp)
        jog(ext.clampParExt, true, distance, forward);
    else if (stored == ModeRoller)
        jog(ext.rollerParExt, false, distance, forward);
    else
        jog(ExtAxisPar(), false, distance, forward);
}

void MarkSet::on_btn_test_zheng_clicked() { jogByMode(true); }

void MarkSet::on_btn_test_fan_clicked() { jogByMode(false); }

void MarkSet::on_borderWidth_ptn_clicked()
{
    // The distance comes from the field itself, not from the rounded height in the UI settings.
    const QovExtMarkerParam ext = QovParamMgr::instance()->getQovParam(0).extMarkerPar;
    jog(ext.axisZParExt, false, ui->borderWidth->value(), false);
}
