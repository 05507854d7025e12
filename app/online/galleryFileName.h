// Names of downloaded items: the file type an address names, and whether a name taken from an
// address or a web page may become a file in a download folder.
#pragma once

#include <QString>

namespace online {

// The text after the last "." of the address's last path segment (fully decoded), or empty when
// that segment has none. Case is kept.
QString typeSuffix(const QString& url);

// True for a plain file name that stays inside its folder: not empty, not "." or "..", no "/"
// or "\", no control character.
bool isSafeItemFileName(const QString& name);

}  // namespace online
