// File manager icons from the current theme.
#include "CFileIconProvider.h"

#include "foundation/themeResources.h"

#include <QFileInfo>

// Supplies the theme's folder and file pictures by overriding both icon lookups: the file-info
// overload reduces an entry to Folder or File and hands it to the type overload, which loads the
// picture.
QIcon CFileIconProvider::icon(QFileIconProvider::IconType type) const
{
    switch (type) {
    case QFileIconProvider::Folder:
        return QIcon(ternvale::Theme_ImageFilePath("file_folder.png"));
    case QFileIconProvider::File:
        return QIcon(ternvale::Theme_ImageFilePath("file_file.png"));
    default:
        return QFileIconProvider::icon(type);
    }
}

QIcon CFileIconProvider::icon(const QFileInfo& info) const
{
    return icon(info.isDir() ? QFileIconProvider::Folder : QFileIconProvider::File);
}
