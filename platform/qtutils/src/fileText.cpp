// Wide-text tokens, file-path parts and reading a text file.
#include "qtutils/fileText.h"

#include <QFile>
#include <QTextStream>

namespace ternvale {

namespace {

// Splits wide text in place and takes file paths apart by plain text search, without touching the
// disk for the latter. The path functions build on the index of the last slash or backslash; it is
// -1 when there is none, so index + 1 is the start of the name in either case.
int lastSeparator(const QString& path)
{
    return qMax(path.lastIndexOf('/'), path.lastIndexOf('\\'));
}

}  // namespace

wchar_t* GpxGetNextString(wchar_t*& cursor, wchar_t separator, bool trim)
{
    if (cursor == nullptr || *cursor == L'\0')
        return nullptr;
    wchar_t* token = cursor;
    wchar_t* p = cursor;
    while (*p != L'\0' && *p != separator)
        ++p;
    // Adjacent separators yield an empty token: "a,,b" gives "a", "" and "b".
    if (*p == separator) {
        *p = L'\0';
        cursor = p + 1;
    } else {
        cursor = p;
    }
    if (trim) {
        while (*token == L' ' || *token == L'\t')
            ++token;
    }
    return token;
}

bool isFileExists(const QString& path)
{
    return QFile::exists(path);
}

QString getFileExtension(const QString& path)
{
    const QString name = getFileName(path);
    const int dot = name.lastIndexOf('.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString getFileName(const QString& path)
{
    return path.mid(lastSeparator(path) + 1);
}

QString getFileNameNoExtension(const QString& path)
{
    const int s = lastSeparator(path);
    const int d = path.lastIndexOf('.');
    // A dot in a folder name does not count: in "v1.2/readme" it lies before the separator and the
    // whole name is returned.
    if (d > s)
        return path.mid(s + 1, d - s - 1);
    return path.mid(s + 1);
}

bool readFileContent(const QString& path, QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    text = stream.readAll();
    file.close();
    return true;
}

}  // namespace ternvale
