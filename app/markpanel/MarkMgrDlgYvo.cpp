/*
 * Runs the marking panel: it keeps the operator's options in step with parameter set 0 and turns
 * button clicks and shortcuts into marking or red-light preview jobs. Both kinds of job pass
 * through startJob(), which refuses an empty document, gives the document its axis and then picks
 * doMark() or doMoveMark() by the marking mode. The options live in m_ctrlData and travel through
 * updateData(), which loads or stores depending on its flag. initialize() has to run before the
 * first store, because until then m_ctrlData holds the constructor's defaults and a store would
 * write those over the saved options.
 */
#include "MarkMgrDlgYvo.h"

#include "MarkStatusDlg.h"
#include "editor/DocScene.h"
#include "foundation/CApp.h"
#include "foundation/Translate.h"
#include "foundation/UiParamMgr.h"
#include "pen/MarkSet.h"
#include "ui_MarkMgrDlgYvo.h"
#include "widgets/CMessageBox.h"
#include "widgets/MenuButton.h"

#include "mark/markControl.h"
#include "qovlink/qovClientProcess.h"
#include "qovlink/qovDevMgr.h"
#include "qovlink/qovDoc.h"
#include "qovlink/qovParamMgr.h"

#include <QGraphicsDropShadowEffect>
#include <QSignalBlocker>

namespace {

constexpr int kMarkMenuWidth = 20;
constexpr int kButtonSpacing = 5;
constexpr double kPi = 3.141592653589793;

// The holder is a function-local static, so it is built on first use and a dialog can be installed
// before any panel exists. It starts empty, which is why callers test it before calling.
MarkMgrDlgYvo::ControllerParamDialog& controllerParamDialog()
{
    static MarkMgrDlgYvo::ControllerParamDialog dialog;
    return dialog;
}

MarkMgrDlgYvo::FocusStatusDialog& focusStatusDialog()
{
    static MarkMgrDlgYvo::FocusStatusDialog dialog;
    return dialog;
}

MarkMgrDlgYvo::FollowUpParamDialog& followUpParamDialog()
{
    static MarkMgrDlgYvo::FollowUpParamDialog dialog;
    return dialog;
}

}  // namespace

// Install this before the panel is constructed: the constructor looks at the holder once to decide
// whether pbtn_JMParam is visible.
void MarkMgrDlgYvo::setFollowUpParamDialog(FollowUpParamDialog dialog)
{
    followUpParamDialog() = std::move(dialog);
}

// Looked up again on every use, so unlike the follow-up dialog it may also be installed after the
// panel was built.
void MarkMgrDlgYvo::setControllerParamDialog(ControllerParamDialog dialog)
{
    controllerParamDialog() = std::move(dialog);
}

void MarkMgrDlgYvo::setFocusStatusDialog(FocusStatusDialog dialog)
{
    focusStatusDialog() = std::move(dialog);
}

