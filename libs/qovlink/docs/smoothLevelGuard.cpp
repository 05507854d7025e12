// The refresh of the current document after a change of the smoothing level.
#include "qovlink/smoothLevelGuard.h"

#include "qovlink/qovDoc.h"
#include "qovlink/qovDocMgr.h"

#include "shape/canvas2d.h"
#include "shape/shapeEntity.h"

SmoothLevelGuard::SmoothLevelGuard(const void* owner) : owner(owner), savedLevel(Canvas2d::getSmoothLevel()) {}

SmoothLevelGuard::~SmoothLevelGuard() {
    if (owner == nullptr || Canvas2d::getSmoothLevel() == savedLevel) return;
    const std::shared_ptr<QovDoc> doc = QovDocMgr::instance()->getCurrentDoc();
    if (!doc) return;
    for (const std::shared_ptr<ShapeEntity>& shape : doc->getShapeList()) {
        // A changed path is built again at the next generation; the content flag alone
        // would let the old flattening stand.
        if (shape && shape->isRealShape()) shape->markPathChanged(true);
    }
}
