// The message service: subscriber maps, synchronous delivery on the publishing thread, and the
// service thread that drains the queue for the asynchronous subscribers.
#include "qovlink/qovMessageService.h"

#include "qovLog.h"
#include "threadsStop.h"
#include "utils/timeDate.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A receiver whose recv takes longer than this is reported on the standard output.
constexpr int64_t kSlowHandleMs = 99;
// How long the idle service thread sleeps between looks at the queue.
constexpr unsigned kIdlePollMs = 1;

// A negative length, or a positive one without bytes, is not a message.
bool isMessage(const char* data, int len) { return len >= 0 && (data || len == 0); }

void reportSlowHandle(int64_t ms, const QovMsgData& msg, const QovMsgReceiverBase& receiver) {
    // One write, so that lines of concurrent deliveries do not interleave.
    const std::string line = "Handle time:" + std::to_string(ms) + "ms Send id:" + msg.sendId +
                             " type:" + std::to_string(msg.msgType) + " Recv id:" + receiver.id + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

}  // namespace

QovMessageService* QovMessageService::instance() {
    static QovMessageService service;
    static qovlink::StopThreadsFirst stopFirst;  // destroyed just before it
    return &service;
}

QovMessageService::QovMessageService(Clock clock) : m_clock(std::move(clock)) {
    if (!m_clock) m_clock = [] { return utils::TimeDate().getTimestamp(); };
    if (!start()) QOV_LOG(utils::kLogError).printf("the message service thread did not start");
}

QovMessageService::~QovMessageService() {
    // The thread uses the maps and queues below, which go before the base class would join it.
    stopAndJoin();
    for (QovMsgData& msg : m_inWork) delete[] msg.data;
    for (QovMsgData& msg : m_pending) delete[] msg.data;
}

bool QovMessageService::registers(QovMsgReceiverBase* receiver) {
    if (!receiver) return false;
    utils::LockGuard lock(m_mutex);
    ReceiverList& list = m_activities[receiver->id];
    if (std::find(list.begin(), list.end(), receiver) != list.end()) return false;
    list.push_back(receiver);
    return true;
}

bool QovMessageService::unregister(QovMsgReceiverBase* receiver) {
    if (!receiver) return false;
    utils::LockGuard lock(m_mutex);
    publishUnregister(receiver);
    delActivity(receiver);
    clearSubscribe(receiver, m_asyncSubscribers);
    clearSubscribe(receiver, m_syncSubscribers);
    return true;
}

void QovMessageService::publishUnregister(QovMsgReceiverBase* receiver) {
    // Keyed by receiver: one notice each, whatever types and deliveries it subscribed with.
    std::map<QovMsgReceiverBase*, std::string> subscribers;
    getSubscribeList(receiver, m_asyncSubscribers, subscribers);
    getSubscribeList(receiver, m_syncSubscribers, subscribers);
    for (const auto& entry : subscribers) {
        QovMsgSendInfo info;
        info.sendId = receiver->id;
        info.msgType = kQovMsgUnregister;
        info.syncType = kQovMsgAsync;
        entry.first->recv(info, nullptr, 0);
    }
}

void QovMessageService::delActivity(QovMsgReceiverBase* receiver) {
    ReceiverList& list = m_activities[receiver->id];
    auto it = std::find(list.begin(), list.end(), receiver);
    if (it != list.end()) list.erase(it);
}

void QovMessageService::clearSubscribe(QovMsgReceiverBase* receiver, SubscriberMap& subscribers) {
    for (auto& activity : subscribers) {
        for (auto& type : activity.second) {
            ReceiverList& list = type.second;
            auto it = std::find(list.begin(), list.end(), receiver);
            if (it != list.end()) list.erase(it);
        }
    }
}

void QovMessageService::getSubscribeList(QovMsgReceiverBase* receiver, const SubscriberMap& subscribers,
                                         std::map<QovMsgReceiverBase*, std::string>& out) {
    auto activity = subscribers.find(receiver->id);
    if (activity == subscribers.end()) return;
    for (const auto& type : activity->second)
        for (QovMsgReceiverBase* subscriber : type.second) out.emplace(subscriber, subscriber->id);
}

bool QovMessageService::subscribe(QovMsgReceiverBase* receiver, QovSubscribeInfo info) {
    if (!receiver || (info.syncType != kQovMsgAsync && info.syncType != kQovMsgSync)) return false;
    utils::LockGuard lock(m_mutex);
    ReceiverList& list = subscribersOf(info.syncType)[info.activity][info.msgType];
    if (std::find(list.begin(), list.end(), receiver) != list.end()) return false;
    list.push_back(receiver);
    return true;
}

