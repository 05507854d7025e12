// The shape-output cache, before devices have caches.
#include "qovlink/qovShapeCacheMgr.h"

QovShapeCacheMgr* QovShapeCacheMgr::instance() {
    static QovShapeCacheMgr mgr;
    return &mgr;
}

std::shared_ptr<ShapeEntity> QovShapeCacheMgr::getCacheShape(const std::shared_ptr<ShapeEntity>&) const {
    return nullptr;
}
