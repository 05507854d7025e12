// The marking panel's device events: trigger inputs become preview and mark requests, the
// door, stop and pause inputs are told to the operator, the shapes' own pens come back after a
// job, and the running totals of parts and marking time follow the card's counters.
#include "MarkMgrDlgYvo.h"

#include "MarkStatusDlg.h"
#include "canvas/InteractiveObject.h"
#include "editor/DocScene.h"
#include "foundation/CApp.h"
#include "foundation/Translate.h"
#include "foundation/appLog.h"
#include "widgets/CMessageBox.h"

#include "mark/markControl.h"
#include "qovlink/qovClientProcess.h"
#include "qovlink/qovDevMgr.h"
#include "qovlink/qovDoc.h"
#include "qovlink/qovParamMgr.h"

namespace {

constexpr int32_t kDoorOpen = 0x10000041;
constexpr int32_t kStopInput = 0x10000042;
constexpr int32_t kPauseInput = 0x10000043;
constexpr int kStopInputs = 8;
constexpr int kMarking = 5;
constexpr int kPaused = 4;

}  // namespace

void MarkMgrDlgYvo::slot_devMsg(DevPar, int32_t msgId, QString msg, QString)
{
    const QovTolmParam record =
        QovParamMgr::instance()->getQovParam(0).tolmPars.getParam(QovTolmParamArray::kDefaultName);
    if (msgId == kMarkFlat || msgId == kMarkAxRotMove) {
        const bool redTrigger = msg == QLatin1String("redSigTrip");
        if (safeMarkOn()) {
            if (!MarkStatusDlg::m_isShowing) {
                CMessageBox::showMes(nullptr, tr("请先点击[标刻]"), CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
                return;
            }
            // The switch sends the job the open window waits for; the red-light switch never
            // turns a waiting mark into real marking, nor the start switch a preview.
            if (redTrigger != m_ctrlData.bRedLightMark)
                return;
            const SdkError code = CApp::instance()->m_client->doMark(currentDev(), m_ctrlData, currentDoc());
            if (code != 0)
                CMessageBox::showMes(nullptr, Translate::qovErrorString(static_cast<int>(code)),
                                     CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
            return;
        }
        if (redTrigger) {
            on_btn_RedRight_clicked();
            return;
        }
        ternvale::appLog(QStringLiteral("InPut port[%1] triggers mark")
                             .arg(record.tolmExtParam.IOExtPara.startMarkGpi.index)
                             .toUtf8()
                             .constData());
        slot_btnMarkMainclick();
        return;
    }
    switch (msgId) {
    case kDoorOpen:
        CMessageBox::showSingletonMes(Translate::qovErrorString(kDoorOpen));
        break;
    case kStopInput: {
        QString text = Translate::qovErrorString(kStopInput);
        bool ok = false;
        int n = msg.toInt(&ok, 10);
        if (!ok)
            n = 0;
        if (n >= 0 && n < kStopInputs)
            text += QString::fromStdString(record.tolmExtParam.IOExtPara.stopMarkMsg[n]);
        CMessageBox::showMes(nullptr, text, CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
        break;
    }
    case kPauseInput:
        CMessageBox::showMes(nullptr, Translate::qovErrorString(kPauseInput), CMessageBox::MSG_STRING_TIP(),
                             CMessageBox::Ok);
        break;
    default:
        break;
    }
}

void MarkMgrDlgYvo::slot_signal_devMarkState(DevPar, MarkState curState, MarkState preState, QString)
{
    const int now = static_cast<int>(curState);
    const int before = static_cast<int>(preState);
    if (now == kMarking && before != kMarking && before != kPaused)
        m_lastMarkTimeMs = 0;  // a new job: its clock starts again
    if ((now != 0 && now != 1) || before != kMarking)
        return;
    if (!m_docScene)
        return;
    for (const auto& object : m_docScene->objList()) {
        std::shared_ptr<ShapeEntity> shape = object->sdk_shape();
        if (!shape)
            continue;
        int pen = shape->penNo;
        int stored = -1;
        if (shape->property.contains("penid") && shape->property.get("penid", stored) == 0)
            pen = stored;
        FillParam fill = shape->getFillParam();
        for (auto& layer : fill.layer)
            if (layer.enabled)
                layer.penID = static_cast<uint8_t>(pen);
        shape->setFillParam(fill);
        shape->setPenNo(static_cast<uint8_t>(pen));
    }
    m_docScene->on_doc_chagned(m_docScene->m_doc, m_docScene->shapeList());
}

void MarkMgrDlgYvo::slot_devMarkDataChanged(DevPar, MarkDataType type)
{
    if (type != kMarkDataCounters)
        return;
    int32_t count = 0;
    uint32_t timeMs = 0;
    if (std::shared_ptr<QovDev> dev = currentDev()) {
        if (auto control = dev->getMarkCtrl()) {
            const MarkStateData data = control->getMarkStateData();
            count = data.totalCount;
            timeMs = static_cast<uint32_t>(data.elapsedTime);
        }
    }
    if (timeMs != 0 && count > 0) {
        QovParam set = QovParamMgr::instance()->getQovParam(0);
        QovTolmParam record = set.tolmPars.getParam(QovTolmParamArray::kDefaultName);
        QovMarkCtrlParam& totals = record.tolmExtParam.markCtrlPara;
        // The card reports the job's time since it started: only the time since the last
        // event is new. A count below the last one is a reset, not parts taken back.
        m_pendingMarkMs += timeMs >= m_lastMarkTimeMs ? timeMs - m_lastMarkTimeMs : timeMs;
        m_lastMarkTimeMs = timeMs;
        totals.totalMarkTime += static_cast<int32_t>(m_pendingMarkMs / 1000);
        m_pendingMarkMs %= 1000;
        if (count > m_lastMarkCount)
            totals.totalMarkCount += count - m_lastMarkCount;
        set.tolmPars.setParam(record);
        QovParamMgr::instance()->setQovParam(set, 0);
    }
    m_lastMarkCount = count;

    if (m_docScene) {
        const InteractiveObjectList objects = m_docScene->datafeedObjects();
        if (!objects.empty())
            m_docScene->readDocumentObject(objects);
    }
}
