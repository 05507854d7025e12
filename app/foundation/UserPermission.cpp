// Reading and writing the user records, and the names of the rights. Keys that may be passed over
// follow the error policy (an abort answer stops the record); the record's last key always ends
// it on failure, so a user is never taken in without its rights.
#include "UserPermission.h"

#include "param/seriObject.h"

#include <QCoreApplication>

#include <string>

namespace {

const char* const kHasPermissionKey = "hasPermision";
const char* const kTypeKey = "type";
const char* const kNameKey = "user.name";
const char* const kPasswordKey = "user.password";
const char* const kPermissionKey = "permission";

// A failed last key: reported to the error policy, then the record ends whatever it answers.
SdkError endWith(SdkError code)
{
    if (code != 0)
        utils::ErrorHandle::instance().raiseError(code, utils::kAbortOrContinue);
    return code;
}

// A UTF-8 text key; the field keeps its value when the key is missing or not a text.
SdkError readText(const SeriObject& obj, const char* key, QString& field)
{
    std::string text;
    SdkError e = obj.get(key, text);
    if (e == 0)
        field = QString::fromStdString(text);
    return e;
}

}  // namespace

SdkError PermissionItemSetting::load(const SeriObject& obj)
{
    SERI_KEY(obj.get(kHasPermissionKey, hasPermision));
    uint32_t stored = 0;
    if (SdkError e = endWith(obj.get(kTypeKey, stored)))
        return e;
    type = static_cast<PermissionType>(stored);
    return 0;
}

SdkError PermissionItemSetting::save(SeriObject& obj) const
{
    SERI_KEY(obj.set(kHasPermissionKey, hasPermision));
    return endWith(obj.set(kTypeKey, static_cast<uint32_t>(type)));
}

SdkError UserPermission::load(const SeriObject& obj)
{
    SERI_KEY(readText(obj, kNameKey, name));
    SERI_KEY(readText(obj, kPasswordKey, password));
    // The rights change only when every element reads.
    return endWith(obj.getContainer(kPermissionKey, permission));
}

SdkError UserPermission::save(SeriObject& obj) const
{
    SERI_KEY(obj.set(kNameKey, name.toStdString()));
    SERI_KEY(obj.set(kPasswordKey, password.toStdString()));
    return endWith(obj.setContainer(kPermissionKey, permission));
}

std::vector<PermissionItemSetting> defaultPermissionList()
{
    std::vector<PermissionItemSetting> list;
    for (int t = 1; t <= kPermissionTypeCount; ++t)
        list.push_back({true, static_cast<PermissionType>(t)});
    return list;
}

PermissionItemSetting* findItemFromList(std::vector<PermissionItemSetting>& list, PermissionType type)
{
    for (PermissionItemSetting& item : list) {
        if (item.type == type)
            return &item;
    }
    return nullptr;
}

const PermissionItemSetting* findItemFromList(const std::vector<PermissionItemSetting>& list, PermissionType type)
{
    return findItemFromList(const_cast<std::vector<PermissionItemSetting>&>(list), type);
}

QString permissionDisplayText(PermissionType type)
{
    static const char* const kTexts[kPermissionTypeCount] = {
        QT_TRANSLATE_NOOP("QObject", "System Setting-General"),
        QT_TRANSLATE_NOOP("QObject", "System Setting-Edit"),
        QT_TRANSLATE_NOOP("QObject", "System Setting-User manage"),
        QT_TRANSLATE_NOOP("QObject", "System Setting-Shortkey"),
        QT_TRANSLATE_NOOP("QObject", "System Setting-System"),
        QT_TRANSLATE_NOOP("QObject", "Config-Laser"),
        QT_TRANSLATE_NOOP("QObject", "Config-Galvanometer"),
        QT_TRANSLATE_NOOP("QObject", "Config-IO"),
        QT_TRANSLATE_NOOP("QObject", "Config-Other"),
        QT_TRANSLATE_NOOP("QObject", "Config-Red light"),
        QT_TRANSLATE_NOOP("QObject", "File save"),
        QT_TRANSLATE_NOOP("QObject", "File edit"),
    };
    const int id = static_cast<int>(type);
    if (id >= 1 && id <= kPermissionTypeCount)
        return QCoreApplication::translate("QObject", kTexts[id - 1]);
    return QString("Permission%1").arg(id);
}

QString noPermissionText(PermissionType type)
{
    return QString("%1: %2").arg(QCoreApplication::translate("QObject", "The current user does not have permission"),
                                 permissionDisplayText(type));
}