int QovMessageService::disSubscribe(QovMsgReceiverBase* receiver, QovSubscribeInfo info) {
    if (!receiver || (info.syncType != kQovMsgAsync && info.syncType != kQovMsgSync)) return 0;
    utils::LockGuard lock(m_mutex);
    subscribersOf(info.syncType)[info.activity][info.msgType].remove(receiver);
    return 0;
}

unsigned QovMessageService::deliver(const QovMsgData& msg, const SubscriberMap& subscribers) {
    auto activity = subscribers.find(msg.sendId);
    if (activity == subscribers.end()) return 0;
    auto type = activity->second.find(msg.msgType);
    if (type == activity->second.end() || type->second.empty()) return 0;
    // A receiver may subscribe or leave from within recv (the lock is re-entrant): walk a copy
    // of the list and pass over whoever left it meanwhile. Map entries are never erased, so the
    // live list stays where it is.
    const ReceiverList& live = type->second;
    const std::vector<QovMsgReceiverBase*> receivers(live.begin(), live.end());
    const char* data = msg.len > 0 ? msg.data : nullptr;
    unsigned called = 0;
    for (QovMsgReceiverBase* receiver : receivers) {
        if (std::find(live.begin(), live.end(), receiver) == live.end()) continue;
        QovMsgSendInfo info;
        info.sendId = msg.sendId;
        info.msgType = msg.msgType;
        info.syncType = msg.syncType;
        info.sendTime = msg.sendTime;
        info.recvTime = m_clock();
        const int64_t started = info.recvTime;
        receiver->recv(std::move(info), data, msg.len);
        ++called;
        const int64_t took = m_clock() - started;
        if (took > kSlowHandleMs) reportSlowHandle(took, msg, *receiver);
    }
    return called;
}

bool QovMessageService::publish(const std::string& activity, int msgType, const char* data, int len) {
    // A negative length would reach receivers that size their reads by it: refused like a
    // missing block.
    if (!isMessage(data, len)) return false;
    std::unique_ptr<char[]> block;
    if (len > 0) {
        block.reset(new char[static_cast<size_t>(len)]);
        std::memcpy(block.get(), data, static_cast<size_t>(len));
    }
    QovMsgData msg;
    msg.sendId = activity;
    msg.msgType = msgType;
    msg.sendTime = m_clock();
    msg.data = block.get();
    msg.len = len;
    {
        utils::LockGuard lock(m_mutex);
        msg.syncType = kQovMsgSync;
        deliver(msg, m_syncSubscribers);
    }
    {
        utils::LockGuard lock(m_queueMutex);
        m_pending.push_back(std::move(msg));
    }
    block.release();  // the service thread frees it after the asynchronous delivery
    return true;
}

bool QovMessageService::publish(QovMsgReceiverBase* receiver, int msgType, const char* data, int len) {
    if (!receiver) return false;
    return publish(receiver->id, msgType, data, len);
}

unsigned QovMessageService::publishSync(QovMsgData& msg) {
    if (!isMessage(msg.data, msg.len)) return 0;
    utils::LockGuard lock(m_mutex);
    msg.syncType = kQovMsgSync;
    return deliver(msg, m_syncSubscribers);
}

unsigned QovMessageService::publishAsync(QovMsgData& msg) {
    if (!isMessage(msg.data, msg.len)) return 0;
    utils::LockGuard lock(m_mutex);
    msg.syncType = kQovMsgAsync;
    return deliver(msg, m_asyncSubscribers);
}

void QovMessageService::sync() {
    utils::LockGuard lock(m_queueMutex);
    m_pending.swap(m_inWork);
}

void QovMessageService::run() {
    while (!shouldStop()) {
        sync();
        if (m_inWork.empty()) {
            sleep(kIdlePollMs);
            continue;
        }
        // Messages left when stopped are freed by the destructor.
        while (!m_inWork.empty() && !shouldStop()) {
            QovMsgData& msg = m_inWork.front();
            {
                utils::LockGuard lock(m_mutex);
                msg.syncType = kQovMsgAsync;
                deliver(msg, m_asyncSubscribers);
            }
            delete[] msg.data;
            m_inWork.pop_front();
        }
    }
}
