// The external-data plug-ins: one instance of every enabled IO-device plug-in and parser
// plug-in, kept under its descriptor until the plug-in is disabled, and the channels started on
// them. Plug-ins are told apart by the name in their descriptor, not by the descriptor object.
// An instance lives while an entry or a channel holds it; the plug-in's destroyInstance runs
// when the last holder lets go.
#pragma once

#include "qovlink/qovExtDataPlugin.h"
#include "qovlink/qovMessageService.h"
#include "qovlink/qovMsgSender.h"

#include "shape/importerBaseEntity.h"
#include "utils/mutex.h"
#include "utils/sdkError.h"

#include <map>
#include <memory>

class QovChannelBase;
class QovChannelMgr;

class QovExtDataMgr {
public:
    static QovExtDataMgr* instance();
    ~QovExtDataMgr();

    // Makes and keeps the instance of an IO-device or parser plug-in; any other type is ignored
    // (0). kAccessFailed for null, kAlreadyRegistered when a plug-in of the same type and name
    // is enabled (the first instance stays), kNoMemory when createInstance gave null.
    SdkError enablePlugin(const std::shared_ptr<PluginInterface>& plugin);
    // Drops the entry of the same type and name, if any; kAccessFailed for null, else 0.
    SdkError disablePlugin(const std::shared_ptr<PluginInterface>& plugin);
    // Drops every entry, IO devices first.
    void disableAllPlugin();

    // The instance enabled under a descriptor of the same name; null when none.
    std::shared_ptr<QovIODeviceBase> findIOPlugin(const std::shared_ptr<PluginInterface>& plugin) const;
    std::shared_ptr<QovParserBase> findParserPlugin(const std::shared_ptr<PluginInterface>& plugin) const;
    // The first IO device (descriptors in pointer order) whose descriptor kind is sub.
    std::shared_ptr<QovIODeviceBase> findIOPlugin(IOSubType sub) const;
    size_t pluginCount() const;

    // Opens the channel's plug-ins where closed and subscribes the three to each other: 0
    // started; 1 when it was started already, or a plug-in is missing or did not open (a
    // plug-in opened here stays open).
    int startChannel(QovChannelBase* channel);
    // Takes the channel's subscriptions back and closes each plug-in no other started channel
    // uses; always 0.
    int stopChannel(QovChannelBase* channel);
    bool isChannelStarted(const QovChannelBase* channel) const;

private:
    template <class T>
    struct PluginTable {
        std::map<std::shared_ptr<PluginInterface>, std::shared_ptr<T>> entries;
        mutable utils::SharedMutex mutex;

        SdkError enable(const std::shared_ptr<PluginInterface>& plugin);
        void disable(const std::shared_ptr<PluginInterface>& plugin);
        std::shared_ptr<T> find(const std::shared_ptr<PluginInterface>& plugin) const;
    };

    QovExtDataMgr();

    PluginTable<QovIODeviceBase> m_ioPlugins;
    PluginTable<QovParserBase> m_parserPlugins;
    std::unique_ptr<QovChannelMgr> m_channelMgr;
};
