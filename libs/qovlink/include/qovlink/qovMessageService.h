// The in-process publish and subscribe hub for byte messages between the SDK's own objects
// (IO-device and parser plug-ins, command channels). A sender publishes under its activity id
// with a message type; each subscriber of that (activity, type) pair gets the message either at
// once on the publishing thread, or later, in publishing order, on the service's own thread.
// Unrelated to the client callback interface QovMsg.
#pragma once

#include "qovlink/qovMsgEndpoints.h"
#include "utils/mutex.h"
#include "utils/thread.h"

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <string>

// How a subscription is served, and how a message is being delivered.
enum QovMsgSyncType : int {
    kQovMsgAsync = 0,  // later, by the service thread, from its queue
    kQovMsgSync = 1,   // at once, on the publishing thread
};

// What a subscriber asks for.
struct QovSubscribeInfo {
    QovSubscribeInfo(std::string activity, int msgType, QovMsgSyncType syncType)
        : activity(std::move(activity)), msgType(msgType), syncType(syncType) {}

    std::string activity;  // the sender's id
    int msgType;
    QovMsgSyncType syncType;
};

// One message on its way. For messages made by publish the service owns the block (new[],
// null when empty); publishSync and publishAsync deliver a caller's message and leave its block
// to the caller.
struct QovMsgData {
    std::string sendId;
    int msgType = 0;
    int syncType = 0;
    int64_t sendTime = 0;
    char* data = nullptr;
    int len = 0;
};

// The service keeps raw pointers to receivers: a receiver unsubscribes or unregisters before it
// is destroyed. Every delivery runs under one re-entrant lock, so a receiver leaving from another
// thread waits for a delivery under way, and one leaving from within recv (or removed there by
// another) is not called for the rest of that delivery.
class QovMessageService : public utils::Thread {
public:
    // Milliseconds since the epoch; the service stamps sendTime and recvTime and times each recv
    // with it.
    using Clock = std::function<int64_t()>;

    // The process-wide service; the first call starts its thread.
    static QovMessageService* instance();

    // A service of its own with its thread started (the process uses instance()); clock
    // defaults to the wall clock.
    explicit QovMessageService(Clock clock = {});
    // Stops and joins the service thread, then frees the messages it had not delivered yet.
    ~QovMessageService() override;

    // Records the receiver under its own id: false for null or already recorded.
    bool registers(QovMsgReceiverBase* receiver);
    // Tells every subscriber of the receiver's id that it leaves (one notice each, type
    // kQovMsgUnregister), then drops its record and all its subscriptions. False for null.
    bool unregister(QovMsgReceiverBase* receiver);

    // False for null, a delivery kind other than 0 and 1, or a receiver already subscribed to
    // that (activity, type, delivery).
    bool subscribe(QovMsgReceiverBase* receiver, QovSubscribeInfo info);
    // Removes that subscription, waiting for a delivery under way; always 0.
    int disSubscribe(QovMsgReceiverBase* receiver, QovSubscribeInfo info);

    // Delivers a copy of the len bytes at data to the synchronous subscribers of (activity,
    // msgType) before returning, and queues it for the asynchronous ones. Refused (false, nothing
    // delivered or queued) when len is negative, or when data is null while len is positive.
    bool publish(const std::string& activity, int msgType, const char* data, int len);
    // The same under the receiver's id; false for a null receiver.
    bool publish(QovMsgReceiverBase* receiver, int msgType, const char* data, int len);
    // Deliver the caller's message at once on this thread to the synchronous, respectively the
    // asynchronous, subscribers; the number of receivers called (0 for a message publish would
    // refuse).
    unsigned publishSync(QovMsgData& msg);
    unsigned publishAsync(QovMsgData& msg);

protected:
    // Takes all queued messages in one exchange, delivers them in order, frees their blocks;
    // polls every 1 ms when idle; returns once stopped.
    void run() override;

private:
    using ReceiverList = std::list<QovMsgReceiverBase*>;
    using SubscriberMap = std::map<std::string, std::map<int, ReceiverList>>;

    SubscriberMap& subscribersOf(QovMsgSyncType syncType) {
        return syncType == kQovMsgSync ? m_syncSubscribers : m_asyncSubscribers;
    }
    // Calls each subscriber of the message's (activity, type) in subscription order; the caller
    // holds m_mutex. Returns the number called.
    unsigned deliver(const QovMsgData& msg, const SubscriberMap& subscribers);
    void publishUnregister(QovMsgReceiverBase* receiver);
    void delActivity(QovMsgReceiverBase* receiver);
    static void clearSubscribe(QovMsgReceiverBase* receiver, SubscriberMap& subscribers);
    // Every receiver subscribed in subscribers to any type of the given receiver's id, with its id.
    static void getSubscribeList(QovMsgReceiverBase* receiver, const SubscriberMap& subscribers,
                                 std::map<QovMsgReceiverBase*, std::string>& out);
    // Exchanges the two queues: the first step of a service-thread cycle. Private, since the
    // service thread walks m_inWork without a lock.
    void sync();

    Clock m_clock;
    utils::Mutex m_mutex;  // the three maps and every delivery; re-entrant for nested publishing
    std::map<std::string, ReceiverList> m_activities;  // registered receivers by their own id
    SubscriberMap m_syncSubscribers;
    SubscriberMap m_asyncSubscribers;
    utils::Mutex m_queueMutex;        // the two queues; m_mutex is never taken under it
    std::list<QovMsgData> m_pending;  // published, not yet taken by the service thread
    std::list<QovMsgData> m_inWork;   // being delivered by the service thread (its own)
};
