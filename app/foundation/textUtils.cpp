// JSON look-ups, hex scrambling and starting another program.
#include "textUtils.h"

#include "styleClass.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QProcess>
#include <QThread>
#include <QWidget>

namespace ternvale {

namespace {

// Fixed key of the hex scrambling; any value works as long as both directions share it.
const unsigned char kScrambleKey[4] = {0x5A, 0xC3, 0x3C, 0xA5};

// Walks the path through the object. False when the path leads nowhere (the result is empty);
// otherwise `object` is the object reached and `text` the text the path names.
bool walkJsonPath(const QJsonObject& root, const QString& path, QJsonObject& object, QString& text)
{
    // The walk reassigns this copy at each step, so the caller's root stays unchanged. `key` holds
    // the name read but not yet followed.
    QJsonObject current = root;
    QString key;
    for (int i = 0; i < path.size(); ++i) {
        const QChar c = path[i];
        if (c == '/' || c == '\\') {
            // A missing member or one that is no object becomes an empty object, so the walk goes
            // on and still returns true. "nothing/here" therefore ends with an empty text rather
            // than a failure.
            current = current.value(key).toObject();
            key.clear();
        } else if (c == '[') {
            const QJsonArray array = current.value(key).toArray();
            key.clear();
            const int close = path.indexOf(']', i + 1);
            if (close < 0)
                return false;
            bool ok = false;
            const int index = path.mid(i + 1, close - i - 1).toInt(&ok);
            // toInt gives 0 for text that is no number, so without the check of ok "[x]" would
            // silently pick the first element. "-1" does parse and is stopped by the range check.
            if (!ok || index < 0 || index >= array.size())
                return false;
            const QJsonValue element = array.at(index);
            if (element.isString()) {
                // A text element ends the walk: it is the result only when nothing follows.
                if (close != path.size() - 1)
                    return false;
                object = QJsonObject();
                text = element.toString();
                return true;
            }
            // An element that is neither text nor object, such as a number, continues as an empty
            // object.
            current = element.toObject();
            // The loop's own increment then steps past the bracket. In "list[0]name" the bracket
            // closes at 6, and reading resumes at 7 with "n".
            i = close;
        } else {
            key += c;
        }
    }
    // A name left in `key` is not followed for the object: "a/b" gives a as the object and b's
    // value as the text. A path ending in a separator, such as "a/", leaves no name and so no
    // text.
    object = current;
    text = key.isEmpty() ? QString() : current.value(key).toString();
    return true;
}

}  // namespace

// `object` is assigned only on success, so after a failure the caller keeps its former content.
bool OpenJsonObject(QJsonObject& object, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "fail to open" << path;
        return false;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (document.isNull()) {
        qDebug() << error.errorString();
        return false;
    }
    if (!document.isObject()) {
        qDebug() << "configure.json is not a json file!";
        return false;
    }
    object = document.object();
    return true;
}

QJsonObject GetJsonObject(const QJsonObject& object, const QString& path)
{
    QJsonObject result;
    QString text;
    return walkJsonPath(object, path, result, text) ? result : QJsonObject();
}

QString GetJsonValue(const QJsonObject& object, const QString& path)
{
    QJsonObject reached;
    QString text;
    return walkJsonPath(object, path, reached, text) ? text : QString();
}

// The file is opened and parsed anew on every call; nothing is kept between look-ups.
QJsonObject GetJsonObject(const QString& file, const QString& path)
{
    QJsonObject object;
    return OpenJsonObject(object, file) ? GetJsonObject(object, path) : QJsonObject();
}

QString GetJsonValue(const QString& file, const QString& path)
{
    QJsonObject object;
    return OpenJsonObject(object, file) ? GetJsonValue(object, path) : QString();
}

// The key repeats every four bytes. "abc" is 61 62 63 in hex; combined with 5A C3 3C it becomes
// "3BA15F". Padding each byte to two digits matters, because DecryptString reads the digits in
// pairs.
QString EncryptString(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    QString hex;
    for (int i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]) ^ kScrambleKey[i % 4];
        hex += QString::asprintf("%02X", static_cast<unsigned>(byte));
    }
    return hex;
}

// Applying the same key byte at the same position a second time restores the original byte. One
// pair that is not hex discards the whole result, not just that character.
QString DecryptString(const QString& hex)
{
    if (hex.size() % 2 != 0)
        return QString();
    QString text;
    for (int i = 0; i < hex.size() / 2; ++i) {
        bool ok = false;
        const int byte = hex.mid(i * 2, 2).toInt(&ok, 16);
        if (!ok)
            return QString();
        text += QChar(static_cast<ushort>(byte ^ kScrambleKey[i % 4]));
    }
    return text;
}

void RunExe(const QString& program, const QStringList& arguments)
{
    qDebug() << "RunExe: " << program << ", " << arguments;
    QWidget* top = GetTopWidget();
    if (top != nullptr) {
        top->close();
        // A window still visible after close() has refused, for example because the user
        // cancelled. Returning here keeps a second program from starting beside this one.
        if (top->isVisible())
            return;
    }
    const QString absolute = QFileInfo(program).absoluteFilePath();
    if (!QFile::exists(absolute))
        return;
    QProcess::startDetached(absolute, arguments);
    // Blocks the calling thread for half a second, and only when there was a window to close.
    if (top != nullptr)
        QThread::msleep(500);
}

void RestartApp(const QString& path, bool viaRunner)
{
    if (viaRunner) {
        const QString runner = QCoreApplication::applicationDirPath() + "/runner";
        // The process id is passed in hex, so 4660 becomes -w"0x1234". The arguments go as a list
        // without a shell, so the quotes are part of the text the runner receives.
        const QStringList arguments{
            QString("-w\"0x%1\"").arg(QString::number(QCoreApplication::applicationPid(), 16)),
            QString("-r\"%1\"").arg(path)};
        RunExe(runner, arguments);
    } else {
        RunExe(path, QStringList());
    }
}

}  // namespace ternvale
