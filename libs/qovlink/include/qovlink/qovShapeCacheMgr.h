// Per device, the state of the shapes a running job has sent but the card has not yet
// confirmed, so that the document shows what the marking uses. The marking side fills it
// with the SDK's devices; until then no device has a cache and no shape a copy.
#pragma once

#include "shape/shapeEntity.h"

#include <memory>
#include <string>

class QovShapeCacheMgr {
public:
    static QovShapeCacheMgr* instance();

    // The copy of the shape that a device's cache holds, or empty.
    std::shared_ptr<ShapeEntity> getCacheShape(const std::shared_ptr<ShapeEntity>& shape) const;

    // The device's cache is made with the device and goes with it. The job events of a real
    // marking job reach it through the device's marking-event adapter; each returns 0 until
    // devices have caches.
    void createCache(const std::string& devId);
    void removeCache(const std::string& devId);
    int onMarkStart(const std::string& devId);
    int onCheckNextData(const std::string& devId);
    int onSendData(const std::string& devId);
    int onLeaveMarkOnce(const std::string& devId);
    int onMarkEnd(const std::string& devId);
    int onStatusHeart(const std::string& devId);
};
