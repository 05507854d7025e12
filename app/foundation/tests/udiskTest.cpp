// USB disk service against fixture kernel tables and a recording runner: the tables' readers,
// partitions mounted before their disk on numbered folders, numbers never used by a failed mount
// and reset when the last disk goes, a failed unmount that removes nothing, stale folders
// cleared only when empty and unmounted, and device names that cannot reach a command.
#include "appTestFiles.h"
#include "appTestMain.h"

#include "foundation/SysDiskStatsInfo.h"
#include "foundation/SysMountInfo.h"
#include "foundation/UDiskQThread.h"
#include "recordingRunner.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// Drives the USB disk service and its two table readers without touching the system's disks. Host
// supplies temporary folders and tables, RecordingRunner notes each command and answers with a
// status, and the service works between them. The tests then compare three results: the command
// lines in order, the UDiskStatusChange signals and the folders in mountPaths(). The paths have to
// be set in Host before the service is built from them, and a spy sees only signals sent after its
// own creation.
const QString kDiskStats = QStringLiteral(FIXTURE_DIR "/proc/diskstats");

// Fixture folders standing for /mnt and /media, and a mount table.
struct Host {
    // Deleted with its content when the Host goes, so each test starts with empty folders.
    QTemporaryDir root;
    UDiskQThread::SystemPaths paths;

    Host()
    {
        // The disk table is a shared fixture that tests only read. A test that needs another one
        // points this path elsewhere.
        paths.diskStats = kDiskStats;
        paths.mounts = root.filePath("mounts");
        // The closing slash is part of the value, because folder names are appended directly, as
        // in mnt().
        paths.mnt = root.filePath("mnt") + "/";
        paths.media = root.filePath("media") + "/";
        QDir().mkpath(paths.mnt);
        QDir().mkpath(paths.media);
        // Lists only the root file system, so no folder below mnt or media counts as mounted
        // unless a test writes its own table.
        app_test::writeFile(paths.mounts, "/dev/mmcblk0p2 / ext4 rw,relatime 0 0\n");
    }
    QString mnt(const QString& name) const { return paths.mnt + name; }
};

// Commands of one mount attempt.
QStringList mountCommands(const Host& host, const QString& device, int number)
{
    // The caller states the number it expects: "sdb1" with 2 gives a mount of /dev/sdb1 on udisk2.
    const QString folder = host.mnt("udisk" + QString::number(number));
    // cleanPath drops the closing slash, since chmod is expected to name the folder without it.
    return {"sudo chmod 777 " + QDir::cleanPath(host.paths.mnt), "sudo mkdir -p -m 777 " + folder,
            "sudo mount -o utf8 /dev/" + device + " " + folder};
}

// Fails the commands that contain `failing`.
RecordingRunner::Answer failWhen(const QString& failing)
{
    // Captures by value because the lambda outlives the parameter.
    return [failing](const QStringList& command, QByteArray*) {
        // Each string contains the empty one, so without the first test an empty pattern would
        // fail all commands. Joining with blanks lets a pattern end in one: "/dev/sdb " matches
        // the whole disk but not "/dev/sdb1 ".
        return !failing.isEmpty() && command.join(' ').contains(failing) ? 32 : 0;
    };
}

// Turns the recorded signals into comparable pairs of state and folder. The state is 0 after a
// mount and 1 after an unmount.
QList<QPair<int, QString>> changes(const QSignalSpy& spy)
{
    QList<QPair<int, QString>> result;
    for (const QList<QVariant>& signal : spy)
        result << qMakePair(signal.at(0).toInt(), signal.at(1).toString());
    return result;
}

}  // namespace

