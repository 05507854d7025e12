// Lists the files of one folder whose names end in a given suffix (translation files,
// files of one kind for the dialogs' lists).
#pragma once

#include <QString>
#include <QStringList>

namespace ternvale {

// Absolute paths of the files in `folder` named "<anything>.<suffix>", case ignored, in the
// order the file system lists them. A missing or unreadable folder gives an empty list.
QStringList getFilesWithSuffix(const QString& folder, const QString& suffix);

// The same files, each as its base name: the name up to its first dot.
QStringList getFileNamesWithSuffix(const QString& folder, const QString& suffix);

}  // namespace ternvale
