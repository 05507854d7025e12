// The shape-output caches of all devices, by device id. Each device makes its cache when it is
// constructed and removes it when it goes; the device's marking-event adapter drives it with
// the events of real jobs, and the SDK document asks it for the state of a shape being marked.
//
// Locking: the map's shared mutex is held for the look-up (shared) or the change (exclusive)
// only, never while a cache operation runs.
#pragma once

#include "qovlink/qovShapeCache.h"

#include "utils/mutex.h"
#include "utils/sdkError.h"

#include <map>
#include <memory>
#include <string>

class QovDev;

class QovShapeCacheMgr {
public:
    static QovShapeCacheMgr* instance();

    // The cache registered under the device's id, else a new one registered there.
    std::shared_ptr<QovShapeCache> createCache(const QovDev& dev);
    std::shared_ptr<QovShapeCache> createCache(const std::string& devId);
    // The cache or empty.
    std::shared_ptr<QovShapeCache> getCache(const std::string& devId) const;
    void removeCache(const std::string& devId);

    // Forwarded to the device's cache when it has one.
    void onMarkStart(const std::string& devId);
    void onLeaveMarkOnce(const std::string& devId);
    void onMarkEnd(const std::string& devId);
    void onStatusHeart(const std::string& devId);
    // 0 without a cache, else the cache's result.
    SdkError onSendData(const std::string& devId);
    // 1 when the device's cache was not started, else 0.
    SdkError onCheckNextData(const std::string& devId);

    // The first copy any cache holds of the shape, asking the caches in device-id order.
    std::shared_ptr<ShapeEntity> getCacheShape(const std::shared_ptr<ShapeEntity>& shape) const;

private:
    QovShapeCacheMgr() = default;

    mutable utils::SharedMutex m_lock;
    std::map<std::string, std::shared_ptr<QovShapeCache>> m_caches;
};
