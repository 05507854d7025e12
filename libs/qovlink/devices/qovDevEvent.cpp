// The device's adapters: device messages to the clients, marking events to the shape-output
// cache, the mark-state table and the input and output supervision.
#include "qovlink/qovDevEvent.h"

#include "ioSupervisionHooks.h"
#include "threadsStop.h"

#include "qovlink/qovDevMarkStateMgr.h"
#include "qovlink/qovDevMgr.h"
#include "qovlink/qovMsgMgr.h"
#include "qovlink/qovShapeCacheMgr.h"

#include "mark/markControl.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// Mark types whose jobs send no document shapes through the cache (the laser test among them).
constexpr int32_t kUncachedMarkTypes[] = {2, MarkControl::kLaserTestType};

// Filled while the library is loaded, before any device exists; read only afterwards.
qovlink::IoSupervisionHooks& ioSupervision() {
    static qovlink::IoSupervisionHooks filled;
    static qovlink::StopThreadsFirst stopFirst;  // destroyed just before it
    return filled;
}

}  // namespace

// Replaces the whole set of hooks at once. A hook left empty is skipped where it would be called,
// so supervision can be set up in part.
void qovlink::setIoSupervision(IoSupervisionHooks hooks) { ioSupervision() = std::move(hooks); }

void QovDevMsg::sendDevLink(const DevPar& dev, bool linked) { QovMsgMgr::instance()->devLink(dev, linked); }

void QovDevMsg::sendMarkState(const DevPar& dev, MarkState newState, MarkState oldState, const char* text) {
    QovMsgMgr::instance()->devMarkstate(dev, newState, oldState, text);
}

void QovDevMsg::sendMarkError(const DevPar& dev, int code, const char* text) {
    QovMsgMgr::instance()->devMarkError(dev, code, text);
}

void QovDevMsg::sendMarkDataChanged(const DevPar& dev, MarkDataType type) {
    QovMsgMgr::instance()->devMarkDataChanged(dev, type);
}

void QovDevMsg::sendMsg(const DevPar& dev, int code, const char* name, const char* text) {
    QovMsgMgr::instance()->devMsg(dev, code, name, text);
}

// Decides whether an event reaches the shape cache. The null test comes first because the later
// tests call through the pointer; a disabled control, a red-light run and a simulated run are all
// turned down before the mark type is read.
bool QovMarkCtrlEvent::isRealMarkJob(const MarkControl* ctrl) {
    if (ctrl == nullptr || !ctrl->isEnabled() || ctrl->isRedMark() || ctrl->isSimulateMark()) return false;
    const int32_t type = ctrl->getMarkCtrlData()->markType;
    // A type in the list is no real job: type 2 is found, so the result is false; a type that is
    // not listed runs to the end and gives true.
    return std::find(std::begin(kUncachedMarkTypes), std::end(kUncachedMarkTypes), type) == std::end(kUncachedMarkTypes);
}

// The mark-state table hears of each start, also of tests and simulations, while the cache hears
// of real jobs alone.
SdkError QovMarkCtrlEvent::onMarkStart(MarkControl* ctrl) {
    if (isRealMarkJob(ctrl)) QovShapeCacheMgr::instance()->onMarkStart(m_devId);
    QovDevMarkStateMgr::instance()->onMarkStart(m_devId);
    return 0;
}

// The cache's answer becomes the marking control's result; a job that does not use the cache gets
// 0 without the cache being asked.
SdkError QovMarkCtrlEvent::onCheckNextData(MarkControl* ctrl) {
    return isRealMarkJob(ctrl) ? SdkError(QovShapeCacheMgr::instance()->onCheckNextData(m_devId)) : 0;
}

SdkError QovMarkCtrlEvent::onSendData(MarkControl* ctrl) {
    return isRealMarkJob(ctrl) ? SdkError(QovShapeCacheMgr::instance()->onSendData(m_devId)) : 0;
}

SdkError QovMarkCtrlEvent::onLeaveMarkOnce(MarkControl* ctrl) {
    if (isRealMarkJob(ctrl)) QovShapeCacheMgr::instance()->onLeaveMarkOnce(m_devId);
    return 0;
}

SdkError QovMarkCtrlEvent::onMarkEnd(MarkControl* ctrl) {
    if (isRealMarkJob(ctrl)) {
        QovShapeCacheMgr::instance()->onMarkEnd(m_devId);
        // The hook gets a null device when the id is no longer in the registry, so it has to cope
        // with that.
        if (const auto& markEnd = ioSupervision().markEnd) markEnd(QovDevMgr::instance()->getDev(m_devId));
    }
    QovDevMarkStateMgr::instance()->onMarkEnd(m_devId);
    return 0;
}

// Tests for an enabled control instead of a real job, so supervision and the cache's heartbeat go
// on during red-light and simulated runs too.
SdkError QovMarkCtrlEvent::onStatusHeart(MarkControl* ctrl) {
    if (ctrl == nullptr || !ctrl->isEnabled()) return 0;
    if (const auto& checkIO = ioSupervision().checkIO) checkIO(QovDevMgr::instance()->getDev(m_devId));
    QovShapeCacheMgr::instance()->onStatusHeart(m_devId);
    return 0;
}
