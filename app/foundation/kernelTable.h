// Reading the kernel's text tables ("/proc/diskstats", "/proc/mounts"): one record a line,
// fields separated by blanks.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace ternvale {

// Calls `handler` for each line of the file, taken in pieces of at most lineBuffer - 1 bytes
// as a fixed line buffer would; false when the file cannot be opened.
bool ReadKernelTable(const QString& path, qint64 lineBuffer, const std::function<void(const QString&)>& handler);

// The blank-separated fields of a line; runs of blanks and tabs separate one field.
QStringList SplitKernelFields(const QString& line);

}  // namespace ternvale
