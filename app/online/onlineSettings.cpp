/*
 * Derives the download folder from the SDK and holds the process-wide authorities path, which
 * setter and getter reach under one mutex.
 */
#include "onlineSettings.h"

#include "qovlink/qovDirMgr.h"

#include <QDir>

#include <mutex>

namespace online {

namespace {
std::mutex& caLock()
{
    static std::mutex lock;
    return lock;
}
QString& caPath()
{
    static QString path;
    return path;
}
}  // namespace

QString workFolder()
{
    return QDir::cleanPath(QString::fromStdString(QovDirMgr::projectPath().getPathA()));
}

void setCaFile(const QString& path)
{
    std::lock_guard<std::mutex> lock(caLock());
    caPath() = path;
}

// Returns a copy made under the lock, so a later setCaFile cannot change it.
QString caFile()
{
    std::lock_guard<std::mutex> lock(caLock());
    return caPath();
}

}  // namespace online
