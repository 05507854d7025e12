// The plain OEM object: its name, the built-in capability defaults and the administrator password.
#include "COEMObject.h"

#include "iniConfig.h"

#include <cstring>

namespace {

// Capabilities every OEM starts from; customers change some of them. The values are ints 0/1,
// read by every consumer with toBool. The device panel's connect button is shown unless an OEM
// hides it: without it a user whose card is not found on USB could attach neither a network
// card nor the virtual card.
const struct {
    const char* name;
    int value;
} kDefaultCapabilities[] = {
    {oemcap::kHideUserLogin, 0},
    {oemcap::kHideDeviceConnectButton, 0},
    {oemcap::kToolSupportPdf, 1},
    {oemcap::kToolSupportAI, 0},
    {oemcap::kToolSupportGallery, 1},
    {oemcap::kToolSupportMaterialTest, 0},
    {oemcap::kModeSupport3D, 0},
    {oemcap::kModeSupportROTMOVE, 1},
    {oemcap::kModeSupportROLLER, 1},
    {oemcap::kModeSupportCLAMP, 1},
    {oemcap::kModeSupportAxisZ, 1},
    {oemcap::kMaterialParameterSecurity, 1},
};

// Where the OEM settings keep the administrator password.
const char* const kAdminPwdGroup = "User";
const char* const kAdminPwdKey = "AdminPassword";

// Length of the longest prefix of `name` that fits `limit` bytes without splitting a UTF-8
// sequence.
size_t fittingLength(const char* name, size_t limit)
{
    size_t n = std::strlen(name);
    if (n <= limit)
        return n;
    n = limit;
    while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80)
        --n;
    return n;
}

}  // namespace

COEMObject::COEMObject(const char* name)
{
    if (name != nullptr)
        std::memcpy(m_name, name, fittingLength(name, kMaxNameBytes));
    m_capabilities[oemcap::kName] = QString::fromUtf8(m_name);
    for (const auto& cap : kDefaultCapabilities)
        setCapacity(cap.name, cap.value);
}

QString COEMObject::defaultAdminPwd() const
{
    return QStringLiteral("Lanthorn975310");
}

void COEMObject::GetAdminPwd(QString& pwd)
{
    pwd = ternvale::OEMIni_Get(kAdminPwdGroup, kAdminPwdKey, QString());
    // An empty setting would leave the administrator without a password.
    if (pwd.isEmpty())
        pwd = defaultAdminPwd();
}

QVariant COEMObject::QueryCapacity(const QString& name)
{
    return m_capabilities.value(name, QVariant(QString()));
}

QWidget* COEMObject::InstallToolbarParts(QWidget*)
{
    return nullptr;
}

void COEMObject::NotifyLanguageChanged(const QString&) {}

void COEMObject::Release()
{
    delete this;
}
