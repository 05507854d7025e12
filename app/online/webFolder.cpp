#include "webFolder.h"

#include "AccountInfo.h"
#include "foundation/iniConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace online {

namespace {
QString& webFolderOverride()
{
    static QString folder;
    return folder;
}

// The canonical form of path, or of its nearest existing ancestor joined with the rest, so that
// a page that does not exist yet is judged by where it would be.
QString canonicalOrCleaned(const QString& path)
{
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString rest;
    while (!QFileInfo::exists(existing) && existing != "/") {
        const int slash = existing.lastIndexOf('/');
        rest.prepend(existing.mid(slash));
        existing = slash > 0 ? existing.left(slash) : QString("/");
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    return QDir::cleanPath((canonical.isEmpty() ? existing : canonical) + rest);
}
}  // namespace

QString webFolder()
{
    const QString& folder = webFolderOverride();
    return folder.isEmpty() ? QDir(QCoreApplication::applicationDirPath()).filePath("web") : folder;
}

void setWebFolder(const QString& folder)
{
    webFolderOverride() = folder;
}

QString oemPagePath()
{
    return QDir(webFolder()).filePath(QString("%1/index.html").arg(ternvale::OEM_GetName()));
}

bool isApplicationPage(const QUrl& url)
{
    if (!url.isLocalFile())
        return false;
    const QString folder = canonicalOrCleaned(webFolder());
    const QString file = canonicalOrCleaned(url.toLocalFile());
    return file.startsWith(folder + '/');
}

QString shopId()
{
    return ternvale::OEMIni_Get("Online", "ShopId", AccountInfo::kShopId);
}

QString testUserName()
{
    return ternvale::OEMIni_Get("Online", "TestUserName", "demo0001");
}

QString testPassword()
{
    return ternvale::OEMIni_Get("Online", "TestPassword", "00000");
}

}  // namespace online
