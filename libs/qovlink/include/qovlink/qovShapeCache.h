// One device's shape-output cache. The card confirms pieces later than the job loop sends
// them, so while a job runs the cache keeps what every sent but unconfirmed piece looked like:
// copies of the shapes with variable data, snapshots of the device's data sources, and the
// contents that readable shapes record to their files. A job that ends early leaves the
// document and its data sources at the first piece the card did not confirm.
//
// Locking: one re-entrant mutex per cache guards all of it. The cache never holds it while it
// asks the controller for its counters (the heartbeat calls onStatusHeart with the
// controller's settings lock held) nor while it puts shapes back into a document.
#pragma once

#include "doc/datafeedEntityList.h"
#include "param/dataRecordParam.h"
#include "shape/readableEntity.h"
#include "shape/shapeList.h"
#include "utils/dataRecorder.h"
#include "utils/mutex.h"
#include "utils/nonCopyable.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class DatafeedMgr;
class MarkControl;

// Whether the shape carries variable data: a readable shape whose text comes from its data
// sources, or a group with such a member at any depth.
bool hasDatafeed(const std::shared_ptr<ShapeEntity>& shape);

// The texts of the shapes joined in order, as UTF-8; empty when a text does not convert.
std::string getShapeListContent(const ShapeList& shapes);

// Snapshots of the device's data sources, one per piece sent, oldest first. Guarded by the
// owning cache's lock.
class QovDsCache {
public:
    // A live source (filed under id) and its copy from when the oldest unconfirmed piece was sent.
    struct SourceState {
        std::string id;
        std::shared_ptr<DatafeedEntity> live;
        std::shared_ptr<DatafeedEntity> saved;
    };

    void setCtrl(std::shared_ptr<MarkControl> ctrl) { m_ctrl = std::move(ctrl); }
    bool hasCtrl() const { return m_ctrl != nullptr; }
    // Appends a copy of every source of the controller's data-source manager (fetched on first
    // use); nothing without a controller or a manager.
    void snapshot();
    // Drops the count oldest snapshots (all when there are not more).
    void remove(int count);
    // The sources as the oldest snapshot holds them, paired with the live sources still found;
    // the snapshots are emptied.
    std::vector<SourceState> takeOldest();
    // Snapshots, controller and manager released.
    void clear();
    size_t size() const { return m_snapshots.size(); }

private:
    std::shared_ptr<MarkControl> m_ctrl;
    std::shared_ptr<DatafeedMgr> m_mgr;
    std::deque<DatafeedEntityList> m_snapshots;
};

// The record files of the readable shapes that record what they mark. Guarded by the owning
// cache's lock.
class QovOutCache {
public:
    // A recorder for each top-level readable shape of the controller's list whose record
    // settings write to a file. A record file the recorder refuses (outside the records
    // folder, a link in the way) keeps its entry with the refusal, which fails the first send.
    void start(std::shared_ptr<MarkControl> ctrl);
    bool hasCtrl() const { return m_ctrl != nullptr; }
    // Before a piece is marked, each recording shape's text: 0x240001 when duplicates are
    // checked and the text was recorded or is waiting for its piece to be confirmed; texts
    // recorded after marking wait, the others are recorded now. The first failure is returned
    // at once; entries handled before it keep what they did.
    SdkError send();
    // count pieces were confirmed: their waiting texts are recorded, oldest first.
    void remove(int count);
    // Recorders and waiting texts dropped unrecorded, controller released.
    void clear();
    size_t size() const { return m_recorders.size(); }

private:
    struct MyDataRecorder {
        std::deque<std::wstring> pending;  // texts sent, waiting for their piece, oldest first
        std::unique_ptr<utils::dataRecorder> recorder;
        DataRecordParam param;
        SdkError initError = 0;  // why the record file was refused
    };

    std::shared_ptr<MarkControl> m_ctrl;
    std::map<std::shared_ptr<ReadableEntity>, MyDataRecorder> m_recorders;
};

class QovShapeCache : utils::NonCopyable {
public:
    // Document shapes with variable data and their copies, same order.
    using ShapePair = std::pair<ShapeList, ShapeList>;

    explicit QovShapeCache(std::string devId) : m_devId(std::move(devId)) {}
    ~QovShapeCache();

    const std::string& devId() const { return m_devId; }
    bool isActive() const;

    // ---- the job's events ----
    // With a valid controller: starts afresh from the controller's shapes, sources, record
    // settings and mark counter, and becomes active. Otherwise nothing changes.
    void onMarkStart();
    // Whether the cache was started (its data-source cache has a controller).
    bool onCheckNextData();
    // 1 when not active or the device is no longer valid; a record failure (0x240001 for a
    // duplicate); else the sources are copied for this piece and 0 returned.
    SdkError onSendData();
    // Copies of the shapes with variable data as the piece left them. Always true.
    bool onLeaveMarkOnce();
    // The pieces the card counted since the last update are confirmed. A count that went down
    // (a counter reset) confirms nothing and is taken as the new base.
    void onStatusHeart();
    // A last update; then, when pieces are still unconfirmed, the document shapes and the data
    // sources go back to the first of them, each open document's share as one undoable step
    // under its lock, with its change notification. Unconfirmed texts are never recorded.
    void onMarkEnd();

    // count pieces confirmed (nothing for 0 or less).
    void remove(int count);
    // The copy of a document shape for the first unconfirmed piece while active, or empty.
    std::shared_ptr<ShapeEntity> getCacheShape(const std::shared_ptr<ShapeEntity>& shape);
    void clear();
    // The controller of this device when the registry holds it and it is valid, or empty.
    std::shared_ptr<MarkControl> getValidCtrl() const;
    // The controller's shapes with variable data and their copies; empty without a valid
    // controller.
    ShapePair generateCurShapeCache();

private:
    // Under the lock.
    void confirmUpTo(int32_t markedCount);

    mutable utils::Mutex m_mutex;
    std::deque<ShapePair> m_pending;  // pieces left by the job loop, not yet confirmed, oldest first
    ShapePair m_current;              // the first unconfirmed piece
    int32_t m_lastMarkedCount = 0;
    const std::string m_devId;
    bool m_active = false;
    QovDsCache m_dsCache;
    QovOutCache m_outCache;
};
