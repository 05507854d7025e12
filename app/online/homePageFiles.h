// The file side of the start page's recent-document list: what a caption typed in place may
// rename a document to, and the list entries that go with a rename or a delete.
#pragma once

#include <QString>

#include <string>
#include <vector>

namespace online {

// The fixed extension of renamed documents.
constexpr const char* kDocumentSuffix = ".qazt";

// The path a document at oldPath gets for the caption: beside it, caption + ".qazt". Empty when
// the caption is no plain file name (empty, only blanks, "." or "..", or holding a separator or a
// control character), so a rename never moves a file out of its folder.
QString renamedDocumentPath(const QString& oldPath, const QString& caption);

// Replaces the first entry equal to oldPath by newPath; false when none is.
bool replaceHistoryEntry(std::vector<std::string>& history, const QString& oldPath, const QString& newPath);
// Erases the first entry equal to path; false when none is.
bool eraseHistoryEntry(std::vector<std::string>& history, const QString& path);

}  // namespace online
