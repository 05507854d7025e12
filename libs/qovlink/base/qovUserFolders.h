// The user's own base folders for the SDK, after the XDG base-directory rules.
#pragma once

#include "utils/path.h"

namespace qovlink {

struct UserFolders {
    utils::path data;    // $XDG_DATA_HOME/qovlink, else ~/.local/share/qovlink
    utils::path config;  // $XDG_CONFIG_HOME/qovlink, else ~/.config/qovlink
    utils::path state;   // $XDG_STATE_HOME/qovlink, else ~/.local/state/qovlink
};

// Read from the environment at each call. A variable that is unset, empty or relative counts as
// unset; the home folder is $HOME when absolute, else the user database's entry, else the
// working folder.
UserFolders userFolders();

}  // namespace qovlink
