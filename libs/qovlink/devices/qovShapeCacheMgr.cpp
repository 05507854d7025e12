// The devices' shape-output caches by device id.
#include "qovlink/qovShapeCacheMgr.h"

#include "cachedShapeHook.h"
#include "threadsStop.h"

#include "qovlink/qovDev.h"

#include <vector>

namespace {

// The documents beneath draw a shape being marked from the cache's copy.
[[maybe_unused]] const bool kDocsHooked = [] {
    // The lambda looks the manager up only when a shape is asked for, so installing the hook at
    // load does not create the manager.
    qovlink::setCachedShape(
        [](const std::shared_ptr<ShapeEntity>& shape) { return QovShapeCacheMgr::instance()->getCacheShape(shape); });
    return true;
}();

}  // namespace

QovShapeCacheMgr* QovShapeCacheMgr::instance() {
    // Local statics are destroyed in reverse order of construction, so stopFirst has to stay below
    // mgr.
    static QovShapeCacheMgr mgr;
    static qovlink::StopThreadsFirst stopFirst;  // destroyed just before it
    return &mgr;
}

std::shared_ptr<QovShapeCache> QovShapeCacheMgr::createCache(const QovDev& dev) { return createCache(dev.uuid()); }

std::shared_ptr<QovShapeCache> QovShapeCacheMgr::createCache(const std::string& devId) {
    // Looked up and made under one upgrade lock, so two callers for one id get the same cache.
    utils::UpgradeLock lock(m_lock);
    if (auto found = m_caches.find(devId); found != m_caches.end()) return found->second;
    auto cache = std::make_shared<QovShapeCache>(devId);
    // The cache is built before the upgrade, so only the map insertion needs the exclusive lock.
    lock.upgrade();
    m_caches[devId] = cache;
    return cache;
}

std::shared_ptr<QovShapeCache> QovShapeCacheMgr::getCache(const std::string& devId) const {
    utils::SharedLock lock(m_lock);
    auto found = m_caches.find(devId);
    return found == m_caches.end() ? nullptr : found->second;
}

void QovShapeCacheMgr::removeCache(const std::string& devId) {
    // Locals are destroyed in reverse order, so this must stay declared above the lock. A caller
    // still holding the pointer from getCache keeps the cache alive beyond this call.
    std::shared_ptr<QovShapeCache> gone;  // destroyed (cleared) after the lock is released
    utils::LockGuard lock(m_lock);
    if (auto found = m_caches.find(devId); found != m_caches.end()) {
        gone = std::move(found->second);
        m_caches.erase(found);
    }
}

void QovShapeCacheMgr::onMarkStart(const std::string& devId) {
    // getCache has released m_lock by the time the cache runs, and the returned pointer keeps the
    // cache alive if removeCache is called meanwhile. The other forwarders work the same way.
    if (auto cache = getCache(devId)) cache->onMarkStart();
}

void QovShapeCacheMgr::onLeaveMarkOnce(const std::string& devId) {
    if (auto cache = getCache(devId)) cache->onLeaveMarkOnce();
}

void QovShapeCacheMgr::onMarkEnd(const std::string& devId) {
    if (auto cache = getCache(devId)) cache->onMarkEnd();
}

void QovShapeCacheMgr::onStatusHeart(const std::string& devId) {
    if (auto cache = getCache(devId)) cache->onStatusHeart();
}

SdkError QovShapeCacheMgr::onSendData(const std::string& devId) {
    auto cache = getCache(devId);
    return cache ? cache->onSendData() : 0;
}

SdkError QovShapeCacheMgr::onCheckNextData(const std::string& devId) {
    auto cache = getCache(devId);
    // Turns the cache's yes or no into a code: 1 only when a cache exists but has no controller. A
    // device without a cache gives 0, as in onSendData.
    return cache && !cache->onCheckNextData() ? 1 : 0;
}

std::shared_ptr<ShapeEntity> QovShapeCacheMgr::getCacheShape(const std::shared_ptr<ShapeEntity>& shape) const {
    // The pointers are copied out so that no cache's mutex is taken while m_lock is held.
    std::vector<std::shared_ptr<QovShapeCache>> caches;
    {
        utils::SharedLock lock(m_lock);
        caches.reserve(m_caches.size());
        for (const auto& entry : m_caches) caches.push_back(entry.second);
    }
    for (const auto& cache : caches) {
        if (auto copy = cache->getCacheShape(shape)) return copy;
    }
    return nullptr;
}
