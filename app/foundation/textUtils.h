// Utilities without widgets: values of a JSON file by a path, a reversible hex scrambling of
// short texts, and starting another program. The text, file-name and version helpers shared
// with the update-check library come with it.
#pragma once

#include "qtutils/fileText.h"
#include "qtutils/versionName.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace ternvale {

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