MarkMgrDlgYvo::MarkMgrDlgYvo(CWidget* parent)
    : CWidget(parent, Qt::WindowFlags(), QString())
    , ui(std::make_unique<Ui::MarkMgrDlgYvo>())
{
    // Defaults that hold only until initialize() replaces the whole structure with the stored one.
    m_ctrlData.markType = kMarkFlat;
    m_ctrlData.bAsyn = true;
    m_ctrlData.bOnline = true;
    m_ctrlData.markCount = 1;
    m_ctrlData.bContinuousMark = false;
    m_ctrlData.bSelectMark = false;
    m_ctrlData.bRedLightMark = false;
    m_ctrlData.bSimulateMark = false;
    m_ctrlData.bNoLightMode = false;
    m_ctrlData.pointTime = 100;
    m_ctrlData.extParam.clear();
    m_ctrlData.mrPara.clear();

    ui->setupUi(this);
    setupStyleSheet();
    setupLanguage();
    ui->ckB_Continuous->hide();
    ui->horizontalWidget->hide();
    ui->ckB_AutoRedlight->hide();
    notifyLanguage();
    ui->btnMark->setMenuWidth(kMarkMenuWidth);

    // Without an application object the panel still comes up, but gets no language or device
    // signals.
    if (CApp::instance() != nullptr)
        connect(CApp::instance(), &CApp::signalLanguageChanage, this, &MarkMgrDlgYvo::onNotifyLanguage);
    connect(ui->btnMark, &MenuButton::signal_mainclick, this, &MarkMgrDlgYvo::slot_btnMarkMainclick);
    if (CApp::instance() != nullptr && CApp::instance()->m_mesObject != nullptr) {
        MesObject* sink = CApp::instance()->m_mesObject;
        connect(sink, &MesObject::signal_devMarkDataChanged, this, &MarkMgrDlgYvo::slot_devMarkDataChanged);
        connect(sink, &MesObject::signal_devMsg, this, &MarkMgrDlgYvo::slot_devMsg);
        connect(sink, &MesObject::signal_devMarkState, this, &MarkMgrDlgYvo::slot_signal_devMarkState);
        // Queued, so on_devLink runs later from the panel's event loop and not inside the code
        // that emits the signal.
        connect(sink, &MesObject::signal_devLink, this, &MarkMgrDlgYvo::on_devLink, Qt::QueuedConnection);
    }
    // stateChanged also fires when code calls setChecked, not only on a click. Any code that sets
    // these boxes without blocking signals therefore triggers a store.
    for (QCheckBox* box : {ui->ckB_AutoRedlight, ui->ckB_RedLightOutLine, ui->ckB_Continuous, ui->ckB_Select})
        connect(box, &QCheckBox::stateChanged, this, &MarkMgrDlgYvo::slot_updateData);
    connect(ui->pbtn_Focus, &QPushButton::clicked, this, &MarkMgrDlgYvo::on_focus_clicked);
    connect(ui->pbtn_JMParam, &QPushButton::clicked, this, &MarkMgrDlgYvo::on_followUpParam_clicked);
    // A button that opens nothing is not shown.
    ui->pbtn_JMParam->setVisible(static_cast<bool>(followUpParamDialog()));
    connect(ui->rbtnBlueLightSource, &QRadioButton::clicked, this, &MarkMgrDlgYvo::on_light_source_clicked);
    connect(ui->rbtnRedLightSource, &QRadioButton::clicked, this, &MarkMgrDlgYvo::on_light_source_clicked);

    ui->rbtnBlueLightSource->hide();
    ui->rbtnRedLightSource->hide();
    ui->widget_2->layout()->setSpacing(kButtonSpacing);
}

MarkMgrDlgYvo::~MarkMgrDlgYvo()
{
    // Stores the options a last time; the destructor body runs before the ui member is destroyed,
    // so the boxes can still be read.
    updateData(true);
}

void MarkMgrDlgYvo::initialize()
{
    m_ctrlData = QovParamMgr::instance()->getQovParam(0).ctrlData;
    updateData(false);
}

void MarkMgrDlgYvo::updateData(bool save)
{
    // These are local copies. Edits to the record count only once it is put back into the set and
    // the set is handed to the manager, in that order.
    QovParam set = QovParamMgr::instance()->getQovParam(0);
    QovTolmParam record = set.tolmPars.getParam(QovTolmParamArray::kDefaultName);
    if (!save) {
        // Loading shows the stored options; it does not store them again.
        const QSignalBlocker continuous(ui->ckB_Continuous);
        const QSignalBlocker select(ui->ckB_Select);
        const QSignalBlocker outline(ui->ckB_RedLightOutLine);
        // Without the blockers the first changed box would start a store halfway through loading.
        // With both options stored as true and both boxes clear, checking ckB_Continuous would
        // store ckB_Select as still unchecked and set bSelectMark to false before the next line
        // reads it.
        ui->ckB_Continuous->setChecked(m_ctrlData.bContinuousMark);
        ui->ckB_Select->setChecked(m_ctrlData.bSelectMark);
        // Only type 1 shows as checked. A stored type 2 would appear unchecked, and the next store
        // would write it back as 0.
        ui->ckB_RedLightOutLine->setChecked(record.redParam.outlineType == 1);
        return;
    }
    m_ctrlData.bContinuousMark = ui->ckB_Continuous->isChecked();
    m_ctrlData.bSelectMark = ui->ckB_Select->isChecked();
    set.ctrlData = m_ctrlData;
    record.redParam.outlineType = ui->ckB_RedLightOutLine->isChecked() ? 1 : 0;
    set.tolmPars.setParam(record);
    QovParamMgr::instance()->setQovParam(set, 0);
    QovParamMgr::instance()->save(0);
}

void MarkMgrDlgYvo::slot_updateData() { updateData(true); }