class UDiskTest : public QObject {
    Q_OBJECT
private slots:
    void diskStatsReader()
    {
        SysDiskStatsInfo stats(kDiskStats);
        stats.Scan();
        QList<SysDiskStatsInfo::DiskStats> scsi;
        // Selects by major number: 8 covers the disk sdb and its two partitions, in file order, so
        // index 1 is sdb1.
        QVERIFY(stats.GetDiskStats(8, scsi));
        QCOMPARE(scsi.size(), 3);
        QCOMPARE(scsi[1].name, QString("sdb1"));
        QCOMPARE(scsi[1].major, 8);
        QCOMPARE(scsi[1].minor, 17);
        QCOMPARE(scsi[1].readsCompleted, qint64(187));
        QCOMPARE(scsi[1].writesCompleted, qint64(9));

        QList<SysDiskStatsInfo::DiskStats> all;
        QVERIFY(stats.GetDiskStats(all));
        QStringList names;
        for (const auto& disk : all)
            names << disk.name;
        // By major number, file order within one; the short "ram0" line is not a record.
        QCOMPARE(names, (QStringList{"loop0", "sdb", "sdb1", "sdb2", "mmcblk0", "mmcblk0p1", "mmcblk0p2"}));

        // Starts with one entry, so the check below proves that a lookup without a match clears
        // the list and doesn't just leave it alone.
        QList<SysDiskStatsInfo::DiskStats> none{scsi[0]};
        QVERIFY(!stats.GetDiskStats(65, none));
        QVERIFY(none.isEmpty());

        // A table that can't be read leaves no records, and the getter reports that as false.
        SysDiskStatsInfo missing("/nonexistent/diskstats");
        missing.Scan();
        QVERIFY(!missing.GetDiskStats(all));
    }

