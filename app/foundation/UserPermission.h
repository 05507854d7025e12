// The records of the application's own user system: the guarded functions, how a guarded widget
// shows a refused right, one right of one user and one user with its rights, and the texts that
// name a right. Users are kept in user.cfg; the store and the log-in live in UserStore, the
// guarded widgets in WidgetPermissionRegistry.
#pragma once

#include "utils/sdkError.h"

#include <QString>

#include <cstdint>
#include <vector>

class SeriObject;

// The guarded functions; each id is stored in user.cfg.
enum PermissionType : int32_t {
    PermissionSystemSettingGeneral = 1,
    PermissionSystemSettingEdit = 2,
    PermissionSystemSettingUserManage = 3,
    PermissionSystemSettingShortkey = 4,
    PermissionSystemSettingSystem = 5,
    PermissionConfigLaser = 6,
    PermissionConfigGalvanometer = 7,
    PermissionConfigIO = 8,
    PermissionConfigOther = 9,
    PermissionConfigRedLight = 10,
    PermissionFileSave = 11,   // asked before a document is saved
    PermissionFileEdit = 12,   // asked before an object is dragged in the canvas
};
constexpr int kPermissionTypeCount = 12;

// How a guarded widget shows a refused right: hidden, or (any other value) disabled.
enum PermissionMode : int32_t {
    PermissionModeDisable = 0,
    PermissionModeHide = 1,
};

// The registry's entry for one guarded widget.
struct PermissionItem {
    PermissionType type = PermissionSystemSettingGeneral;
    PermissionMode mode = PermissionModeDisable;
};

// One right of one user: {"hasPermision": bool, "type": unsigned}.
struct PermissionItemSetting {
    bool hasPermision = false;
    PermissionType type = PermissionSystemSettingGeneral;

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
};

// One user: {"user.name", "user.password", "permission": [...]}. Inside the application the
// password is the stored form of ternvale::hashPassword; a record handed to the store with a
// clear password (a new user, an older user.cfg) is hashed when the store takes it.
struct UserPermission {
    QString name;
    QString password;
    std::vector<PermissionItemSetting> permission;

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
};

// All twelve rights, ascending, all granted.
std::vector<PermissionItemSetting> defaultPermissionList();
// The first right of that type, or null.
PermissionItemSetting* findItemFromList(std::vector<PermissionItemSetting>& list, PermissionType type);
const PermissionItemSetting* findItemFromList(const std::vector<PermissionItemSetting>& list, PermissionType type);

// The right's translated name (context "QObject"); "Permission<n>" for an unknown type.
QString permissionDisplayText(PermissionType type);
// "<The current user does not have permission>: <right>"
QString noPermissionText(PermissionType type);
