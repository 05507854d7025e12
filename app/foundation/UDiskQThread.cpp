// USB disk service: numbered mount folders, privileged programs with checked results.
#include "UDiskQThread.h"

#include "ProcessCommandRunner.h"

#include "appLog.h"

#include <QDebug>
#include <QDir>
#include <QRegularExpression>

#include <cstdio>
#include <mutex>

namespace {

// Major device number of SCSI disks (sda, sdb1, ...), USB mass storage included.
constexpr int kScsiDiskMajor = 8;
const char* const kMountFolderPrefix = "udisk";

// Device names come from the kernel's table or a caller: only plain names may follow "/dev/".
bool isPlainDeviceName(const QString& name)
{
    // The plus sign refuses an empty name, and a slash or a dot does not match, so a name such as
    // "../sdb" cannot lead out of "/dev/".
    static const QRegularExpression plain("^[A-Za-z0-9]+$");
    return plain.match(name).hasMatch();
}

}  // namespace

UDiskQThread* UDiskQThread::instance()
{
    static std::once_flag once;
    static UDiskQThread* service = nullptr;
    // Threads that arrive during the first call wait here until the object exists, so they all get
    // the same pointer.
    std::call_once(once, [] { service = new UDiskQThread(nullptr); });
    return service;
}

UDiskQThread::UDiskQThread(QObject* parent) : UDiskQThread(ProcessCommandRunner::shared(), SystemPaths(), parent) {}

UDiskQThread::UDiskQThread(CommandRunner& runner, const SystemPaths& paths, QObject* parent)
    : QThread(parent)
    , m_runner(runner)
    , m_paths(paths)
    , m_mountInfo(paths.mounts)
    , m_diskStats(paths.diskStats)
{
}

int UDiskQThread::init_hotplug_sock()
{
    return -1;
}

QString UDiskQThread::mountFolder(int number) const
{
    // The parts are joined without a separator, so the mnt path must end in a slash: "/mnt/" and
    // number 3 give "/mnt/udisk3".
    return m_paths.mnt + kMountFolderPrefix + QString::number(number);
}

int UDiskQThread::runPrivileged(const QStringList& arguments)
{
    qDebug().noquote() << "sudo" << arguments.join(' ');
    // Callers take 0 as success and any other value as failure.
    return m_runner.run("sudo", arguments);
}

void UDiskQThread::ScanUDisk()
{
    if (m_scanned)
        return;
    // Set before the work starts, so a later call returns at once even when some disks failed to
    // mount.
    m_scanned = true;

    // Leftovers go first because numbering starts again at 1 and would otherwise meet folders of
    // an earlier run.
    InitUDsikMountPath(m_paths.mnt, kMountFolderPrefix);
    InitUDsikMountPath(m_paths.media, "sd");
    InitUDsikMountPath(m_paths.media, "usb");

    m_diskStats.Scan();
    QList<SysDiskStatsInfo::DiskStats> disks;
    m_diskStats.GetDiskStats(kScsiDiskMajor, disks);
    // Partitions are listed after their disk: the last first, so partitions get the low numbers.
    for (int i = disks.size() - 1; i >= 0; --i) {
        const QByteArray device = ("/dev/" + disks[i].name).toUtf8();
        std::printf("dev:%s\n", device.constData());
        std::printf("mount:%s\n", device.constData());
        // A failed mount uses up no number. With sda, sda1, sdb and sdb1 listed and only the
        // partitions mountable, sdb1 gets udisk1 and sda1 gets udisk2.
        MountUDisk(disks[i].name);
    }
    std::fflush(stdout);
}

void UDiskQThread::InitUDsikMountPath(const QString& dir, const QString& prefix)
{
    // The mount table is read again for each directory, since the unmounts of a previous call have
    // changed it.
    m_mountInfo.Scan();
    const QFileInfoList entries = QDir(dir).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries) {
        if (!entry.fileName().startsWith(prefix))
            continue;
        const QString folder = entry.absoluteFilePath();
        // A folder that is not a mount point skips umount and goes straight to rmdir.
        if (m_mountInfo.isMountPoint(folder) && runPrivileged({"umount", folder}) != 0) {
            qWarning().noquote() << "stale mount folder kept, it could not be unmounted:" << folder;
            continue;
        }
        // rmdir removes nothing but an empty folder.
        runPrivileged({"rmdir", folder});
    }
}

bool UDiskQThread::MountUDisk(const QString& devName)
{
    // Held from choosing the number to recording it, so two callers cannot be given the same
    // folder.
    std::lock_guard<utils::Mutex> lock(m_mutex);
    if (!isPlainDeviceName(devName)) {
        qWarning().noquote() << "not a device name:" << devName;
        return false;
    }
    runPrivileged({"chmod", "777", QDir::cleanPath(m_paths.mnt)});
    const QString folder = mountFolder(m_nextIndex);
    runPrivileged({"mkdir", "-p", "-m", "777", folder});
    // Only this result decides the outcome. On failure the new folder is removed and m_nextIndex
    // stays, so the next disk gets the same number.
    if (runPrivileged({"mount", "-o", "utf8", "/dev/" + devName, folder}) != 0) {
        runPrivileged({"rmdir", folder});
        return false;
    }
    m_devIndex.insert(devName, m_nextIndex);
    ++m_nextIndex;
    if (!m_mountPaths.contains(folder))
        m_mountPaths.append(folder);
    ternvale::appLog("mount disk signal");
    emit UDiskStatusChange(kMounted, folder);
    return true;
}

bool UDiskQThread::UnmountUDisk(const QString& devName)
{
    std::lock_guard<utils::Mutex> lock(m_mutex);
    const auto found = m_devIndex.find(devName);
    if (found == m_devIndex.end())
        return false;
    qDebug() << "signal removeUDisk send";
    const QString folder = mountFolder(found.value());
    // A busy disk stays mounted: its folder, and the files on it, are left alone.
    if (runPrivileged({"umount", folder}) != 0) {
        qWarning().noquote() << "disk could not be unmounted:" << folder;
        return false;
    }
    m_devIndex.erase(found);
    // Numbers restart only when no disk is left, because a lower one could still be in use. With
    // udisk1 and udisk2 mounted, removing the first leaves the next number at 3; removing the
    // second as well sets it to 1.
    if (m_devIndex.isEmpty())
        m_nextIndex = 1;
    runPrivileged({"rmdir", folder});
    m_mountPaths.removeAll(folder);
    ternvale::appLog("unmount disk signal");
    emit UDiskStatusChange(kUnmounted, folder);
    return true;
}

QString UDiskQThread::GetDevName(const QString& kernelPath) const
{
    const QString block = "/block/";
    const int b = kernelPath.indexOf(block);
    if (b < 0)
        return QString();
    const QString rest = kernelPath.mid(b + block.size());
    // A partition path names its disk, then the partition: ".../block/sdb/sdb12".
    const QStringList parts = rest.split('/', Qt::SkipEmptyParts);
    // For ".../block/sdb/sdb12" the rest is "sdb/sdb12" and the second part is returned; for
    // ".../block/sdb" there is one part and the rest itself is the name.
    if (parts.size() >= 2 && parts[0].startsWith("sd"))
        return parts[1];
    return rest;
}
