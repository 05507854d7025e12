// Shipped-file folders of an installed program or of one in the build tree.
#include "appFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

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

}  // namespace ternvale
