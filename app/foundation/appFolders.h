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

}  // namespace ternvale
