// The library's file, folder, process and path services.
#include "UtilsApi.h"

#include "qtutils/fileText.h"
#include "qtutils/topWidget.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStyle>
#include <QVariant>
#include <QWidget>

namespace ternvale {
// Static helpers for folders, processes, paths, files and widget styling, most of them thin layers
// over Qt that report failure by a false result and, in places, an error text. The only state kept
// here is two override strings, one for the application folder and one for the configuration
// folder; path resolution falls back on the application folder when no base is given. The
// overrides are read and written without a lock, so they should be set before other threads use
// these helpers.
inline namespace verprobe {

namespace {

const char* const kQtClassProperty = "qtclass";

// Returns a reference to the one stored string, so the setter assigns through it. An empty string
// means no override, and setting one restores the default.
QString& appFolderOverride()
{
    static QString folder;
    return folder;
}

QString& configFolderOverride()
{
    static QString folder;
    return folder;
}

}  // namespace

QString UtilsApi::getAppFolder()
{
    const QString& folder = appFolderOverride();
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

void UtilsApi::setAppFolder(const QString& folder)
{
    appFolderOverride() = folder;
}

// Creates the folder on each call, which does nothing when it already exists, so callers can write
// files there without preparing it.
QString UtilsApi::getConfigFolder()
{
    QString folder = configFolderOverride();
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/ternvale";
    QDir().mkpath(folder);
    return folder;
}

void UtilsApi::setConfigFolder(const QString& folder)
{
    configFolderOverride() = folder;
}

// A relative program is resolved against the current working directory, and PATH is not searched.
// The process is detached: true means it was started, not that it succeeded.
bool UtilsApi::runExe(const QString& program, const QStringList& arguments)
{
    const QString absolute = QFileInfo(program).absoluteFilePath();
    if (!QFile::exists(absolute))
        return false;
    return QProcess::startDetached(absolute, arguments);
}

bool UtilsApi::runExe(const QString& program, const QString& argument)
{
    // An empty argument becomes an empty list, as the program would otherwise receive one empty
    // argument.
    return runExe(program, argument.isEmpty() ? QStringList() : QStringList{argument});
}

// Resolves only paths that begin with a dot. With base "/opt/app", "../patch" becomes
// "/opt/patch", while "data/x" comes back unchanged.
QString UtilsApi::getAbsoluteFilePath(const QString& path, const QString& base)
{
    if (path.isEmpty() || !path.startsWith('.'))
        return path;
    QString folder = base.isEmpty() ? getAppFolder() : base;
    if (!folder.endsWith('/') && !folder.endsWith('\\'))
        folder += '/';
    return QFileInfo(folder + path).absoluteFilePath();
}

QString UtilsApi::getAbsoluteFilePath(const QString& path)
{
    return getAbsoluteFilePath(path, QString());
}

// Empties a folder depth first and stops at the first failure, leaving the remainder in place. A
// missing folder counts as success. removeSelf concerns the top folder only; subfolders are
// removed in either case.
bool UtilsApi::truncateDir(const QString& folder, bool removeSelf)
{
    QDir dir(folder);
    if (!dir.exists())
        return true;
    // Hidden and System entries are included because they would otherwise survive the emptying.
    // NoDotAndDotDot is vital: without it the recursion would enter the folder itself and its
    // parent.
    const QFileInfoList entries = dir.entryInfoList(
        QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name | QDir::DirsFirst);
    for (const QFileInfo& entry : entries) {
        // A link to a folder is removed as a link: following it would empty a folder elsewhere.
        if (entry.isDir() && !entry.isSymLink()) {
            if (!truncateDir(entry.absoluteFilePath(), true))
                return false;
        } else if (!QFile::remove(entry.absoluteFilePath()) && entry.exists()) {
            return false;
        }
    }
    return !removeSelf || dir.removeRecursively();
}

bool UtilsApi::ensurePathExist(const QString& folder)
{
    return QDir(folder).exists() || QDir().mkpath(folder);
}

// Adds the write bits to the present permissions, so the read and execute bits are kept.
bool UtilsApi::removeFileReadOnly(const QString& file)
{
    return QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
}

bool UtilsApi::copyFile(const QString& source, const QString& target, QString* error)
{
    QFile targetFile(target);
    // QFile::copy refuses to overwrite, so an existing target has to be removed first.
    if (targetFile.exists() && !targetFile.remove()) {
        if (error != nullptr)
            *error = targetFile.errorString();
        return false;
    }
    QFile sourceFile(source);
    if (!sourceFile.copy(target)) {
        if (error != nullptr)
            *error = sourceFile.errorString();
        return false;
    }
    return true;
}

bool UtilsApi::RemoveFile(const QString& file, QString* error)
{
    QFile handle(file);
    // A file that is already gone counts as removed; only one that still exists after the attempt
    // is a failure.
    if (handle.remove() || !QFileInfo::exists(file))
        return true;
    if (error != nullptr)
        *error = handle.errorString();
    return false;
}

wchar_t* UtilsApi::getNextString(wchar_t*& cursor, wchar_t separator)
{
    return GpxGetNextString(cursor, separator, false);
}

// An empty file name means no style sheet and succeeds without touching the widget. The sheet is
// read before it is set, so a failed read keeps the old one.
bool UtilsApi::setStyleSheet(QWidget* widget, const QString& file)
{
    if (file.isEmpty())
        return true;
    QString sheet;
    if (widget == nullptr || !readFileContent(file, sheet))
        return false;
    widget->setStyleSheet(sheet);
    return true;
}

// Keeps the class names in one dynamic property, separated by spaces. Adding "busy" to "primary"
// gives "primary busy"; removing it leaves "primary " and the trim drops the space. Nothing is
// restyled when the state already fits.
void UtilsApi::setQtClass(QWidget* widget, const char* name, bool on)
{
    const QString className = QString::fromUtf8(name);
    if (widget == nullptr || className.isEmpty())
        return;
    QString text = widget->property(kQtClassProperty).toString();
    const bool found = text.contains(className);
    if (found == on)
        return;
    if (on) {
        if (!text.isEmpty())
            text += ' ';
        text += className;
    } else {
        text.remove(className);
        text = text.trimmed();
    }
    // Style sheet rules that select on a property are not re-evaluated when it changes, so the
    // widget is unpolished before and polished after the change.
    widget->style()->unpolish(widget);
    widget->setProperty(kQtClassProperty, text);
    widget->style()->polish(widget);
}

void UtilsApi::addQtClass(QWidget* widget, const char* name)
{
    setQtClass(widget, name, true);
}

void UtilsApi::removeQtClass(QWidget* widget, const char* name)
{
    setQtClass(widget, name, false);
}

bool UtilsApi::existQtClass(QWidget* widget, const char* name)
{
    const QString className = QString::fromUtf8(name);
    // The empty name is ruled out first because contains() is true for an empty string.
    return widget != nullptr && !className.isEmpty() && widget->property(kQtClassProperty).toString().contains(className);
}

QWidget* UtilsApi::getTopWidget()
{
    return GetTopWidget();
}

QString UtilsApi::getFileName(const QString& path)
{
    // The namespace qualifier is needed: the bare name would find this member and recurse without
    // end. The same holds for the two wrappers below.
    return ternvale::getFileName(path);
}

QString UtilsApi::getFileNameNoExtension(const QString& path)
{
    return ternvale::getFileNameNoExtension(path);
}

bool UtilsApi::readFileContent(const QString& path, QString& text)
{
    return ternvale::readFileContent(path, text);
}

}  // namespace verprobe
}  // namespace ternvale
