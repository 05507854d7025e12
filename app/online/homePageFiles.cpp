/*
 * Builds the new path for a renamed document and edits the recent-document list in memory; nothing
 * here touches the disk.
 */
#include "homePageFiles.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace online {

QString renamedDocumentPath(const QString& oldPath, const QString& caption)
{
    // Trimming serves only this test: blanks around a valid caption stay in the file name.
    if (caption.trimmed().isEmpty() || caption == "." || caption == "..")
        return QString();
    for (const QChar c : caption) {
        if (c == '/' || c == '\\' || c.category() == QChar::Other_Control)
            return QString();
    }
    // For /a/old.qazt and the caption "plan" this gives /a/plan.qazt.
    return QFileInfo(oldPath).absoluteDir().absolutePath() + "/" + caption + kDocumentSuffix;
}

bool replaceHistoryEntry(std::vector<std::string>& history, const QString& oldPath, const QString& newPath)
{
    // The comparison is exact text, so another spelling of the same path is not found.
    const auto entry = std::find(history.begin(), history.end(), oldPath.toStdString());
    if (entry == history.end())
        return false;
    *entry = newPath.toStdString();
    return true;
}

bool eraseHistoryEntry(std::vector<std::string>& history, const QString& path)
{
    const auto entry = std::find(history.begin(), history.end(), path.toStdString());
    if (entry == history.end())
        return false;
    history.erase(entry);
    return true;
}

}  // namespace online
