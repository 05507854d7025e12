// Starting and stopping channels: opening their plug-ins and wiring the three parties through
// the message service.
#include "qovChannelMgr.h"

#include "qovlink/qovExtDataMgr.h"

#include <algorithm>

QovChannelBase::QovChannelBase() {
    // Both are function-local statics: made before this channel, they are destroyed after it.
    QovMessageService::instance();
    QovExtDataMgr::instance();
}

int QovChannelBase::start() { return QovExtDataMgr::instance()->startChannel(this); }

int QovChannelBase::stop() { return QovExtDataMgr::instance()->stopChannel(this); }

namespace {

// Opens a closed plug-in with a new sender; whether this call opened it.
template <class T>
bool openWithSender(const std::shared_ptr<T>& plugin) {
    if (!plugin || plugin->isOpen()) return false;
    plugin->setMsgSender(std::make_shared<QovMsgSender>());
    plugin->open();
    return true;
}

}  // namespace

int QovChannelMgr::startChannel(QovChannelBase* channel) {
    if (!channel) return 1;
    utils::LockGuard lock(m_mutex);
    if (find(channel) != m_channels.end()) return 1;
    const std::shared_ptr<QovIODeviceBase> io = channel->plugs.ioDevice;
    const std::shared_ptr<QovParserBase> parser = channel->plugs.parser;
    const bool openedIO = openWithSender(io);
    const bool openedParser = openWithSender(parser);
    if (!io || !parser || !io->isOpen() || !parser->isOpen()) return 1;

    // The device and the parser hear each other once, whichever channel opened them first.
    if (openedIO) {
        subscribe(io->getMsgAct(), parser->uuid(), kQovMsgDeviceBytes);
        subscribe(parser->getMsgAct(), io->uuid(), kQovMsgDeviceBytes);
    } else if (openedParser) {
        subscribe(parser->getMsgAct(), io->uuid(), kQovMsgDeviceBytes);
    }
    subscribe(parser->getMsgAct(), channel->uuid(), channel->channelMsgType());
    subscribe(channel->getMsgAct(), parser->uuid(), channel->channelMsgType());
    m_channels.push_back({channel, channel->plugs});
    return 0;
}

int QovChannelMgr::stopChannel(QovChannelBase* channel) {
    utils::LockGuard lock(m_mutex);
    auto it = find(channel);
    if (it == m_channels.end()) return 0;
    const std::shared_ptr<QovIODeviceBase> io = it->plugs.ioDevice;
    const std::shared_ptr<QovParserBase> parser = it->plugs.parser;
    unsubscribe(parser->getMsgAct(), channel->uuid(), channel->channelMsgType());
    unsubscribe(channel->getMsgAct(), parser->uuid(), channel->channelMsgType());
    m_channels.erase(it);

    // A plug-in that closes leaves every subscription it was given: once no channel holds it,
    // it may be destroyed, and the service must not call it after that.
    if (!inUse(&QovPlugCombiner::ioDevice, io)) {
        io->close();
        unsubscribeAll(io->getMsgAct());
    }
    if (!inUse(&QovPlugCombiner::parser, parser)) {
        parser->close();
        unsubscribeAll(parser->getMsgAct());
    }
    return 0;
}

bool QovChannelMgr::isStarted(const QovChannelBase* channel) const {
    utils::LockGuard lock(m_mutex);
    return find(channel) != m_channels.end();
}

std::list<QovChannelMgr::Started>::const_iterator QovChannelMgr::find(const QovChannelBase* channel) const {
    return std::find_if(m_channels.begin(), m_channels.end(),
                        [&](const Started& started) { return started.channel == channel; });
}

template <class T>
bool QovChannelMgr::inUse(std::shared_ptr<T> QovPlugCombiner::*plug, const std::shared_ptr<T>& instance) const {
    return std::any_of(m_channels.begin(), m_channels.end(),
                       [&](const Started& other) { return other.plugs.*plug == instance; });
}

void QovChannelMgr::subscribe(QovMsgReceiverBase* receiver, const std::string& activity, int msgType) {
    QovSubscribeInfo info(activity, msgType, kQovMsgAsync);
    if (QovMessageService::instance()->subscribe(receiver, info)) m_subscriptions.push_back({receiver, info});
}

void QovChannelMgr::unsubscribe(QovMsgReceiverBase* receiver, const std::string& activity, int msgType) {
    QovMessageService::instance()->disSubscribe(receiver, QovSubscribeInfo(activity, msgType, kQovMsgAsync));
    auto it = std::find_if(m_subscriptions.begin(), m_subscriptions.end(), [&](const Subscription& s) {
        return s.receiver == receiver && s.info.activity == activity && s.info.msgType == msgType;
    });
    if (it != m_subscriptions.end()) m_subscriptions.erase(it);
}

void QovChannelMgr::unsubscribeAll(QovMsgReceiverBase* receiver) {
    for (auto it = m_subscriptions.begin(); it != m_subscriptions.end();) {
        if (it->receiver == receiver) {
            QovMessageService::instance()->disSubscribe(receiver, it->info);
            it = m_subscriptions.erase(it);
        } else {
            ++it;
        }
    }
}
