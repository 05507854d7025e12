// Where the online services keep their downloads, and which certificate authorities they trust.
#pragma once

#include <QString>

namespace online {

// The folder the downloads go under: the SDK's project folder (the user's own data folder), never
// the working folder. Ends without a separator.
QString workFolder();

// A PEM file of certificate authorities that replaces the system's bundle for every online
// request, or empty (the default) for the system's bundle. Set before requests start; read from
// any thread.
void setCaFile(const QString& path);
QString caFile();

}  // namespace online