    void mountsReader_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("taken");
        QTest::newRow("six fields") << "/dev/sdb1 /mnt/udisk1 vfat rw,relatime,utf8 0 0" << true;
        QTest::newRow("tabs and repeated blanks") << "proc\t/proc  proc rw 0   0\n" << true;
        // Exactly six fields make a record; one more or one fewer and the line is dropped whole.
        QTest::newRow("seven fields") << "/dev/sdb1 /mnt/udisk1 vfat rw 0 0 extra" << false;
        QTest::newRow("five fields") << "/dev/sdb1 /mnt/udisk1 vfat rw 0" << false;
        QTest::newRow("empty") << "" << false;
    }
    void mountsReader()
    {
        QFETCH(QString, line);
        QFETCH(bool, taken);
        SysMountInfo mounts;
        // Feeds one line straight to the parser, so no file is involved.
        mounts.Handler(line);
        QList<SysMountInfo::MountsInfo> list;
        QCOMPARE(mounts.GetMountInfos(list), taken);
        if (taken) {
            QCOMPARE(list.size(), 1);
            // Also shows that fields don't shift: in the row with tabs and repeated blanks, an
            // empty field counted by mistake would put something else here.
            QVERIFY(list[0].options.startsWith("rw"));
        }
    }

    void mountPointWithEscapedBlank()
    {
        QTemporaryDir dir;
        // The doubled backslash writes \040 into the file, the octal escape by which the kernel's
        // table keeps a blank from splitting a field.
        app_test::writeFile(dir.filePath("mounts"), "/dev/sdd1 /media/usb\\040stick vfat rw 0 0\n");
        SysMountInfo mounts(dir.filePath("mounts"));
        mounts.Scan();
        QVERIFY(mounts.isMountPoint("/media/usb stick"));
        // A closing slash makes no difference, while a mere prefix such as /media/usb below must
        // not match.
        QVERIFY(mounts.isMountPoint("/media/usb stick/"));
        QVERIFY(!mounts.isMountPoint("/media/usb"));
    }

    // sdb2 first, then sdb1; the whole disk fails to mount, keeps no number and loses the
    // folder it was given (an empty one: rmdir).
    void firstScanMountsPartitionsFirst()
    {
        Host host;
        // The blank after sdb limits the failure to the whole disk; both partitions mount.
        RecordingRunner runner(failWhen("/dev/sdb "));
        UDiskQThread service(runner, host.paths);
        QSignalSpy spy(&service, &UDiskQThread::UDiskStatusChange);
        service.ScanUDisk();

        QStringList expected = mountCommands(host, "sdb2", 1) + mountCommands(host, "sdb1", 2) +
                               mountCommands(host, "sdb", 3);
        // Folder 3 was created before the mount was tried, so it has to be removed again.
        expected << "sudo rmdir " + host.mnt("udisk3");
        QCOMPARE(runner.lines(), expected);
        QCOMPARE(changes(spy), (QList<QPair<int, QString>>{{0, host.mnt("udisk1")}, {0, host.mnt("udisk2")}}));
        QCOMPARE(service.mountPaths(), (QStringList{host.mnt("udisk1"), host.mnt("udisk2")}));

        service.ScanUDisk();
        // A second scan of the same table adds no command: mounted partitions aren't mounted
        // twice, and the failed disk isn't tried again.
        QCOMPARE(runner.lines().size(), expected.size());

        // Takes number 3, which shows that the failed mount of sdb gave its number back.
        QVERIFY(service.MountUDisk("sdc1"));
        QCOMPARE(runner.lines().last(), mountCommands(host, "sdc1", 3).last());
    }

    void missingDiskTableMountsNothing()
    {
        Host host;
        host.paths.diskStats = host.root.filePath("no-diskstats");
        RecordingRunner runner;
        UDiskQThread service(runner, host.paths);
        service.ScanUDisk();
        // Not even a folder is prepared. The Host's folders are empty, so there is nothing stale
        // to clear either.
        QVERIFY(runner.commands().isEmpty());
    }

    // Folders are not reused while a disk stays mounted; the last unmount resets the numbers.
    void numbering()
    {
        Host host;
        RecordingRunner runner;
        UDiskQThread service(runner, host.paths);
        QSignalSpy spy(&service, &UDiskQThread::UDiskStatusChange);
        QVERIFY(service.MountUDisk("sdb1"));
        QVERIFY(service.MountUDisk("sdc1"));
        // Remembers where the list stands, so mid(before) holds only the commands of the unmount.
        const int before = runner.commands().size();
        QVERIFY(service.UnmountUDisk("sdb1"));
        QCOMPARE(runner.lines().mid(before),
                 (QStringList{"sudo umount " + host.mnt("udisk1"), "sudo rmdir " + host.mnt("udisk1")}));
        QCOMPARE(changes(spy).last(), qMakePair(1, host.mnt("udisk1")));
        QCOMPARE(service.mountPaths(), QStringList{host.mnt("udisk2")});

        // Number 1 is free again, but sdc1 is still mounted on 2, so counting goes on to 3.
        QVERIFY(service.MountUDisk("sdd1"));
        QCOMPARE(changes(spy).last(), qMakePair(0, host.mnt("udisk3")));
        QVERIFY(service.UnmountUDisk("sdc1"));
        QVERIFY(service.UnmountUDisk("sdd1"));
        // With sdc1 and sdd1 gone nothing is mounted, and counting starts again at 1.
        QVERIFY(service.MountUDisk("sde1"));
        QCOMPARE(changes(spy).last(), qMakePair(0, host.mnt("udisk1")));
    }

    // A busy disk: nothing is removed, no signal, and it stays recorded for a later try.
    void failedUnmountRemovesNothing()
    {
        Host host;
        bool busy = true;
        // Captures `busy` by reference, so clearing it later changes the answers of the same
        // runner. The variable must outlive the runner and is therefore declared first.
        RecordingRunner runner([&busy](const QStringList& command, QByteArray*) {
            // contains() on the list compares whole arguments, so only the umount command fails.
            return busy && command.contains("umount") ? 32 : 0;
        });
        UDiskQThread service(runner, host.paths);
        QVERIFY(service.MountUDisk("sdb1"));
        // Created after the mount, so its signal isn't counted and 0 below speaks for the failed
        // unmount alone.
        QSignalSpy spy(&service, &UDiskQThread::UDiskStatusChange);
        const int before = runner.commands().size();

        QVERIFY(!service.UnmountUDisk("sdb1"));
        QCOMPARE(runner.lines().mid(before), QStringList{"sudo umount " + host.mnt("udisk1")});
        QCOMPARE(spy.count(), 0);
        QCOMPARE(service.mountPaths(), QStringList{host.mnt("udisk1")});

        busy = false;
        // Works without a new mount, because the failed try left the device and its folder on
        // record.
        QVERIFY(service.UnmountUDisk("sdb1"));
        QCOMPARE(spy.count(), 1);
    }

    // A device the service never mounted has no folder to unmount: the call returns false and
    // neither runs a command nor sends a signal.
    void unmountOfUnknownDevice()
    {
        Host host;
        RecordingRunner runner;
        UDiskQThread service(runner, host.paths);
        QSignalSpy spy(&service, &UDiskQThread::UDiskStatusChange);
        QVERIFY(!service.UnmountUDisk("sdb1"));
        QVERIFY(runner.commands().isEmpty());
        QCOMPARE(spy.count(), 0);
    }

    // Stale folders of an earlier run: a mounted one is unmounted first and kept when that
    // fails; removal is rmdir, which takes nothing but an empty folder.
    void staleFolders()
    {
        Host host;
        const QString media = host.paths.media;
        // Marks three folders as mounted. The blank in the last is escaped as the table requires,
        // while the folder on disk has a real one.
        const QString mounts = "/dev/sdc1 " + host.mnt("udisk3") + " vfat rw 0 0\n"
                               "/dev/sdd1 " + media + "sdd1 vfat rw 0 0\n"
                               "/dev/sde1 " + QString(media + "usb stick").replace(" ", "\\040") + " vfat rw 0 0\n";
        app_test::writeFile(host.paths.mounts, mounts.toUtf8());
        // udisk1 exists but isn't mounted, so it needs only rmdir. "other" doesn't fit the naming
        // and must stay untouched.
        for (const QString& folder : {host.mnt("udisk1"), host.mnt("udisk3"), host.mnt("other"),
                                      media + "sdd1", media + "usb stick"})
            QDir().mkpath(folder);
        // A plain file and a link whose names begin like device folders; neither may show up in
        // the commands.
        app_test::writeFile(media + "sdfile", "not a folder");
        QVERIFY(QFile::link(host.root.path(), media + "usblink"));
        host.paths.diskStats = host.root.filePath("diskstats");
        // An empty disk table leaves the scan nothing to mount, so the commands below come from
        // the clearing alone.
        app_test::writeFile(host.paths.diskStats, "");

        // With its unmount failing, sdd1 must get no rmdir.
        RecordingRunner runner(failWhen("umount " + media + "sdd1"));
        UDiskQThread service(runner, host.paths);
        service.ScanUDisk();
        QCOMPARE(runner.lines(), (QStringList{
                                     "sudo rmdir " + host.mnt("udisk1"),
                                     "sudo umount " + host.mnt("udisk3"),
                                     "sudo rmdir " + host.mnt("udisk3"),
                                     "sudo umount " + media + "sdd1",
                                     "sudo umount " + media + "usb stick",
                                     "sudo rmdir " + media + "usb stick",
                                 }));
        // The blank stays inside one argument.
        QCOMPARE(runner.commands()[4], (QStringList{"sudo", "umount", media + "usb stick"}));
    }

    void deviceNamesThatCannotReachACommand_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("command separator") << "sdb1;reboot";
        QTest::newRow("substitution") << "$(reboot)";
        QTest::newRow("blank") << "sdb1 /etc";
        // Appended to /dev/, this would name something outside that folder.
        QTest::newRow("parent folder") << "../sda";
        QTest::newRow("path") << "sdb/sdb1";
        QTest::newRow("empty") << "";
    }
    void deviceNamesThatCannotReachACommand()
    {
        QFETCH(QString, name);
        Host host;
        RecordingRunner runner;
        UDiskQThread service(runner, host.paths);
        // The name is checked before any work: even the chmod and mkdir that precede a mount don't
        // run.
        QVERIFY(!service.MountUDisk(name));
        QVERIFY(runner.commands().isEmpty());
    }

    void deviceNameFromKernelPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        // The path holds "usb1", colons and digits before the block folder, none of which may be
        // mistaken for the device name.
        const QString usb = "/devices/platform/soc/usb1/1-1/1-1:1.0/host0/target0:0:0/0:0:0:0/block/";
        // The name is the last part below the block folder, sdb1 and not its parent sdb.
        QTest::newRow("partition") << usb + "sdb/sdb1" << "sdb1";
        QTest::newRow("two-digit partition") << usb + "sdb/sdb12" << "sdb12";
        QTest::newRow("whole disk") << usb + "sdb" << "sdb";
        QTest::newRow("other block device") << "/devices/virtual/block/loop0" << "loop0";
        // Without a block folder the device isn't a disk, and the result is empty, a name that
        // MountUDisk refuses.
        QTest::newRow("no block folder") << "/devices/virtual/input/mouse0" << "";
    }
    void deviceNameFromKernelPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        RecordingRunner runner;
        // The default paths will do, since only a string is taken apart and no table is scanned.
        UDiskQThread service(runner, UDiskQThread::SystemPaths());
        QCOMPARE(service.GetDevName(path), name);
    }

    void oneServicePerProcess()
    {
        QVERIFY(UDiskQThread::instance() != nullptr);
        // Calls instance() twice; a new object for each call would give two different pointers.
        QCOMPARE(UDiskQThread::instance(), UDiskQThread::instance());
        QCOMPARE(UDiskQThread::instance()->init_hotplug_sock(), -1);
    }
};

APP_TEST_MAIN(UDiskTest)
#include "udiskTest.moc"
