// The started channels and the subscriptions that wire each to its plug-ins. It does not own
// the channels: a channel is stopped before it goes.
#pragma once

#include "qovlink/qovChannel.h"
#include "qovlink/qovMessageService.h"

#include "utils/mutex.h"

#include <list>
#include <vector>

class QovChannelMgr {
public:
    // See QovExtDataMgr::startChannel and stopChannel.
    int startChannel(QovChannelBase* channel);
    int stopChannel(QovChannelBase* channel);
    bool isStarted(const QovChannelBase* channel) const;

private:
    // A started channel with the plug-ins it was started on (its own may change meanwhile).
    struct Started {
        QovChannelBase* channel;
        QovPlugCombiner plugs;
    };
    struct Subscription {
        QovMsgReceiverBase* receiver;
        QovSubscribeInfo info;
    };

    // Asynchronous subscriptions, recorded so that a plug-in that closes can be taken out of
    // every one it was given, whichever channel made it.
    void subscribe(QovMsgReceiverBase* receiver, const std::string& activity, int msgType);
    void unsubscribe(QovMsgReceiverBase* receiver, const std::string& activity, int msgType);
    void unsubscribeAll(QovMsgReceiverBase* receiver);
    std::list<Started>::const_iterator find(const QovChannelBase* channel) const;
    // Whether a started channel holds the instance.
    template <class T>
    bool inUse(std::shared_ptr<T> QovPlugCombiner::*plug, const std::shared_ptr<T>& instance) const;

    mutable utils::Mutex m_mutex;  // held across a whole start or stop
    std::list<Started> m_channels;  // in start order
    std::vector<Subscription> m_subscriptions;
};
