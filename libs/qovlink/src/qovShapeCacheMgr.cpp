// The shape-output cache, before devices have caches.
#include "qovlink/qovShapeCacheMgr.h"

QovShapeCacheMgr* QovShapeCacheMgr::instance() {
    static QovShapeCacheMgr mgr;
    return &mgr;
}

// Every lookup is a miss: the argument is ignored and the result is null, so callers must handle
// an empty pointer.
std::shared_ptr<ShapeEntity> QovShapeCacheMgr::getCacheShape(const std::shared_ptr<ShapeEntity>&) const {
    return nullptr;
}

void QovShapeCacheMgr::createCache(const std::string&) {}
void QovShapeCacheMgr::removeCache(const std::string&) {}
// From here to onStatusHeart each hook ignores its string and returns 0, so the result says
// nothing about the data passed in.
int QovShapeCacheMgr::onMarkStart(const std::string&) { return 0; }
int QovShapeCacheMgr::onCheckNextData(const std::string&) { return 0; }
int QovShapeCacheMgr::onSendData(const std::string&) { return 0; }
int QovShapeCacheMgr::onLeaveMarkOnce(const std::string&) { return 0; }
int QovShapeCacheMgr::onMarkEnd(const std::string&) { return 0; }
int QovShapeCacheMgr::onStatusHeart(const std::string&) { return 0; }
