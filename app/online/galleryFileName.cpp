/*
 * Cuts the file type out of an address and checks names by refusing separators and control
 * characters.
 */
#include "galleryFileName.h"

#include <QUrl>

namespace online {

QString typeSuffix(const QString& url)
{
    // The path leaves out a query, and decoding before the split makes %2F count as a separator.
    const QString path = QUrl(url).path(QUrl::FullyDecoded);
    const QString segment = path.mid(path.lastIndexOf('/') + 1);
    const int dot = segment.lastIndexOf('.');
    return dot < 0 ? QString() : segment.mid(dot + 1);
}

bool isSafeItemFileName(const QString& name)
{
    if (name.isEmpty() || name == "." || name == "..")
        return false;
    for (const QChar c : name) {
        if (c == '/' || c == '\\' || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

}  // namespace online
