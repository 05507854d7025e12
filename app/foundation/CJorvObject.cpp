// Jorv: no user log-in, no gallery, no Z axis settings, and its own administrator password.
#include "CJorvObject.h"

CJorvObject::CJorvObject()
    : COEMObject(_GetName())
{
    setCapacity(oemcap::kHideUserLogin, 1);
    setCapacity(oemcap::kHideDeviceConnectButton, 1);
    setCapacity(oemcap::kToolSupportAI, 0);
    setCapacity(oemcap::kToolSupportGallery, 0);
    setCapacity(oemcap::kModeSupport3D, 0);
    setCapacity(oemcap::kModeSupportAxisZ, 0);
    setCapacity(oemcap::kMaterialParameterSecurity, 0);
}

QString CJorvObject::defaultAdminPwd() const
{
    return QStringLiteral("trelvin6284");
}