void MarkMgrDlgYvo::setRedOutlineType(int type)
{
    // Signals are not blocked here, so a real change is also stored through slot_updateData;
    // setting the same state again stores nothing.
    ui->ckB_RedLightOutLine->setChecked(type == 1);
}

void MarkMgrDlgYvo::setShadowEffect(QGraphicsDropShadowEffect* templ)
{
    if (templ == nullptr)
        return;
    // The template's settings are copied because a Qt graphics effect can belong to one widget
    // only; installing the template itself would take it away from its present owner.
    // previewWidget owns the new effect and deletes the one it had.
    auto* effect = new QGraphicsDropShadowEffect(this);
    effect->setColor(templ->color());
    effect->setOffset(templ->offset());
    effect->setBlurRadius(templ->blurRadius());
    ui->previewWidget->setGraphicsEffect(effect);
}

void MarkMgrDlgYvo::notifyLanguage()
{
    ui->retranslateUi(this);
    // Set after retranslateUi() so that this caption, with its shortcut, is the one that stays.
    ui->btnMark->setText(tr("Mark") + QStringLiteral("(F2)"));
}

std::shared_ptr<QovDev> MarkMgrDlgYvo::currentDev()
{
    return QovDevMgr::instance()->getCurrentDev();
}

bool MarkMgrDlgYvo::setGpoValue(int port, bool level)
{
    std::shared_ptr<QovDev> dev = currentDev();
    // A negative port means no output is assigned. It must be refused before the cast, which would
    // turn -1 into 4294967295.
    if (port < 0 || !dev || !dev->getMarkCtrl())
        return false;
    return dev->getMarkCtrl()->setGpoValue(static_cast<unsigned int>(port), level) == 0;
}

int MarkMgrDlgYvo::markingMode()
{
    return UiParamMgr::instance()->get().markType;
}

std::shared_ptr<QovDoc> MarkMgrDlgYvo::currentDoc() const
{
    return m_docScene ? m_docScene->m_doc : nullptr;
}

void MarkMgrDlgYvo::on_currentDoc_changed(DocSceneHandle doc)
{
    m_docScene = doc;
}

void MarkMgrDlgYvo::on_devLink(DevPar, bool bOk)
{
    if (!bOk) {
        ui->rbtnBlueLightSource->setEnabled(false);
        ui->rbtnRedLightSource->setEnabled(false);
    }
}

void MarkMgrDlgYvo::on_light_source_clicked(bool) {}

void MarkMgrDlgYvo::setDocAxisType()
{
    std::shared_ptr<QovDoc> doc = currentDoc();
    if (!doc)
        return;
    // Flat mode clears the axis, so a document used earlier in an axis mode does not keep its old
    // values.
    if (markingMode() <= 0) {
        doc->setAxisType(0, 0.0f);
        return;
    }
    int type = 0;
    float diameter = 0;
    if (MarkSet::m_pMarkSet != nullptr)
        MarkSet::m_pMarkSet->getAxisType(type, diameter);
    // The document takes the circumference, not the diameter: a diameter of 50 is passed on as
    // about 157.08. With no MarkSet both values stay 0.
    doc->setAxisType(type, static_cast<float>(static_cast<double>(diameter) * kPi));
}

void MarkMgrDlgYvo::startJob(bool redLight)
{
    std::shared_ptr<QovDoc> doc = currentDoc();
    if (!doc || doc->getShapeList().empty()) {
        CMessageBox::showMes(nullptr, tr("Please Add At Least One Element"), CMessageBox::MSG_STRING_ASK(),
                             CMessageBox::Ok);
        return;
    }
    setDocAxisType();
    // Modes 1 and 3 share one mark type; a mode outside 0 to 3 starts nothing.
    switch (markingMode()) {
    case 0:
        doMark(MarkType(kMarkFlat), redLight, false);
        break;
    case 2:
        doMoveMark(MarkType(kMarkExpanded), redLight, false);
        break;
    case 1:
    case 3:
        doMoveMark(kMarkAxRotMove, redLight, false);
        break;
    default:
        break;
    }
}

