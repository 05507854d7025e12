// Lists the files of one folder whose names end in a given suffix.
#include "folderListing.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace ternvale {

namespace {

// The suffix is taken literally: it is escaped before it goes into the pattern, so that a
// suffix such as "c++" or "(1)" neither matches other names nor breaks the expression.
QFileInfoList matchingFiles(const QString& folder, const QString& suffix)
{
    const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QString(".*\\.%1").arg(QRegularExpression::escape(suffix))),
        QRegularExpression::CaseInsensitiveOption);
    QFileInfoList result;
    const QDir dir(folder);
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files, QDir::Unsorted)) {
        if (pattern.match(info.fileName()).hasMatch())
            result.append(info);
    }
    return result;
}

}  // namespace

QStringList getFilesWithSuffix(const QString& folder, const QString& suffix)
{
    QStringList paths;
    for (const QFileInfo& info : matchingFiles(folder, suffix))
        paths.append(info.absoluteFilePath());
    return paths;
}

QStringList getFileNamesWithSuffix(const QString& folder, const QString& suffix)
{
    QStringList names;
    for (const QFileInfo& info : matchingFiles(folder, suffix))
        names.append(info.baseName());
    return names;
}

}  // namespace ternvale
