// Text, file-path, version and JSON utilities, and starting another program.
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
#include <QTextStream>
#include <QThread>
#include <QWidget>

namespace ternvale {

namespace {

// Fixed key of the hex scrambling; any value works as long as both directions share it.
const unsigned char kScrambleKey[4] = {0x5A, 0xC3, 0x3C, 0xA5};

int lastSeparator(const QString& path)
{
    return qMax(path.lastIndexOf('/'), path.lastIndexOf('\\'));
}

int versionComponent(const QStringList& parts, int index)
{
    if (index >= parts.size())
        return 0;
    bool ok = false;
    const int value = parts[index].toInt(&ok);
    return ok ? value : 0;
}

// Walks the path through the object. False when the path leads nowhere (the result is empty);
// otherwise `object` is the object reached and `text` the text the path names.
bool walkJsonPath(const QJsonObject& root, const QString& path, QJsonObject& object, QString& text)
{
    QJsonObject current = root;
    QString key;
    for (int i = 0; i < path.size(); ++i) {
        const QChar c = path[i];
        if (c == '/' || c == '\\') {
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
            current = element.toObject();
            i = close;
        } else {
            key += c;
        }
    }
    object = current;
    text = key.isEmpty() ? QString() : current.value(key).toString();
    return true;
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

QString GetVerStart(const QString& version)
{
    int start = version.size();
    while (start > 0 && (version[start - 1].isDigit() || version[start - 1] == '.'))
        --start;
    return version.mid(start);
}

int CompareVersion(const QString& a, const QString& b)
{
    const QStringList pa = GetVerStart(a).split('.');
    const QStringList pb = GetVerStart(b).split('.');
    const int count = qMax(pa.size(), pb.size());
    for (int i = 0; i < count; ++i) {
        const int x = versionComponent(pa, i);
        const int y = versionComponent(pb, i);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

bool IsSubVersion(const QString& a, const QString& b)
{
    const QStringList pa = GetVerStart(a).split('.');
    const QStringList pb = GetVerStart(b).split('.');
    if (pa.size() > pb.size())
        return false;
    for (int i = 0; i < pa.size(); ++i) {
        if (versionComponent(pa, i) != versionComponent(pb, i))
            return false;
    }
    return true;
}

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
        if (top->isVisible())
            return;
    }
    const QString absolute = QFileInfo(program).absoluteFilePath();
    if (!QFile::exists(absolute))
        return;
    QProcess::startDetached(absolute, arguments);
    if (top != nullptr)
        QThread::msleep(500);
}

void RestartApp(const QString& path, bool viaRunner)
{
    if (viaRunner) {
        const QString runner = QCoreApplication::applicationDirPath() + "/runner";
        const QStringList arguments{
            QString("-w\"0x%1\"").arg(QString::number(QCoreApplication::applicationPid(), 16)),
            QString("-r\"%1\"").arg(path)};
        RunExe(runner, arguments);
    } else {
        RunExe(path, QStringList());
    }
}

}  // namespace ternvale
