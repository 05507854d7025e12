// Rights lists the user tests hand to a store: the defaults with one right refused or missing.
#pragma once

#include "foundation/UserPermission.h"

#include <vector>

namespace app_test {

using Rights = std::vector<PermissionItemSetting>;

inline Rights allBut(PermissionType refused)
{
    Rights rights = defaultPermissionList();
    findItemFromList(rights, refused)->hasPermision = false;
    return rights;
}

// The defaults without the entry of one right, as an older user file has them.
inline Rights without(PermissionType missing)
{
    Rights rights = defaultPermissionList();
    rights.erase(rights.begin() + (missing - 1));
    return rights;
}

}  // namespace app_test
