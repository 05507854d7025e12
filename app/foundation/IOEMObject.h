// The OEM object: the compiled-in differences between the customers the application is delivered
// to (name, administrator password, capabilities that switch parts of the user interface on or
// off, an extra group of tool-bar buttons). One is created at start-up from the configured name.
#pragma once

#include <QString>
#include <QVariant>

class QWidget;

class IOEMObject {
public:
    // The OEM name, owned by the object.
    virtual const char* GetName() = 0;
    // The password of the built-in administrator user (see COEMObject::GetAdminPwd).
    virtual void GetAdminPwd(QString& pwd) = 0;
    // The capability's value (read it with toBool); an empty text for an unknown name.
    virtual QVariant QueryCapacity(const QString& name) = 0;
    // An extra tool-bar widget created with `parent`, or null.
    virtual QWidget* InstallToolbarParts(QWidget* parent) = 0;
    // Retranslates the widgets the object created.
    virtual void NotifyLanguageChanged(const QString& language) = 0;
    // Destroys the object.
    virtual void Release() = 0;
    virtual ~IOEMObject() = default;
};

// Capability names, each read with QueryCapacity(name).toBool().
namespace oemcap {
constexpr const char* kName = "Name";
constexpr const char* kHideUserLogin = "HideUserLogin";
constexpr const char* kHideDeviceConnectButton = "HideDeviceConnectButton";
constexpr const char* kToolSupportPdf = "ToolSupportPdf";
constexpr const char* kToolSupportAI = "ToolSupportAI";
constexpr const char* kToolSupportGallery = "ToolSupportGallery";
constexpr const char* kToolSupportMaterialTest = "ToolSupportMaterialTest";
constexpr const char* kModeSupport3D = "ModeSupport3D";
constexpr const char* kModeSupportROTMOVE = "ModeSupportROTMOVE";
constexpr const char* kModeSupportROLLER = "ModeSupportROLLER";
constexpr const char* kModeSupportCLAMP = "ModeSupportCLAMP";
constexpr const char* kModeSupportAxisZ = "ModeSupportAxisZ";
constexpr const char* kMaterialParameterSecurity = "MaterialParameterSecurity";
}  // namespace oemcap
