// The folders the application reads its shipped files from, found from the program's own
// folder so that it runs from any working folder: an installed program ("<prefix>/bin") reads
// "<prefix>/share/ternvale" and loads its private libraries from "<prefix>/lib/ternvale"; a
// program of the build tree reads "res" and loads libraries beside itself.
#pragma once

#include <QString>

namespace ternvale {

// "<prefix>/share/ternvale" when that folder exists beside the program's folder, else
// "<application folder>/res". Holds "ui/app.ini", "ui/OEM/..." and "ui/theme/...".
QString AppData_Folder();

// "<prefix>/lib/ternvale" when that folder exists beside the program's folder, else the
// application folder.
QString AppLib_Folder();

// The user's own settings folder: "ternvale" in $XDG_CONFIG_HOME (or ~/.config), made when
// missing. The application writes its settings files there and never below its installation,
// which an ordinary user cannot write and a package manager must own alone. The update-check
// library computes the same folder on its own (UtilsApi::getConfigFolder).
QString UserConfig_Folder();

// `name` in the user's settings folder. A file of that name that an older build left beside the
// program is read once: copied over while the user's folder has none, and left where it is.
QString UserConfig_FilePath(const QString& name);

}  // namespace ternvale
