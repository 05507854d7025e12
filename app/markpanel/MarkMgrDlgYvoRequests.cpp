// The marking panel's mark requests: the safety checks before a job, the control data it
// leaves in the panel, the sending with safe marking, and the progress window while it runs.
#include "MarkMgrDlgYvo.h"

#include "MarkStatusDlg.h"
#include "canvas/InteractiveObject.h"
#include "editor/DocScene.h"
#include "editor/RecordFileGuard.h"
#include "foundation/CApp.h"
#include "foundation/Translate.h"
#include "foundation/UiParamMgr.h"
#include "foundation/iniConfig.h"
#include "ui_MarkMgrDlgYvo.h"
#include "widgets/CMessageBox.h"

#include "qovlink/qovClientProcess.h"
#include "qovlink/qovDevMgr.h"
#include "qovlink/qovDoc.h"
#include "qovlink/qovParamMgr.h"

#include <QLoggingCategory>

#include <vector>

namespace {

Q_LOGGING_CATEGORY(lcMarkRequest, "ternvale.markpanel.request", QtWarningMsg)

// How far left of the origin an expanded job may start (the slide's reset position is 0).
constexpr double kExpandedLeftTolerance = 0.1;

// The axis records a rotary job puts into parameter set 0's entry "default" for the job's
// hand-over; they are put back when the request ends, so the stored settings stay the
// operator's (totals written meanwhile are kept).
class JobAxisRecords {
public:
    // Copies the slot as it stands, so it has to run before the caller overwrites it. The index is
    // not checked here; callers test axisInRange first.
    void remember(const QovTolmParam& record, int axis)
    {
        m_axes.push_back({axis, record.axParArray[size_t(axis)]});
    }
    // The roller's id lies in extMarkerPar.rollerPar, outside the axis array, so it is kept apart.
    // The flag, not the value, says that one was remembered, which lets an id of 0 be put back
    // too.
    void rememberRollerAxis(int32_t axisId) { m_rollerAxisId = axisId, m_hasRollerAxis = true; }

    ~JobAxisRecords()
    {
        if (m_axes.empty() && !m_hasRollerAxis)
            return;
        // Set 0 is read afresh: slot_devMarkDataChanged adds to the totals in this same entry
        // while the job runs, and writing back a copy from before the job would undo them.
        QovParam set = QovParamMgr::instance()->getQovParam(0);
        QovTolmParam record = set.tolmPars.getParam(QovTolmParamArray::kDefaultName);
        // Goes backwards so that, if an axis had been remembered twice, its earliest copy is
        // written last and wins.
        for (auto it = m_axes.rbegin(); it != m_axes.rend(); ++it)
            if (it->first < int(record.axParArray.size()))
                record.axParArray[size_t(it->first)] = it->second;
        set.tolmPars.setParam(record);
        if (m_hasRollerAxis)
            set.extMarkerPar.rollerPar.axisId = m_rollerAxisId;
        QovParamMgr::instance()->setQovParam(set, 0);
    }

private:
    std::vector<std::pair<int, ExtAxisPar>> m_axes;
    int32_t m_rollerAxisId = 0;
    bool m_hasRollerAxis = false;
};

// Guards the casts to size_t: an axis id of -1 would otherwise become a huge index.
bool axisInRange(const QovTolmParam& record, int axis)
{
    return axis >= 0 && axis < int(record.axParArray.size());
}

}  // namespace

bool MarkMgrDlgYvo::safeMarkOn()
{
    return ternvale::OEMIni_GetI(QStringLiteral("UI"), QStringLiteral("SafeMark"), 0) != 0;
}

