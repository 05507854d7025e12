// The keyboard, socket, database and serial-port pages, which the element dialog does not offer:
// defaults, clamping on present and fetch, and the hidden fields that pass through.
#include "foundation/CApp.h"
#include "pageChildren.h"
#include "textprops/VariantDatabaseWidget.h"
#include "textprops/VariantKeyboardWidget.h"
#include "textprops/VariantNetworkWidget.h"
#include "textprops/VariantSerialPortWidget.h"

#include "datafeed/datafeedMgr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using textprops_test::child;
using textprops_test::paramOf;

}  // namespace

// Most of these cases follow one path: changeParam puts a record into the page's element,
// present() fills the fields from it, fetch() reads the fields back, and paramOf gives the result.
// paramOf casts without a check, so the parameter type named there must be the one of that page's
// element.
class OtherPagesTest : public QObject {
    Q_OBJECT
private slots:
    // Neither present() nor fetch() is called, so these are the values the page shows right after
    // construction.
    void keyboardPageShowsThePromptAndTheRecordDefaults()
    {
        VariantKeyboardWidget page;
        QCOMPARE(int(page.getEntity()->type()), int(kDatafeedKeyboard));
        QCOMPARE(child<QLineEdit>(page, "edit_tip")->text(), QString("Please input string"));
        QVERIFY(!child<QGroupBox>(page, "check_fixedCharCount")->isChecked());
        QCOMPARE(child<QLineEdit>(page, "edit_fixedCharCount")->text(), QString("10"));
        QVERIFY(!child<QGroupBox>(page, "check_min")->isChecked());
        QCOMPARE(child<QLineEdit>(page, "edit_min")->text(), QString("0"));
        QCOMPARE(child<QLineEdit>(page, "edit_max")->text(), QString("9999"));
    }

    // One value lies below its range and one above: a character count of 0 becomes 1, and a
    // maximum of 500000000 becomes 99999999. The two flags must come through unchanged.
    void keyboardValuesOutsideTheRangesAreStoredClamped()
    {
        VariantKeyboardWidget page;
        KeyboardDataParam stored;
        stored.iTxtNum = 0;
        stored.bMaxValue = true;
        stored.ulMaxValue = 500000000;
        stored.enabelSplit = true;
        page.getEntity()->changeParam(stored);
        page.present();
        // Read before fetch(), so the field already shows the clamped 1 while presenting.
        QCOMPARE(child<QLineEdit>(page, "edit_fixedCharCount")->text(), QString("1"));
        page.fetch();
        const auto& got = paramOf<KeyboardDataParam>(page);
        QCOMPARE(got.iTxtNum, uint32_t(1));
        QCOMPARE(got.ulMaxValue, uint64_t(99999999));
        QVERIFY(got.bMaxValue);
        QVERIFY(got.enabelSplit);
    }

    // A port of 0 becomes 1, while the address comes back as it was stored.
    void socketPageDefaultsClampingAndTheHiddenFlag()
    {
        VariantNetworkWidget page;
        QCOMPARE(child<QLineEdit>(page, "edit_serverPort")->text(), QString("9999"));
        QCOMPARE(child<QLineEdit>(page, "edit_timeout")->text(), QString("5000"));
        QCOMPARE(child<QLineEdit>(page, "edit_cmd")->text(), QString("TCP:give me string"));
        // isHidden() is asked instead of isVisible() because the page itself is never shown, and
        // then isVisible() would be false for its other widgets too. The hidden box must still
        // carry the stored true through to the end of the case.
        QVERIFY(child<QCheckBox>(page, "check_persistentConnection")->isHidden());
        SocketDataParam stored;
        stored.port = 0;
        stored.ip = "10.1.2.3";
        stored.persistentConnection = true;
        page.getEntity()->changeParam(stored);
        page.present();
        page.fetch();
        const auto& got = paramOf<SocketDataParam>(page);
        QCOMPARE(got.port, uint16_t(1));
        QCOMPARE(got.ip, std::string("10.1.2.3"));
        QVERIFY(got.persistentConnection);
    }

