// The plain OEM object: any configured name that is no known customer code, and the base of the
// customers' own objects, which change some capabilities and the administrator password.
#pragma once

#include "IOEMObject.h"

#include <QMap>

class COEMObject : public IOEMObject {
public:
    // Longest name kept; a longer one is cut at a character boundary.
    static constexpr int kMaxNameBytes = 63;

    explicit COEMObject(const char* name);

    const char* GetName() override { return m_name; }
    // The password from the OEM settings (oem.ini [User] AdminPassword, the OEM's own file
    // first), and the customer's first-run default when the settings hold none. The user store
    // keeps only a salted hash of it; a stored hash is accepted here as well.
    void GetAdminPwd(QString& pwd) override;
    QVariant QueryCapacity(const QString& name) override;
    QWidget* InstallToolbarParts(QWidget* parent) override;
    void NotifyLanguageChanged(const QString& language) override;
    void Release() override;

protected:
    void setCapacity(const char* name, int value) { m_capabilities[name] = value; }
    // The first-run default of the administrator password; customers override it.
    virtual QString defaultAdminPwd() const;

private:
    char m_name[kMaxNameBytes + 1] = {};
    QMap<QString, QVariant> m_capabilities;
};
