// Dotted version names ("V2.1.3", "2.10"): one comparison for the application and the
// update-check library, so that both agree on which version is newer.
#pragma once

#include <QString>

namespace ternvale {

// The trailing run of digits and dots ("V2.1.3" gives "2.1.3", "2.1beta" gives "").
QString GetVerStart(const QString& version);
// -1, 0 or 1, comparing the version parts component by component as integers; missing or
// non-numeric components count as 0.
int CompareVersion(const QString& a, const QString& b);
// True when every component of a equals b's at the same place and a has no more of them
// (the version line "2.1" holds 2.1.5).
bool IsSubVersion(const QString& a, const QString& b);

}  // namespace ternvale