void MarkMgrDlgYvo::on_btn_RedRight_clicked()
{
    std::shared_ptr<QovDoc> doc = currentDoc();
    // startJob() makes the same check, but it is needed here too so that an empty document never
    // switches the output on.
    if (!doc || doc->getShapeList().empty()) {
        CMessageBox::showMes(nullptr, tr("Please Add At Least One Element"), CMessageBox::MSG_STRING_ASK(),
                             CMessageBox::Ok);
        return;
    }
    QovParam set = QovParamMgr::instance()->getQovParam(0);
    QovTolmParam record = set.tolmPars.getParam(QovTolmParamArray::kDefaultName);
    record.redParam.outlineType = ui->ckB_RedLightOutLine->isChecked() ? 1 : 0;
    set.tolmPars.setParam(record);
    // The outline choice must reach the manager before the job starts. It is not saved to storage
    // here; updateData() does that.
    QovParamMgr::instance()->setQovParam(set, 0);

    // The red-light output shows the operator that the preview runs.
    const int output = record.ioParam.redLightGpo.index;
    if (output >= 0)
        setGpoValue(output, true);
    startJob(true);
    if (output >= 0)
        setGpoValue(output, false);
}

void MarkMgrDlgYvo::slot_btnMarkMainclick()
{
    startJob(false);
}

void MarkMgrDlgYvo::on_slot_mainAct(int act)
{
    // Shortcuts reach the panel as signals also while it is disabled (no document shown):
    // F1 and F2 act only when their buttons could, and take the buttons' checks.
    const bool buttonsUsable = isEnabled() && m_docScene;
    switch (act) {
    case kShortcutMark:
        if (buttonsUsable)
            slot_btnMarkMainclick();
        break;
    case kShortcutPreview:
        if (buttonsUsable)
            on_btn_RedRight_clicked();
        break;
    // Not tied to buttonsUsable: the controller parameters can be edited with no document shown.
    case kShortcutControllerParam:
        on_btn_Param_clicked();
        break;
    default:
        break;
    }
}

void MarkMgrDlgYvo::on_focus_clicked()
{
    const QovTolmParam record =
        QovParamMgr::instance()->getQovParam(0).tolmPars.getParam(QovTolmParamArray::kDefaultName);
    // A reference into the local record, so the record has to outlive it.
    const QovIOPortExtParam& io = record.tolmExtParam.IOExtPara;
    // With no focus input assigned, focusing is a red-light flat mark with both outputs raised
    // around the call. Otherwise the client process does the work below.
    if (io.fcousGpi.index == -1) {
        setGpoValue(record.ioParam.redLightGpo.index, true);
        setGpoValue(io.fcous1Gpo.index, true);
        doMark(MarkType(kMarkFlat), true, true);
        setGpoValue(record.ioParam.redLightGpo.index, false);
        setGpoValue(io.fcous1Gpo.index, false);
        return;
    }
    std::shared_ptr<QovDev> dev = currentDev();
    if (!dev || !dev->isValid()) {
        CMessageBox::showMes(nullptr, Translate::qovErrorString(0x10000021), CMessageBox::MSG_STRING_TIP(),
                             CMessageBox::Ok);
        return;
    }
    std::shared_ptr<QovClientProcess> client = CApp::instance()->m_client;
    // A failed focus is reported before a finished one, and either state ends the request without
    // starting a new run.
    if (client && client->focusFailState()) {
        CMessageBox::showMes(nullptr, tr("对焦失败，请手动对焦"), CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
        return;
    }
    if (client && client->focusState()) {
        CMessageBox::showMes(nullptr, tr("已经对焦成功"), CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
        return;
    }
    // This run takes its parameters and first pen from set 1, while the rest of the panel works on
    // set 0.
    const QovParam redSet = QovParamMgr::instance()->getQovParam(1);
    if (client)
        client->doLaserTemp(dev, redSet.tolmPars.getParam(QovTolmParamArray::kDefaultName),
                            redSet.defalutPenPars[0]);
    if (focusStatusDialog())
        focusStatusDialog()(this);
}

void MarkMgrDlgYvo::on_followUpParam_clicked()
{
    if (followUpParamDialog())
        followUpParamDialog()(this);
}

void MarkMgrDlgYvo::on_btn_Param_clicked()
{
    if (!controllerParamDialog())
        return;
    QovParam set = QovParamMgr::instance()->getQovParam(0);
    QovTolmParam record = set.tolmPars.getParam(QovTolmParamArray::kDefaultName);
    // The dialog works on a local copy, so cancelling leaves the stored parameters untouched.
    if (!controllerParamDialog()(this, record))
        return;
    set.tolmPars.setParam(record);
    QovParamMgr::instance()->setQovParam(set, 0);
    QovParamMgr::instance()->save(0);
    // Emitted after the save, so a listener that reads set 0 gets the new values.
    emit signal_controllerParamSaved();
}
