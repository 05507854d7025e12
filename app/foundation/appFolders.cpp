// Shipped-file folders of an installed program or of one in the build tree.
#include "appFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace ternvale {

namespace {

// "<application folder>/../<installed>" when it is a folder, else "<application folder><fallback>".
QString besideProgram(const char* installed, const char* fallback)
{
    const QString program = QCoreApplication::applicationDirPath();
    const QString candidate = QDir::cleanPath(program + "/../" + installed);
    if (QFileInfo(candidate).isDir())
        return candidate;
    return program + fallback;
}

}  // namespace

QString AppData_Folder()
{
    return besideProgram("share/ternvale", "/res");
}

QString AppLib_Folder()
{
    return besideProgram("lib/ternvale", "");
}

QString UserConfig_Folder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/ternvale";
    QDir().mkpath(folder);
    return folder;
}

QString UserConfig_FilePath(const QString& name)
{
    const QString path = UserConfig_Folder() + "/" + name;
    const QString old = QCoreApplication::applicationDirPath() + "/" + name;
    if (!QFileInfo::exists(path) && QFileInfo(old).isFile())
        QFile::copy(old, path);
    return path;
}

}  // namespace ternvale
