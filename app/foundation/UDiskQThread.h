// USB disk service of a Linux operator panel that looks after removable disks itself: finds
// the SCSI disks of the kernel's block table, mounts each on a numbered folder "/mnt/udiskN",
// unmounts them again and reports each change. Hot-plug events are not received (the listener
// is not set up), so disks are found only by ScanUDisk(). System changes run as privileged
// programs with argument lists; a busy disk's files are never removed.
#pragma once

#include "SysDiskStatsInfo.h"
#include "SysMountInfo.h"

#include "utils/mutex.h"

#include <QMap>
#include <QStringList>
#include <QThread>

class CommandRunner;

class UDiskQThread : public QThread {
    Q_OBJECT
public:
    // Where the service finds the kernel's tables and its mount folders; tests point them at
    // fixtures.
    struct SystemPaths {
        QString diskStats = "/proc/diskstats";
        QString mounts = "/proc/mounts";
        QString mnt = "/mnt/";
        QString media = "/media/";
    };

    // UDiskStatusChange status values.
    enum { kMounted = 0, kUnmounted = 1 };

    // The process-wide service, created on first use and never deleted.
    static UDiskQThread* instance();

    explicit UDiskQThread(QObject* parent = nullptr);
    // Runs its programs through `runner`, which must outlive the service.
    UDiskQThread(CommandRunner& runner, const SystemPaths& paths, QObject* parent = nullptr);

    // The hot-plug listener is not set up: returns -1.
    int init_hotplug_sock();

    // Mounts "/dev/<devName>" on the next numbered folder. True when it was mounted; a name
    // other than letters and digits is refused.
    bool MountUDisk(const QString& devName);
    // Unmounts the folder of a disk that MountUDisk mounted. True when it was unmounted; on a
    // failed unmount the disk stays recorded and its folder stays as it is.
    bool UnmountUDisk(const QString& devName);
    // The block device name in a kernel device path: "sdb12" from ".../block/sdb/sdb12", "sdb"
    // from ".../block/sdb"; empty without "/block/".
    QString GetDevName(const QString& kernelPath) const;
    // Clears folders of `dir` whose names start with `prefix`, left by an earlier run: a mounted
    // one is unmounted first and kept when that fails; only empty folders are removed.
    void InitUDsikMountPath(const QString& dir, const QString& prefix);

    // The mount folders in use, in order of mounting.
    QStringList mountPaths() const { return m_mountPaths; }

signals:
    void UDiskStatusChange(int status, QString udiskFilePath);
    void UBKStatusChange(int status);
    void AddMouse(QString strMouse);
    void RemoveMouse(QString strMouse);

public slots:
    // Removes stale mount folders, then mounts every SCSI disk and partition, the last listed
    // first. Only the first call does anything.
    void ScanUDisk();

protected:
    // No hot-plug events: the thread has nothing to do.
    void run() override {}

private:
    QString mountFolder(int number) const;
    int runPrivileged(const QStringList& arguments);

    CommandRunner& m_runner;
    SystemPaths m_paths;
    bool m_scanned = false;

    int m_hotplugSock = -1;
    int m_nextIndex = 1;  // number of the next mount folder; back to 1 when no disk is mounted
    QStringList m_mountPaths;
    QMap<QString, int> m_devIndex;  // device name to the number of its mount folder
    SysMountInfo m_mountInfo;
    SysDiskStatsInfo m_diskStats;
    utils::Mutex m_mutex;  // serialises MountUDisk and UnmountUDisk
};
