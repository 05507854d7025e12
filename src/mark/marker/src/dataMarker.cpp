// The marker base: the pass skeleton over the controller's mark data.
#include "mark/marker/dataMarker.h"

#include "mark/markControl.h"
#include "mark/markErrors.h"
#include "mark/markModuleMgr.h"

#include "utils/logger.h"

namespace {
constexpr const char* kLogSource = "dataMarker";
}

DataMarker::DataMarker(int markType) : m_markType(markType) {}

DataMarker::~DataMarker() = default;

SdkError DataMarker::setControl(MarkControl* control) {
    m_control = control;
    m_position = control ? control->getMarkPosition() : nullptr;
    return getControl() ? 0 : markerr::kNoController;
}

void DataMarker::markInit() {
    m_forceJump = true;
    m_curPenPar.penId = -1;
}

void DataMarker::resetCurPenPar() { m_curPenPar.penId = -1; }

std::shared_ptr<MarkModuleMgr> DataMarker::getModuleMgr() const { return m_control->getModuleMgr(); }
bool DataMarker::isRedMark() const { return m_control->isRedMark(); }
const TolmParam& DataMarker::tolmParam() const { return *m_control->getTolmParam(); }
const PenArray& DataMarker::penArray() const { return *m_control->getPenParam(); }
const MarkCtrlData& DataMarker::markCtrlData() const { return *m_control->getMarkCtrlData(); }

SdkError DataMarker::markData() {
    if (getControl() == nullptr) return markerr::kNoController;
    const MarkDataList& list = getModuleMgr()->getMarkData();
    m_dataRect = RectF2d();
    for (const MarkData& data : list) m_dataRect = uniteMarkBound(m_dataRect, data.bound);
    if (SdkError e = markDataStart()) return e;
    for (const MarkData& data : list) {
        if (!m_control->canMark()) break;
        if (SdkError e = markOneShapeData(data)) return e;
    }
    return markDataEnd();
}

SdkError DataMarker::markDataStart() { return 0; }

SdkError DataMarker::markDataEnd() { return 0; }

// The walk of one item belongs to the plain data marker; this base marks nothing and says so.
SdkError DataMarker::markOneShapeData(const MarkData&) {
    utils::Logger(utils::kLogError, "mark").printf("(%s:%d) marker of type %d cannot mark shape data", kLogSource,
                                                   __LINE__, m_markType);
    return err::kNotSupported;
}
