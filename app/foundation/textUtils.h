// Utilities without widgets: wide-text tokens, file-path parts, reading a text file, dotted
// version numbers, values of a JSON file by a path, a reversible hex scrambling of short texts,
// and starting another program.
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace ternvale {

// Destructive tokenizer: ends the token at the next separator (overwritten with a null) and
// moves the cursor behind it; null once the cursor is null or at the end. `trim` skips
// leading spaces and tabs of the token.
wchar_t* GpxGetNextString(wchar_t*& cursor, wchar_t separator, bool trim);

bool isFileExists(const QString& path);
// Both work on the file name part (after the last "/" or "\"): the text after its last ".",
// and the file name itself (the whole path when it has no separator).
QString getFileExtension(const QString& path);
QString getFileName(const QString& path);
// The file name part without the text from its last "." on.
QString getFileNameNoExtension(const QString& path);
// False, `text` unchanged, when the file does not open.
bool readFileContent(const QString& path, QString& text);

// The trailing run of digits and dots ("V2.1.3" gives "2.1.3").
QString GetVerStart(const QString& version);
// -1, 0 or 1, comparing the version parts component by component as integers; missing or
// non-numeric components count as 0.
int CompareVersion(const QString& a, const QString& b);
// True when every component of a equals b's at the same place and a has no more of them.
bool IsSubVersion(const QString& a, const QString& b);

// Reads a JSON file whose top level is an object.
bool OpenJsonObject(QJsonObject& object, const QString& path);
// Walks a path such as "a/b[1]c": "/" or "\" descends into the member named so far, "[n]"
// into element n of that member's array.
QJsonObject GetJsonObject(const QJsonObject& object, const QString& path);
QString GetJsonValue(const QJsonObject& object, const QString& path);
// The same on the object of a JSON file (empty when the file cannot be read).
QJsonObject GetJsonObject(const QString& file, const QString& path);
QString GetJsonValue(const QString& file, const QString& path);

// Upper-case hex of the UTF-8 bytes, each combined with a fixed 4-byte key; and back (empty
// for an odd number of digits). Texts of ASCII characters come back unchanged.
QString EncryptString(const QString& text);
QString DecryptString(const QString& hex);

// Closes the main window (stops when it refuses) and starts the program detached.
void RunExe(const QString& program, const QStringList& arguments);
// Starts `path`, or the runner program beside the executable that restarts it once this
// process has ended.
void RestartApp(const QString& path, bool viaRunner);

}  // namespace ternvale
