#include "SoftwareUpdateInfo.h"

#include "FpgaAppInfo.h"
#include "SoftwareUpdate.h"
#include "foundation/UiParam.h"

#include <mutex>

namespace {
std::mutex& serverLock()
{
    static std::mutex lock;
    return lock;
}
QString& serverAddress()
{
    // The default base address of the UI settings.
    static QString address = QString::fromStdString(UiParam().serverUrl);
    return address;
}
}  // namespace

SoftwareUpdateInfo::SoftwareUpdateInfo(QObject* parent) : QThread(parent) {}

SoftwareUpdateInfo::~SoftwareUpdateInfo() { wait(); }

QString SoftwareUpdateInfo::serverUrl()
{
    std::lock_guard<std::mutex> lock(serverLock());
    return serverAddress();
}

void SoftwareUpdateInfo::setServerUrl(const QString& url)
{
    std::lock_guard<std::mutex> lock(serverLock());
    serverAddress() = url;
}

void SoftwareUpdateInfo::run()
{
    // The query needs no object: the widgets of a SoftwareUpdate belong on the GUI thread.
    SoftwareUpdate::getUpdateInfo(serverUrl() + "/api/bconstant/getCode?code="
                                  + FpgaAppInfo::kProductCode + "&packType=1");
    emit DeviceSettings_update();
}