    // With no element behind the page, present() and fetch() have nothing to work on; the check is
    // that both return normally.
    void databasePageHasNoElement()
    {
        VariantDatabaseWidget page;
        QVERIFY(page.getEntity() == nullptr);
        page.present();
        page.fetch();
    }

    // A temporary folder takes the place of the device folder, so the result does not depend on
    // the machine. Of the four names, ttyUSB0 and ttyS1 are listed, while "null" and the too short
    // "tt" are not.
    void serialPageListsTheDevicesOfItsFolder()
    {
        QTemporaryDir dev;
        // Opening for writing creates an empty file, and the temporary QFile closes it at the end
        // of the statement.
        for (const char* name : {"ttyUSB0", "null", "ttyS1", "tt"})
            QFile(dev.path() + "/" + name).open(QIODevice::WriteOnly);
        VariantSerialPortWidget page(nullptr, dev.path());
        auto* ports = child<QComboBox>(page, "combo_port");
        QCOMPARE(ports->count(), 2);
        QVERIFY(ports->findText("ttyUSB0 tty") >= 0);
        QVERIFY(ports->findText("ttyS1 tty") >= 0);
        // The order of the devices is not assumed: whichever comes first is the one selected, and
        // its item data is what fetch() must store later.
        const QString first = ports->itemData(0).toString();
        QCOMPARE(child<QComboBox>(page, "combo_baud")->currentText(), QString("9600"));
        QCOMPARE(child<QComboBox>(page, "combo_databit")->currentText(), QString("8"));
        QCOMPARE(child<QComboBox>(page, "combo_stopbit")->currentText(), QString("1"));
        QCOMPARE(child<QComboBox>(page, "combo_parity")->currentText(), QString("Parity none"));
        QCOMPARE(child<QLineEdit>(page, "edit_cmd")->text(), QString("COM:give me string"));

        SerialDataParam stored;
        stored.port = "ttyACM9";  // not listed: the device selected before stays
        stored.baud = 250000;     // not listed either
        stored.flowCtl = 1;
        page.getEntity()->changeParam(stored);
        page.present();
        auto* stop = child<QComboBox>(page, "combo_stopbit");
        // Chosen after present(), which would otherwise set the list from the record again. "1.5"
        // is stored as the value 3, not as a number of bits.
        stop->setCurrentIndex(stop->findText("1.5"));
        page.fetch();
        const auto& got = paramOf<SerialDataParam>(page);
        QCOMPARE(QString::fromStdString(got.port), first);
        QCOMPARE(got.baud, uint32_t(9600));
        QCOMPARE(int(got.stopBit), 3);
        // The value set in the record before present() comes back unchanged.
        QCOMPARE(int(got.flowCtl), 1);
    }

    // An empty device list has no current item, so fetch() must store an empty port.
    void serialPageWithoutDevicesStoresNoPort()
    {
        QTemporaryDir dev;
        VariantSerialPortWidget page(nullptr, dev.path());
        QCOMPARE(child<QComboBox>(page, "combo_port")->count(), 0);
        page.fetch();
        QVERIFY(paramOf<SerialDataParam>(page).port.empty());
    }
};

// This program has its own main because the environment has to be changed before the application
// object is created.
int main(int argc, char** argv)
{
    // The keyboard page asks the SDK for its source; the SDK's per-user folders live in a
    // temporary home.
    static QTemporaryDir home;
    // Each variable gets its own path under the temporary home, for example <home>/HOME for HOME.
    for (const char* var : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
        qputenv(var, home.path().toUtf8() + "/" + var);
    // Qt's application classes keep a reference to the argument count, so it is static and
    // separate from the argc given to qExec. The application object is left alive until the
    // process ends and so outlives the test object.
    static int appArgc = argc;
    new CApp(appArgc, argv);
    OtherPagesTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "otherPagesTest.moc"
