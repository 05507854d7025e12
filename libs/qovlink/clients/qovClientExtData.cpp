// The front end's test entry points of the external data channels: a command channel on the
// first IO device of the command kind with the pass-through parser, armed by the operator.
#include "qovlink/qovClientProcess.h"

#include "qovLog.h"
#include "qovlink/parserPlugin.h"
#include "qovlink/qovChannelCmd.h"
#include "qovlink/qovExtDataMgr.h"
#include "threadsStop.h"

namespace {

// Made on first use, after the message service and the manager it needs, so destroyed before
// them.
QovChannelCmd& testChannel() {
    static QovChannelCmd channel;
    static qovlink::StopThreadsFirst stopFirst;  // destroyed just before it
    return channel;
}

}  // namespace

int QovClientProcess::extDataTestStart() {
    QovChannelCmd& channel = testChannel();
    // A running channel keeps the plug-ins its subscriptions use.
    if (QovExtDataMgr::instance()->isChannelStarted(&channel)) return 1;
    channel.plugs.ioDevice = QovExtDataMgr::instance()->findIOPlugin(kIOSubTypeCommand);
    channel.plugs.parser = std::make_shared<ParserPlugin>();
    channel.cmdProcess = std::make_shared<QovCmdProcess>();
    return channel.start();
}

int QovClientProcess::extDataTestStop() { return testChannel().stop(); }

SdkError QovClientProcess::extDataTestArm(const std::shared_ptr<PluginInterface>& ioPlugin) {
    if (!ioPlugin || ioPlugin->type != kPluginIODevice) return err::kIllegalParam;
    std::shared_ptr<QovIODeviceBase> device = QovExtDataMgr::instance()->findIOPlugin(ioPlugin);
    if (!device) return err::kNotFound;
    testChannel().arm(device);
    QOV_LOG(utils::kLogInfo).printf("the command channel is armed for %s", ioPlugin->name ? ioPlugin->name : "");
    return 0;
}

void QovClientProcess::extDataTestDisarm() {
    testChannel().disarm();
    QOV_LOG(utils::kLogInfo).printf("the command channel is disarmed");
}
