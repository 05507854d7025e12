#include "mark/marker/staticDataMarker.h"

#include "mark/markControl.h"

#include "executor/executor.h"

SdkError StaticDataMarker::markDataStart() {
    if (m_control->isOfflineMark()) {
        if (Executor* ex = m_control->getExecutor()) ex->setOfflineDocIndex(0);
    }
    return DataMarker::markDataStart();
}

// An offline job ends each piece waiting for its trigger input, when one is set up.
SdkError StaticDataMarker::markDataEnd() {
    if (SdkError e = DataMarker::markDataEnd()) return e;
    Executor* ex = m_control->getExecutor();
    if (!m_control->isOfflineMark() || ex == nullptr) return 0;
    const GpiPar& trigger = tolmParam().ioParam.triggerMarkGpi;
    if (MarkCtrlBase::isLevelInput(trigger))
        ex->sendOfflineBlock(uint16_t(trigger.fliterTime), 1u << trigger.index, false);
    ex->sendSramBack();
    return 0;
}

SdkError StaticDataMarker::markOneShapeData(const MarkData& data, bool centreX, bool centreY) {
    const double dx = centreX ? -(data.bound.x + data.bound.width / 2) : 0;
    const double dy = centreY ? -(data.bound.y + data.bound.height / 2) : 0;
    return markOneShapeData(data, dx, dy);
}