bool MarkMgrDlgYvo::refusedByFlameInput()
{
    const QovTolmParam record = QovParamMgr::instance()->getTolmParam(currentDev());
    const GpiPar& flame = record.tolmExtParam.IOExtPara.flameGpi;
    std::shared_ptr<QovClientProcess> client = CApp::instance()->m_client;
    // A job is refused only when the input is enabled, has a port of 0 or higher and the client
    // reports the state. Without a client nothing is refused here; sendAndFollow answers that case
    // with an error code.
    if (!flame.bEnable || flame.index < 0 || !client || !client->flameState())
        return false;
    CMessageBox::showMes(nullptr, tr("检测到高温或者设备倾斜"), CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
    return true;
}

// Works on the selected or on all shapes, as bSelectMark says. Without a document or scene both
// lists stay empty and the check passes. The first shape outside ends the loop, so the operator
// sees one message however many shapes are out.
bool MarkMgrDlgYvo::collectJob(int type, bool onlyRightOfOrigin)
{
    std::shared_ptr<QovDoc> doc = currentDoc();
    ShapeList shapes;
    InteractiveObjectList objects;
    if (doc && m_docScene) {
        if (m_ctrlData.bSelectMark) {
            shapes = doc->getSelectedShapes();
            objects = m_docScene->selectedObjList(false);
        } else {
            shapes = doc->getShapeList();
            objects = m_docScene->objList();
        }
    }
    const UiParam settings = UiParamMgr::instance()->get();

    // Runs before the range check, so the keys are already written when the job is refused. Hidden
    // objects get false; their shapes still take part in the range check.
    for (const auto& object : objects) {
        if (std::shared_ptr<ShapeEntity> shape = object->sdk_shape())
            shape->property.set("visible", object->isItemVisible());
    }

    const int width = settings.workAreaWidth;
    // Integer halves: a work area 301 wide gives limits of -150 and 150.
    const int halfWidth = settings.workAreaWidth / 2;
    const int halfHeight = settings.workAreaHeight / 2;
    for (const auto& shape : shapes) {
        const RectF2d r = shape->range;
        bool outside = r.y < -halfHeight || r.y + r.height > halfHeight;
        if (onlyRightOfOrigin) {
            qCDebug(lcMarkRequest) << "rect.left():" << r.x << " rect.right():" << r.x + r.width;
            // The expanded job measures from the origin over the full width. With a width of 300,
            // a shape from -0.05 to 299.95 passes, while one starting at -0.2 is refused.
            outside = outside || r.x < -kExpandedLeftTolerance || r.x + r.width > width;
        } else {
            // The other jobs are centred on the origin. With a width of 300, a shape from -150 to
            // 150 just passes, and a right edge at 150.5 is refused.
            outside = outside || r.x < -halfWidth || r.x + r.width > halfWidth;
        }
        if (outside) {
            CMessageBox::showMes(nullptr, tr("The Graphic Element Exceeds The Marking Range, Please Check"),
                                 CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
            return false;
        }
    }
    Q_UNUSED(type);
    return true;
}

// The caller must have completed m_ctrlData first: with safe marking nothing is sent here, and
// slot_devMsg later sends whatever the panel holds.
void MarkMgrDlgYvo::sendAndFollow(MarkStatusDlg& dialog, bool redLight)
{
    if (safeMarkOn()) {
        const QovTolmParam record =
            QovParamMgr::instance()->getQovParam(0).tolmPars.getParam(QovTolmParamArray::kDefaultName);
        // Only real marking waits, and only if a start input is assigned. A preview, or a mark
        // with a start index below 0, is sent at once even with safe marking on.
        if (record.tolmExtParam.IOExtPara.startMarkGpi.index >= 0 && !redLight) {
            // The start switch sends the job (slot_devMsg) while the window waits.
            dialog.setSafeMark();
            dialog.exec();
            return;
        }
    }
    std::shared_ptr<QovClientProcess> client = CApp::instance()->m_client;
    const SdkError code = client ? client->doMark(currentDev(), m_ctrlData, currentDoc()) : SdkError(0x10000021);
    // A failed send returns before exec(), since no job would be running to report its end and
    // close the window.
    if (code != 0) {
        CMessageBox::showSingletonMes(Translate::qovErrorString(static_cast<int>(code)));
        return;
    }
    dialog.exec();
}

// A focus request branches off before m_ctrlData is touched. For the others the order matters:
// refusals come first, and the type and red-light flag change only once the job is accepted.
void MarkMgrDlgYvo::doMark(MarkType type, bool redLight, bool focus)
{
    if (refusedByFlameInput())
        return;
    if (focus) {
        std::shared_ptr<QovDev> dev = currentDev();
        if (!dev || !dev->isValid()) {
            CMessageBox::showMes(nullptr, Translate::qovErrorString(0x10000021), CMessageBox::MSG_STRING_TIP(),
                                 CMessageBox::Ok);
            return;
        }
        // Focusing takes its laser settings from parameter set 1 and that set's first pen, not
        // from set 0, which the marking jobs use.
        const QovParam redSet = QovParamMgr::instance()->getQovParam(1);
        CApp::instance()->m_client->doLaserTemp(dev, redSet.tolmPars.getParam(QovTolmParamArray::kDefaultName),
                                                redSet.defalutPenPars[0]);
        MarkStatusDlg dialog(this);
        dialog.setDoFocus(true);
        dialog.exec();
        return;
    }
    // A preview repeats whatever the check box says; the box counts only for real marking.
    m_ctrlData.bContinuousMark = redLight ? true : ui->ckB_Continuous->isChecked();
    if (!collectJob(type, false))
        return;
    // Marking writes the record files the document names: only with the operator's consent.
    if (!redLight && !record_files::confirmMarking(this, currentDoc()))
        return;
    m_ctrlData.markCount = QovParamMgr::instance()->getQovParam(0).ctrlData.markCount;
    m_ctrlData.bAsyn = true;
    m_ctrlData.markType = type;
    // slot_devMsg compares this flag with the trigger that arrives, so it must match the request
    // before the window starts waiting.
    m_ctrlData.bRedLightMark = redLight;
    MarkStatusDlg dialog(this);
    sendAndFollow(dialog, redLight);
}

// Writes the machine's axis settings into set 0, sends the job and blocks until the window closes.
// Only then does the local JobAxisRecords put the old settings back, so they hold for a
// switch-started job too.
void MarkMgrDlgYvo::doMoveMark(MarkType type, bool redLight, bool)
{
    // The rotary machines have the same over-temperature and tilt input as the flat one.
    if (refusedByFlameInput())
        return;
    if (redLight) {
        m_ctrlData.bContinuousMark = true;
    } else {
        m_ctrlData.bContinuousMark = ui->ckB_Continuous->isChecked();
        if (!collectJob(type, type == kMarkExpanded))
            return;
        if (!record_files::confirmMarking(this, currentDoc()))
            return;
    }
    m_ctrlData.markCount = QovParamMgr::instance()->getQovParam(0).ctrlData.markCount;
    m_ctrlData.bAsyn = true;
    if (type == kMarkExpanded) {
        const int answer = CMessageBox::showMes(
            this, tr("请按下滑台复位键等待复位完成后,点击确定进行标刻"), CMessageBox::MSG_STRING_ASK(),
            CMessageBox::Yes | CMessageBox::No);
        if (answer == CMessageBox::No)
            return;
        // Exchanged only now, because the range check and the prompt above still need to tell the
        // expanded machine from the others.
        type = kMarkAxRotMove;
    }
    m_ctrlData.markType = type;
    m_ctrlData.bRedLightMark = redLight;
    std::shared_ptr<QovDoc> doc = currentDoc();
    MarkStatusDlg dialog(this);

    QovParam set = QovParamMgr::instance()->getQovParam(0);
    QovTolmParam record = set.tolmPars.getParam(QovTolmParamArray::kDefaultName);
    // A reference into the local set: changes through it reach the store with the setQovParam call
    // below.
    QovExtMarkerParam& ext = set.extMarkerPar;
    AxRotMoveCtrlData control;
    JobAxisRecords restore;  // declared before the job runs: restored when the request ends
    switch (UiParamMgr::instance()->get().markType) {
    case 2: {
        const int axis = ext.rotMoveParExt.setting.axisId;
        // With an axis id outside the array no slot is replaced and none is remembered; the job
        // still goes out with its control data.
        if (axisInRange(record, axis)) {
            restore.remember(record, axis);
            record.axParArray[size_t(axis)] = ext.rotMoveParExt;
        }
        set.tolmPars.setParam(record);
        control = ext.rotMovePar;
        // Changes only the copy sent with this job; the stored rotMovePar keeps its value.
        control.bSortRevt = false;
        qCDebug(lcMarkRequest) << "rotMovePar" << axis;
        break;
    }
    case 1: {
        const int axis = ext.rollerParExt.setting.axisId;
        restore.rememberRollerAxis(ext.rollerPar.axisId);
        // The roller's control data must name the same axis as its axis record, so the id is
        // copied across before control is taken from it.
        ext.rollerPar.axisId = axis;
        if (axisInRange(record, axis)) {
            restore.remember(record, axis);
            record.axParArray[size_t(axis)] = ext.rollerParExt;
        }
        set.tolmPars.setParam(record);
        control = ext.rollerPar;
        qCDebug(lcMarkRequest) << axis << "rollerPar" << axis;
        break;
    }
    case 3: {
        const int axis = ext.clampParExt.setting.axisId;
        if (axisInRange(record, axis)) {
            restore.remember(record, axis);
            record.axParArray[size_t(axis)] = ext.clampParExt;
            int axisType = 0;
            float circumference = 0;
            if (doc)
                doc->getAxisType(axisType, circumference);
            // For the clamp, the circumference held by the document replaces the stored screw
            // pitch. The slot was remembered beforehand, so this lasts for the job only.
            record.axParArray[size_t(axis)].setting.screwPitch = circumference;
        }
        set.tolmPars.setParam(record);
        control = ext.clampPar;
        qCDebug(lcMarkRequest) << axis << "clampPar" << axis;
        break;
    }
    default:
        break;
    }
    // Stored before sending, so that set 0 already holds the job's axis record at the hand-over.
    QovParamMgr::instance()->setQovParam(set, 0);
    m_ctrlData.extParam.setExtParam(control);
    // Whatever type the caller asked for, each request from here goes out as the rotary type; the
    // machine's own values travel in extParam.
    m_ctrlData.markType = kMarkAxRotMove;
    sendAndFollow(dialog, redLight);
}
