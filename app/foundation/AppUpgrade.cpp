// Application update from an archive: checked unpacking into a staging folder, then the move.
#include "AppUpgrade.h"

#include "ProcessCommandRunner.h"

#include "appFolders.h"
#include "appLog.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

const char* const kScriptName = "vrex_update.sh";
// Work folder inside the target: the archive's copy, the staging folder, the replaced files.
const char* const kWorkFolderName = ".vrex_update";

bool exists(const QFileInfo& info)
{
    return info.exists() || info.isSymLink();
}

// Removes a file, a link or a whole folder (links are removed, never followed).
bool removeEntry(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    return !exists(info) || QFile::remove(path);
}

}  // namespace

AppUpgrade::AppUpgrade() : AppUpgrade(Options()) {}

AppUpgrade::AppUpgrade(const Options& options)
    : m_runner(options.runner != nullptr ? *options.runner : ProcessCommandRunner::shared())
    , m_targetFolder(QDir::cleanPath(options.targetFolder.isEmpty()
                                         ? QCoreApplication::applicationDirPath() + "/.."
                                         : options.targetFolder))
    , m_scriptPath(options.scriptPath.isEmpty() ? ternvale::AppData_Folder() + "/" + kScriptName : options.scriptPath)
{
}

bool AppUpgrade::hasScript() const
{
    return QFile::exists(m_scriptPath);
}

bool AppUpgrade::prepareScript()
{
    QFile script(m_scriptPath);
    return script.setPermissions(script.permissions() | QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup |
                                 QFile::ExeOther);
}

int AppUpgrade::runScript(const QString& argument, const QString& archive)
{
    QStringList arguments;
    if (!argument.isEmpty())
        arguments << argument;
    arguments << archive;
    const int status = m_runner.run(m_scriptPath, arguments);
    if (status != 0) {
        qWarning().noquote() << "update script failed with status" << status << ":" << m_scriptPath;
        return kScriptFailed;
    }
    return kOk;
}

void AppUpgrade::sync()
{
    m_runner.run("sync", {});
}

bool AppUpgrade::isSafeEntryName(const QString& name)
{
    if (name.isEmpty() || name.startsWith('/'))
        return false;
    const QStringList parts = name.split('/', Qt::SkipEmptyParts);
    if (std::find(parts.begin(), parts.end(), QStringLiteral("..")) != parts.end())
        return false;
    // The work folder belongs to the update itself.
    auto first = std::find_if(parts.begin(), parts.end(), [](const QString& part) { return part != "."; });
    return first == parts.end() || *first != kWorkFolderName;
}

int AppUpgrade::localUpgrade(const QString& archive)
{
    ternvale::appLog(("appPath: " + m_targetFolder + "\n").toUtf8().constData());

    const QString work = m_targetFolder + "/" + kWorkFolderName;
    const QString staging = work + "/files";
    const QString backup = work + "/replaced";
    // A work folder left by an interrupted update holds nothing of the installation.
    QDir(work).removeRecursively();
    if (!QDir().mkpath(staging))
        return kCopyFailed;

    const QString copy = work + "/" + QFileInfo(archive).fileName();
    int result = kOk;
    if (m_runner.run("cp", {"--", archive, copy}) != 0)
        result = kCopyFailed;
    else if ((result = unpackChecked(copy, staging)) == kOk)
        result = moveIntoPlace(staging, backup);
    QDir(work).removeRecursively();
    return result;
}

// The archive is listed first and refused whole when a name would leave the staging folder.
int AppUpgrade::unpackChecked(const QString& copy, const QString& staging)
{
    QByteArray listing;
    // Names as stored: without -P, tar would show absolute names with their "/" stripped.
    if (m_runner.run("tar", {"-tzPf", copy}, &listing) != 0)
        return kUnpackFailed;
    const QStringList names = QString::fromUtf8(listing).split('\n', Qt::SkipEmptyParts);
    if (names.isEmpty())
        return kUnpackFailed;
    for (const QString& name : names) {
        if (!isSafeEntryName(name)) {
            qWarning().noquote() << "update archive refused, entry outside its folder:" << name;
            return kUnpackFailed;
        }
    }
    if (m_runner.run("tar", {"-xzf", copy, "-C", staging, "--no-same-owner"}) != 0)
        return kUnpackFailed;
    return kOk;
}

// Files are moved one by one, so files of the installation that the archive does not hold (the
// user's settings beside the executable) stay. A replaced file is kept under `backup` until
// every file has moved; on a failure the moved files are put back. Returns kOk, kBackupFailed
// when an old file cannot be moved aside, kUnpackFailed when a new one cannot be moved in.
int AppUpgrade::moveIntoPlace(const QString& staging, const QString& backup)
{
    QStringList entries;
    QDirIterator it(staging, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(staging).relativeFilePath(it.next());
    entries.sort();  // a folder before what it holds

    std::vector<std::pair<QString, bool>> moved;  // relative path, whether an old one was kept
    auto rollBack = [&](int failure) {
        for (auto m = moved.rbegin(); m != moved.rend(); ++m) {
            const QString dest = m_targetFolder + "/" + m->first;
            removeEntry(dest);
            if (m->second)
                QDir().rename(backup + "/" + m->first, dest);
        }
        return failure;
    };
    // Moves what stands at `dest` aside.
    auto keepOld = [&](const QString& relative, const QString& dest) {
        QDir().mkpath(QFileInfo(backup + "/" + relative).absolutePath());
        return QDir().rename(dest, backup + "/" + relative);
    };

    for (const QString& relative : qAsConst(entries)) {
        const QString source = staging + "/" + relative;
        const QString dest = m_targetFolder + "/" + relative;
        const QFileInfo sourceInfo(source);
        const QFileInfo destInfo(dest);
        if (sourceInfo.isDir() && !sourceInfo.isSymLink()) {
            if (destInfo.isDir() && !destInfo.isSymLink())
                continue;
            if (exists(destInfo)) {
                if (!keepOld(relative, dest))
                    return rollBack(AppUpgrade::kBackupFailed);
                moved.emplace_back(relative, true);
            }
            if (!QDir().mkpath(dest))
                return rollBack(AppUpgrade::kUnpackFailed);
            continue;
        }
        const bool hadOld = exists(destInfo);
        if (hadOld && !keepOld(relative, dest))
            return rollBack(AppUpgrade::kBackupFailed);
        if (!QDir().rename(source, dest)) {
            if (hadOld)
                QDir().rename(backup + "/" + relative, dest);
            return rollBack(AppUpgrade::kUnpackFailed);
        }
        moved.emplace_back(relative, hadOld);
    }
    return kOk;
}
