// Host services: the serial device list from a fixture device folder, and the services that
// do nothing answering as their callers expect.
#include "appTestMain.h"

#include "foundation/HardInterface.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Tests of HardInterface that need no real hardware: the port scan gets a temporary folder in
// place of the device folder, and the network calls are checked by their return values and by
// arguments left as they were.
class HostServicesTest : public QObject {
    Q_OBJECT
private slots:
    void serialPorts()
    {
        QTemporaryDir dev;
        for (const char* name : {"ttyS0", "ttyUSB0", "TTYAMA1", "tty", "tt", "sda1", "null", "Tty1"}) {
            QFile file(dev.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // A folder with a matching name is expected in the result as well, so the scan does not
        // tell devices from folders.
        QDir(dev.path()).mkdir("ttyfolder");
        // Both lists start with old entries, of different lengths, to show that the scan replaces
        // their contents: afterwards each must be exactly as long as the returned count.
        QVector<QString> prefixes{"old"};
        QVector<QString> names{"old", "older"};
        const int count = HardInterface::GetSystemPorts(prefixes, names, dev.path());
        QCOMPARE(count, names.size());
        QCOMPARE(prefixes.size(), names.size());
        // The two lists run in parallel, a prefix and its name at the same index. Keying by name
        // leaves the order of the scan out of the comparison.
        QMap<QString, QString> found;
        for (int i = 0; i < count; ++i)
            found.insert(names[i], prefixes[i]);
        // Case of the prefix kept; two-letter names skipped; "tty" itself is three letters.
        const QMap<QString, QString> expected{{"ttyS0", "tty"}, {"ttyUSB0", "tty"}, {"TTYAMA1", "TTY"},
                                              {"tty", "tty"}, {"Tty1", "Tty"}, {"ttyfolder", "tty"}};
        QCOMPARE(found, expected);
    }

    void unreadableFolderGivesNothing()
    {
        QVector<QString> prefixes{"old"};
        QVector<QString> names{"old"};
        // A folder that does not exist gives a count of 0 and still empties both lists, so a
        // caller cannot mistake old entries for ports.
        QCOMPARE(HardInterface::GetSystemPorts(prefixes, names, "/nonexistent/dev"), 0);
        QVERIFY(prefixes.isEmpty());
        QVERIFY(names.isEmpty());
    }

    void servicesThatDoNothing()
    {
        // The addresses are filled in beforehand so that any write by GetHostInfo would show: a
        // return of 0 here goes with untouched arguments.
        QString ip = "192.168.1.10", mask = "255.255.255.0", gateway = "192.168.1.1";
        QCOMPARE(HardInterface::GetHostInfo(ip, mask, gateway), 0);
        QCOMPARE(ip, QString("192.168.1.10"));
        QCOMPARE(mask, QString("255.255.255.0"));
        QCOMPARE(gateway, QString("192.168.1.1"));
        QCOMPARE(HardInterface::SetHostInfo("10.0.0.2", "255.0.0.0", "10.0.0.1", true), 0);
        QCOMPARE(HardInterface::SetHostDHCP(true, true), 0);
        // Still false although SetHostDHCP was just called with true, as the setter changes
        // nothing that this query reports.
        QVERIFY(!HardInterface::IsHostDHCP());
        const QDateTime before = QDateTime::currentDateTime();
        HardInterface::setDateTime(0);
        QVERIFY(QDateTime::currentDateTime().toSecsSinceEpoch() - before.toSecsSinceEpoch() < 60);
    }
};

APP_TEST_MAIN(HostServicesTest)
#include "hostServicesTest.moc"
