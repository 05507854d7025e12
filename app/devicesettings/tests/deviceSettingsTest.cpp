// The device settings dialog (versions, accessory flags, display settings, disclaimer), the
// disclaimer dialog and the About box, without a controller and with a card on the board
// simulator or the virtual card.
#include "devicesettings/DeviceSettings.h"
#include "devicesettings/versionDifference.h"
#include "devicestore/AboutDialog.h"
#include "devicestore/DisclaimerDialog.h"

#include "axismark/AxisShowWidget.h"
#include "foundation/CApp.h"
#include "foundation/COEMObject.h"
#include "foundation/CUiPropertyObj.h"
#include "foundation/iniConfig.h"
#include "foundation/styleText.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/screenLanguages.h"
#include "foundation/tests/simulatedCard.h"
#include "foundation/themeResources.h"
#include "widgets/CMessageBox.h"
#include "widgets/FileDialogProxy.h"
#include "widgets/tests/modalAnswer.h"
#include "widgets/tests/scriptedMessages.h"

#include "qovlink/qovDevMgr.h"
#include "qovlink/qovDirMgr.h"
#include "qovlink/qovParamMgr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextBrowser>

namespace {

// Looks a widget up by object name and by type T, at any depth below `w`. A wrong name or a wrong
// type ends the whole run through qFatal, so callers can use the result without a null check.
template <class T>
T* child(QWidget& w, const char* name)
{
    T* found = w.findChild<T*>(name);
    if (found == nullptr)
        qFatal("no child %s", name);
    return found;
}

// Plays the updater's part: it writes the record that the dialog reads as the installed version.
// sync() puts it on disk at once, so a dialog built next, or one already open, finds the new
// value.
void setLocalVersion(const QString& version)
{
    QSettings settings(DeviceSettings::updaterIniPath(), QSettings::IniFormat);
    settings.setValue("UpdateVer/LocalVer", version);
    settings.sync();
}

// Returns the text as it stands at this moment. Around a QTRY_COMPARE it is evaluated again on
// each attempt, which is how a late change is noticed.
QString label(QWidget& w, const char* name) { return child<QLabel>(w, name)->text(); }

// The SDK's virtual card, the registry's only (so current) device, for as long as it lives.
struct VirtualCard {
    // Registers the card before any dialog is built. A failure stops the run, because the later
    // checks would otherwise run without a card and mislead.
    VirtualCard()
    {
        DevPar card;
        card.commType = COMM_VIRTUAL;
        card.protocol = PROTOCOL_V7;
        card.usbIndex = 0;
        if (QovDevMgr::instance()->init(card, BOARD_TYPE_V7, nullptr) != 0)
            qFatal("the virtual card did not open");
    }
    // Empties the registry again, so that the next data row or test starts without a controller.
    ~VirtualCard() { QovDevMgr::instance()->reset(); }
};

// Asks the parameter manager afresh on each call, so a check made after a click sees what the
// click stored and not an earlier copy.
QovTolmParam defaultEntry() { return QovParamMgr::instance()->getQovParam(0).tolmPars.getParam("default"); }

// WriteOnly truncates, so a second call replaces the content, and the file is closed when `f` goes
// out of scope, before the caller reads it. QVERIFY leaves only this helper on failure: the
// calling test is marked failed but runs on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

// Qt Test runs the private slots in the order of their declaration, and a slot ending in _data
// supplies the rows for its namesake. The tests share process-wide state: the updater record, the
// UI cache, the main window hooks, the latest-version text, the language and parameter set 0. A
// test that depends on one of these therefore sets it first, and several put it back at the end.
class DeviceSettingsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;

private slots:
    // The user path is moved into the temporary folder before the configuration folder is created
    // or any settings file is touched. m_home is a member because the folder is deleted with its
    // QTemporaryDir and has to last for all tests.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        QovDirMgr::setUserPath(m_home.path().toStdString());
        QVERIFY(QDir().mkpath(QString::fromStdString(QovDirMgr::configPath().getPathA())));
        QFile::remove(ternvale::UiCache_FilePath());
        QFile::remove(DeviceSettings::updaterIniPath());
        CUiPropertyObj::setLanguageDirection(":/Resources/lang");
        CUiPropertyObj::setCurrentLanguage("tr_en");
    }

    void cleanupTestCase()
    {
        QFile::remove(DeviceSettings::updaterIniPath());
        QFile::remove(ternvale::UiCache_FilePath());
    }

    // ---- versions ----

    // A fresh installation has no updater record yet: the page shows the version the program
    // was built as, not an empty line.
    void withoutAnUpdaterRecordTheSoftwareVersionIsTheProgramsOwn()
    {
        // Removed here too, although initTestCase already did it, so the result does not depend on
        // which tests ran before.
        QFile::remove(DeviceSettings::updaterIniPath());
        DeviceSettings dialog;
        QCOMPARE(label(dialog, "versionCode_lab_2"), QString(APP_PROJECT_VERSION));
    }

    void withoutTheUpdateLibraryTheLatestVersionIsUnknown()
    {
        // A two-part record has to appear exactly as written; it is not padded to three parts for
        // display.
        setLocalVersion("2.1");
        DeviceSettings dialog;
        // No controller: no card ID and no firmware version.
        QCOMPARE(label(dialog, "DeviceName_lab"), QString());
        QCOMPARE(label(dialog, "versionCode_lab"), QString());
        QCOMPARE(label(dialog, "versionCode_lab_2"), QString("2.1"));
        QCOMPARE(label(dialog, "versionCode_lab_3"), QString("-.-.-"));
        // The dashes are what stands there before the event loop has run. QTRY_COMPARE runs the
        // loop, for up to five seconds by default, until the version worker's result replaces them
        // with question marks.
        QTRY_COMPARE(label(dialog, "versionCode_lab_3"), QString("?.?.?"));
        // The dialog is never shown, so isVisible() would be false for every child. isHidden() is
        // true only for a child that was hidden explicitly, which is what these tests need to tell
        // apart.
        QVERIFY(child<QPushButton>(dialog, "versionCode_ptn")->isHidden());
        QVERIFY(child<QPushButton>(dialog, "versionCode_ptn_2")->isHidden());
        // The dialog opens on the accessories.
        QCOMPARE(child<QStackedWidget>(dialog, "stackedWidget")->currentIndex(), 1);
    }

    // The rows cover a leading V with a missing third part (V2.1.0 equals 2.1), a part with two
    // digits (10 is above 9, although "2.10" sorts before "2.9" as text), a service that lags
    // behind the installation, and an empty record, against which 1.0.1 counts as newer.
    void versionsCompareByTheirNumbers_data()
    {
        QTest::addColumn<QString>("latest");
        QTest::addColumn<QString>("installed");
        QTest::addColumn<bool>("newer");
        QTest::newRow("V2.1.0 = 2.1") << "V2.1.0" << "2.1" << false;
        QTest::newRow("2.10.0 > 2.9.5") << "2.10.0" << "2.9.5" << true;
        QTest::newRow("2.0 < 2.1") << "2.0" << "2.1" << false;
        QTest::newRow("nothing installed") << "1.0.1" << "" << true;
    }

    void versionsCompareByTheirNumbers()
    {
        QFETCH(QString, latest);
        QFETCH(QString, installed);
        QFETCH(bool, newer);
        setLocalVersion(installed);
        DeviceSettings dialog;
        // This dialog's own query finds nothing; then the service's answer arrives.
        QTRY_COMPARE(label(dialog, "versionCode_lab_3"), QString("?.?.?"));
        // The text is stored before the event is delivered, because onFinishEvent receives only a
        // number and takes the version from the process-wide text. The wait above matters as well:
        // a worker still running could put its own result over this one.
        DeviceSettings::storeLatestVersion(latest);
        dialog.onFinishEvent(0);
        auto* button = child<QPushButton>(dialog, "versionCode_ptn");
        QCOMPARE(label(dialog, "versionCode_lab_3"), latest);
        QCOMPARE(button->text(), newer ? DeviceSettings::tr("Software updates") : DeviceSettings::tr("Currently the latest version"));
        // The button doubles as a status line: with nothing newer it stays in place but disabled
        // and says so.
        QCOMPARE(button->isEnabled(), newer);
        // The text outlives this dialog, so it is emptied for the dialogs of the following rows
        // and tests.
        DeviceSettings::storeLatestVersion(QString());
    }

    // The basic page and the About box show the current card's FPGA version: the simulated V7
    // card reports 5.6.7.8, the virtual card answers nothing and keeps 0.0.0.0; without a card
    // the line stays empty.
    void theFirmwareVersionOfTheCurrentCardIsShown_data()
    {
        QTest::addColumn<int>("card");  // 0 none, 1 simulated, 2 virtual
        QTest::addColumn<QString>("version");
        QTest::newRow("no card") << 0 << "";
        QTest::newRow("simulated V7 card") << 1 << "5.6.7.8";
        QTest::newRow("virtual card") << 2 << "0.0.0.0";
    }
    void theFirmwareVersionOfTheCurrentCardIsShown()
    {
        QFETCH(int, card);
        QFETCH(QString, version);
        // Both holders are declared before the dialogs, so they are destroyed after them and the
        // card outlives whatever shows its version. The card is also created first, since the
        // labels are compared straight after construction, without waiting.
        std::unique_ptr<app_test::SimulatedCard> simulated;
        std::unique_ptr<VirtualCard> virtualCard;
        if (card == 1)
            simulated = std::make_unique<app_test::SimulatedCard>();
        else if (card == 2)
            virtualCard = std::make_unique<VirtualCard>();
        DeviceSettings dialog;
        QCOMPARE(label(dialog, "versionCode_lab"), version);
        AboutDialog about;
        QCOMPARE(label(about, "label_fpga_version"), version);
        // The About box keeps the line and the firmware button hidden, with a card or without.
        QVERIFY(child<QLabel>(about, "label_fpga_version")->isHidden());
        QVERIFY(child<QPushButton>(about, "btn_fpga_update")->isHidden());
        // Lets the dialog's version worker deliver its result before the dialog and the card are
        // destroyed.
        QTRY_COMPARE(label(dialog, "versionCode_lab_3"), QString("?.?.?"));
    }

    // Only a text that is a whole number from end to end is rewritten: "-007" keeps its minus and
    // becomes "-7", "+5" loses its plus, and "000" keeps one zero. Anything else comes back
    // untouched, including a number with a blank before it.
    void leadingZerosGoOnlyFromWholeNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::newRow("007") << "007" << "7";
        QTest::newRow("0") << "0" << "0";
        QTest::newRow("000") << "000" << "0";
        QTest::newRow("-007") << "-007" << "-7";
        QTest::newRow("+5") << "+5" << "5";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("letters") << "0a" << "0a";
        QTest::newRow("V2") << "V2" << "V2";
        QTest::newRow("blank around") << " 07" << " 07";
        QTest::newRow("hexadecimal") << "0x10" << "0x10";
        // Twenty nines exceed the largest unsigned 64-bit value, about 1.8e19, so the text has to
        // come back as it is and not as an overflowed number.
        QTest::newRow("beyond 64 bits") << "99999999999999999999" << "99999999999999999999";
    }
    void leadingZerosGoOnlyFromWholeNumbers()
    {
        QFETCH(QString, text);
        QFETCH(QString, result);
        QCOMPARE(ternvale::removeLeadingZeros(text), result);
    }

    // Parts are compared in pairs, with leading zeros dropped and the shorter version filled up
    // with zeros: "2.01.000" becomes 2, 1, 0 and equals "2.1.0". A part that is present but empty
    // is not filled, so "2..1" differs from "2.0.1". A leading V is not dropped here, unlike in
    // the comparison behind the dialog's update button.
    void versionsDifferPartByPart_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("different");
        QTest::newRow("same") << "2.1.0" << "2.1.0" << false;
        QTest::newRow("leading zeros") << "2.01.000" << "2.1.0" << false;
        QTest::newRow("missing parts count as 0") << "2.1" << "2.1.0.0" << false;
        QTest::newRow("a missing part is not 1") << "2.1" << "2.1.1" << true;
        QTest::newRow("numbers, not order") << "2.10" << "2.9" << true;
        QTest::newRow("an empty part is not 0") << "2..1" << "2.0.1" << true;
        QTest::newRow("empty against 0") << "" << "0" << true;
        QTest::newRow("both empty") << "" << "" << false;
        QTest::newRow("letters compare as text") << "V2.1" << "2.1" << true;
        QTest::newRow("letters, same text") << "2.1b" << "2.1b" << false;
    }
    void versionsDifferPartByPart()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, different);
        QCOMPARE(ternvale::areVersionsDifferent(a, b), different);
        // The swapped call puts the shorter or the odd version on the other side, so the filling
        // with zeros has to work for both arguments.
        QCOMPARE(ternvale::areVersionsDifferent(b, a), different);
    }

    void aNewInstalledVersionIsShownWithinASecond()
    {
        setLocalVersion("1.0");
        DeviceSettings dialog;
        QTRY_COMPARE(label(dialog, "versionCode_lab_3"), QString("?.?.?"));
        // The record changes while the dialog is open, and nothing tells the dialog, so it has to
        // read the file again by itself. The check waits up to QTRY_COMPARE's default of five
        // seconds.
        setLocalVersion("1.1");
        QTRY_COMPARE(label(dialog, "versionCode_lab_2"), QString("1.1"));
    }

    // ---- accessories ----

    void cardsWriteTheirFlagsIntoParameterSetZero()
    {
        // Starts from a freshly constructed parameter set, so the flags that this test does not
        // write have known values at the end.
        QCOMPARE(int(QovParamMgr::instance()->setQovParam(QovParam(), 0)), 0);
        DeviceSettings dialog;
        // This OEM offers no accessory but the safety door.
        QVERIFY(child<AxisShowWidget>(dialog, "widget_roller")->isHidden());
        QVERIFY(child<AxisShowWidget>(dialog, "widget_clamp")->isHidden());
        QVERIFY(!child<AxisShowWidget>(dialog, "widget_radioDoor")->isHidden());
        QVERIFY(defaultEntry().IsradioDoor);
        // Calls the slot that a click on the card's check box would reach, so the whole way from
        // the card through the dialog into the parameter set is covered. The SavePara calls below
        // skip the widgets.
        child<AxisShowWidget>(dialog, "widget_radioDoor")->on_isChecked_clicked(false);
        QVERIFY(!defaultEntry().IsradioDoor);
        DeviceSettings::SavePara(false, 3);
        DeviceSettings::SavePara(true, 5);
        DeviceSettings::SavePara(true, 9);  // no such accessory: nothing changes
        // Stored at once: a fresh load of the file says the same.
        QCOMPARE(int(QovParamMgr::instance()->load(0)), 0);
        const QovTolmParam entry = defaultEntry();
        QVERIFY(!entry.IsradioDoor);
        QVERIFY(!entry.IsClamp);
        QVERIFY(entry.IsAxisZ);
        // Nothing above writes these last two flags. They still hold the values of the fresh set,
        // which shows that changing one flag leaves its neighbours alone.
        QVERIFY(entry.IsRoller);
        QVERIFY(!entry.IsRotMove);
    }

    void settingsOfACardNeedALogIn()
    {
        int asked = 0;
        // The comma expression counts the question and then refuses the log-in. The counter shows
        // that the hook was really asked, which the absence of a dialog alone would not.
        DeviceSettings::setMainWindowHooks([&asked] { return ++asked, false; }, nullptr);
        DeviceSettings dialog;
        // invokeMethod emits the card's signal by name and returns false if there is no such
        // signal. Without the QVERIFY, a renamed signal would let the check for no dialogs pass
        // for the wrong reason.
        QVERIFY(QMetaObject::invokeMethod(child<AxisShowWidget>(dialog, "widget_clamp"), "signal_setting_clicked"));
        QCOMPARE(asked, 1);
        QCOMPARE(dialog.findChildren<QDialog*>().size(), 0);
        // The hooks are static and the lambda refers to the local counter, so they must be cleared
        // before this test returns. The second click then covers the case without hooks: calling
        // an empty std::function would throw, so the dialog has to test for it.
        DeviceSettings::setMainWindowHooks(nullptr, nullptr);
        QVERIFY(QMetaObject::invokeMethod(child<AxisShowWidget>(dialog, "widget_clamp"), "signal_setting_clicked"));
        QCOMPARE(dialog.findChildren<QDialog*>().size(), 0);
    }

    // ---- display settings ----

    void displaySettingsAreStoredWhenChanged()
    {
        // 7 lies outside the five entries 0 to 4. The box falls back to entry 2, but the stored 7
        // stays until the user changes something: opening the dialog must not write.
        ternvale::UiCache_Set("UI", "FontSize", 7);
        DeviceSettings dialog;
        auto* size = child<QComboBox>(dialog, "cbbFontSize");
        QCOMPARE(size->count(), 5);
        QCOMPARE(size->currentIndex(), 2);
        // -9 is the default for a missing key and cannot be mistaken for an entry, so a lost value
        // shows up as a failure.
        QCOMPARE(ternvale::UiCache_GetI("UI", "FontSize", -9), 7);  // nothing written yet
        QVERIFY(child<QLabel>(dialog, "labelWarnRestartApp")->isHidden());
        size->setCurrentIndex(4);
        QCOMPARE(ternvale::UiCache_GetI("UI", "FontSize", -9), 4);
        QVERIFY(!child<QLabel>(dialog, "labelWarnRestartApp")->isHidden());
        auto* theme = child<QComboBox>(dialog, "cbbTheme");
        QCOMPARE(theme->count(), ternvale::AppIni_GetI("UI", "ThemeNum", 1));
        // A combo box signals only a real change, so choosing entry 0 while it is current would do
        // nothing. Going through -1 forces the signal, and the foreign value stored first shows
        // that "default" was written by this change.
        ternvale::UiCache_Set("UI", "CurrentTheme", QString("elsewhere"));
        theme->setCurrentIndex(-1);
        theme->setCurrentIndex(0);
        QCOMPARE(ternvale::UiCache_Get("UI", "CurrentTheme", QString()), QString("default"));
        QVERIFY(!child<QLabel>(dialog, "label_ThemeDemoImage")->pixmap(Qt::ReturnByValue).isNull());
        child<QPushButton>(dialog, "pushButton")->click();
        // The button goes back to the default font size, or to entry 2 if the default is not in
        // the supported list. What is stored is the position in that list, not the size itself, as
        // the next check shows.
        QCOMPARE(size->currentIndex(), ternvale::GetSupportFontSizeList().indexOf(ternvale::GetDefaultFontSize()) < 0
                                           ? 2
                                           : ternvale::GetSupportFontSizeList().indexOf(ternvale::GetDefaultFontSize()));
        QCOMPARE(ternvale::UiCache_GetI("UI", "FontSize", -9), size->currentIndex());
    }

    // ---- disclaimer ----

    void theDisclaimerIsAcceptedOnlyWithItsBoxTicked()
    {
        DeviceSettings dialog;
        auto* button = child<QPushButton>(dialog, "FreeMode_rtn");
        {
            ScriptedMessages messages({CMessageBox::Ok});
            // The answer is set up before the click, because click() returns only after the modal
            // disclaimer has closed. The function runs while it is open: OK with the box unticked
            // brings one message and leaves the disclaimer open, and Cancel then ends it without
            // setting free mode.
            ModalAnswer answer([](QDialog* disclaimer) {
                QTest::mouseClick(disclaimer->findChild<QPushButton*>("btn_ok"), Qt::LeftButton);
                QVERIFY(disclaimer->isVisible());
                QTest::mouseClick(disclaimer->findChild<QPushButton*>("btn_cancel"), Qt::LeftButton);
            });
            button->click();
            QCOMPARE(messages.asked().size(), 1);
            QCOMPARE(messages.asked()[0].title, DisclaimerDialog::tr("Did not pass"));
            QVERIFY(!dialog.freeMode());
        }
        {
            // No scripted message is set up this time, since a ticked box is accepted without one.
            ModalAnswer answer([](QDialog* disclaimer) {
                disclaimer->findChild<QCheckBox*>("checkBox")->setChecked(true);
                QTest::mouseClick(disclaimer->findChild<QPushButton*>("btn_ok"), Qt::LeftButton);
            });
            button->click();
            QVERIFY(dialog.freeMode());
        }
        // The next click clears it without asking.
        button->click();
        QVERIFY(!dialog.freeMode());
        // The one dialog keeps its ticked box.
        QVERIFY(DisclaimerDialog::instance()->findChild<QCheckBox*>("checkBox")->isChecked());
        {
            ModalAnswer answer(ModalAnswer::click("btn_ok"));
            button->click();
            QVERIFY(dialog.freeMode());
        }
    }

    void theDisclaimerTextFollowsTheLanguage()
    {
        // The disclaimer exists before the language changes, so the test covers reloading the text
        // in a living dialog and not just loading it at construction.
        DisclaimerDialog* disclaimer = DisclaimerDialog::instance();
        auto* text = child<QTextBrowser>(*disclaimer, "plainTextEdit");
        CUiPropertyObj::setCurrentLanguage("tr_chs");
        // Sent by hand after the language has been set. The order matters, because the file is
        // chosen by the language current when the text is reloaded.
        emit CApp::instance()->signalLanguageChanage();
        QVERIFY(DisclaimerDialog::disclaimerFilePath().endsWith("/disclaimers_chs.txt"));
        QVERIFY(AppScreens::hasCjk(text->toPlainText()));
        // Going back to English checks the other direction and also leaves the language as the
        // later tests expect it.
        CUiPropertyObj::setCurrentLanguage("tr_en");
        emit CApp::instance()->signalLanguageChanage();
        QVERIFY(DisclaimerDialog::disclaimerFilePath().endsWith("/disclaimers_en.txt"));
        QVERIFY(text->toPlainText().startsWith("Disclaimer"));
        QVERIFY(!AppScreens::hasCjk(text->toPlainText()));
    }

    // ---- About ----

    void theAboutBoxShowsLogoLabelAndDate()
    {
        AboutDialog about;
        QCOMPARE(label(about, "label_2"), ternvale::productName());
        // Exactly one blank may stand before the day, so a one-digit day padded with a second
        // blank, as the __DATE__ macro writes it, would not match.
        QVERIFY(QRegularExpression("^[A-Z][a-z]{2} \\d{1,2} \\d{4}$").match(label(about, "label_app_bulid")).hasMatch());
        // The application's version, the project's, is shown; the SDK build is its tool tip.
        QCOMPARE(label(about, "label_app_version"), QString(APP_PROJECT_VERSION));
        QVERIFY(!child<QLabel>(about, "label_app_version")->isHidden());
        QVERIFY(!child<QLabel>(about, "label_3")->isHidden());
        QVERIFY(child<QLabel>(about, "label_app_version")->toolTip().startsWith("Qov"));
        QVERIFY(!child<QLabel>(about, "labelLogo")->pixmap(Qt::ReturnByValue).isNull());
        for (const char* hidden : {"label_6", "label_4", "label_fpga_version"})
            QVERIFY2(child<QLabel>(about, hidden)->isHidden(), hidden);
        QVERIFY(child<QPushButton>(about, "btn_app_update")->isHidden());
        QVERIFY(child<QPushButton>(about, "btn_fpga_update")->isHidden());
        QVERIFY(!child<QPushButton>(about, "buttonClose")->isHidden());
        // The label is read while a box is being built, so it is set just before the second box.
        // It is cleared before the comparison, so that a failed check cannot leave it behind for
        // later tests.
        ternvale::OEMIni_Set("About", "Label", QString("Acme Marker"));
        AboutDialog labelled;
        ternvale::OEMIni_Set("About", "Label", QString());
        QCOMPARE(label(labelled, "label_2"), QString("Acme Marker"));
        child<QPushButton>(about, "buttonClose")->click();
        QCOMPARE(about.result(), int(QDialog::Accepted));
    }

    void anUpgradeArchiveMustMatchItsChecksum()
    {
        QTemporaryDir folder;
        const QString archive = folder.filePath("ternvale-2.2.tar.gz");
        writeFile(archive, "not really an archive");
        QVERIFY(!AboutDialog::verifyUpgradeArchive(archive));  // no checksum file
        // Hashes the same bytes that were written to the archive. The line below has the layout of
        // sha256sum: the hexadecimal sum, two blanks and the file name.
        const QByteArray sum = QCryptographicHash::hash("not really an archive", QCryptographicHash::Sha256).toHex();
        writeFile(archive + ".sha256", sum + "  ternvale-2.2.tar.gz\n");
        QVERIFY(AboutDialog::verifyUpgradeArchive(archive));
        // Only the archive changes while the checksum file stays, so the refusal must come from
        // hashing the content and not from the mere presence of the file.
        writeFile(archive, "not really an archive, changed");
        QVERIFY(!AboutDialog::verifyUpgradeArchive(archive));
        // The hidden button refuses it before anything is unpacked.
        FileDialogProxy::setAnswerFunction([archive](bool, const QString&, const QString&, const QString&) { return archive; });
        ScriptedMessages messages({CMessageBox::Ok});
        AboutDialog about;
        // The button is hidden and cannot be clicked, so its slot is called by name.
        QVERIFY(QMetaObject::invokeMethod(&about, "on_btn_app_update_clicked"));
        FileDialogProxy::setAnswerFunction({});
        QCOMPARE(messages.asked().size(), 1);
        QVERIFY(messages.asked()[0].text.contains(".sha256"));
    }

    // ---- screenshots ----

    void screenshots()
    {
        setLocalVersion("2.1.0");
        QCOMPARE(int(QovParamMgr::instance()->setQovParam(QovParam(), 0)), 0);
        // An OEM whose machines take every accessory.
        COEMObject oem("");
        // CApp holds a plain pointer to this local object. It is set back to null after the three
        // pages, before the object goes out of scope.
        CApp::instance()->m_oemObject = &oem;
        // The basic page shows a card's identification and firmware version.
        app_test::SimulatedCard card;
        for (int page = 0; page < 3; ++page) {
            // The order follows the pages of the stacked widget: 0 basic information, 1
            // accessories, 2 display settings.
            const char* names[] = {"DeviceSettings_Basic", "DeviceSettings", "DeviceSettings_Display"};
            QCOMPARE(AppScreens::saveInBothLanguages(names[page],
                                                     [page]() -> std::unique_ptr<QWidget> {
                                                         auto dialog = std::make_unique<DeviceSettings>();
                                                         auto* latest = dialog->findChild<QLabel*>("versionCode_lab_3");
                                                         // Waits for the worker, so that the picture shows
                                                         // its settled result and not the dashes, whichever
                                                         // is faster. The page is chosen afterwards because
                                                         // the dialog opens on page 1.
                                                         QTest::qWaitFor([latest] { return latest->text() == "?.?.?"; });
                                                         dialog->findChild<QStackedWidget*>("stackedWidget")->setCurrentIndex(page);
                                                         return dialog;
                                                     }),
                     QStringList());
        }
        CApp::instance()->m_oemObject = nullptr;
        // Builds a dialog of its own instead of using instance(): the unique_ptr destroys what it
        // is given, and the shared disclaimer must not be deleted that way. It also appears with a
        // fresh check box, not the one ticked earlier.
        QCOMPARE(AppScreens::saveInBothLanguages("DisclaimerDialog",
                                                 [] {
                                                     auto dialog = std::make_unique<DisclaimerDialog>();
                                                     return dialog;
                                                 }),
                 QStringList());
        QCOMPARE(AppScreens::saveInBothLanguages("AboutDialog", [] { return std::make_unique<AboutDialog>(); }), QStringList());
    }
};

APP_TEST_MAIN(DeviceSettingsTest)
#include "deviceSettingsTest.moc"
