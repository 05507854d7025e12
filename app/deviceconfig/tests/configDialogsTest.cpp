// The dialogs that host the controller parameter pages: which tabs a light source gets, the
// order in which pages write into the record (the page looked at last wins), what OK stores in
// the parameter sets, their files and the controller's memory, what Cancel leaves alone, and
// the configuration rights.
#include "deviceconfig/ConfigFieldDialog.h"
#include "deviceconfig/ConfigOtherDialog.h"
#include "deviceconfig/ConfigParamDlg.h"
#include "deviceconfig/ConfigPortDialog.h"
#include "deviceconfig/ConfigRedLightDialog.h"

#include "foundation/CUiPropertyObj.h"
#include "foundation/UiParamMgr.h"
#include "foundation/passwordHash.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/rightsLists.h"
#include "foundation/tests/screenLanguages.h"
#include "foundation/tests/simulatedCard.h"
#include "widgets/CComboBox.h"
#include "widgets/CMessageBox.h"

#include "qovlink/qovDirMgr.h"
#include "qovlink/qovParamMgr.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

// Reads from the process-wide manager and returns by value, so each call gives the stored state at
// that moment. Call it after OK, not before.
QovTolmParam defaultOf(int set) { return QovParamMgr::instance()->getQovParam(set).tolmPars.getParam("default"); }

// A file that cannot be opened gives an empty array, so a file missing both before and after a
// click still compares as unchanged.
QByteArray fileBytes(const char* name)
{
    QFile file(QString::fromStdString(QovDirMgr::configPath().join(name).getPathA()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// findChild matches the object name and gives null when nothing fits, so these names must stay in
// step with the dialogs. setText emits textChanged but not textEdited.
void type(QWidget& dialog, const char* edit, const QString& text) { dialog.findChild<QLineEdit*>(edit)->setText(text); }
// click() emits its signal before it returns, so result() can be checked on the next line without
// running the dialog's event loop. On a disabled button it does nothing.
void clickOk(QWidget& dialog) { dialog.findChild<QPushButton*>("btnOK")->click(); }

}  // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data feeds
// rows to its namesake. The dialogs work on process-wide managers, so state outlives a single test
// unless init() resets it.
class ConfigDialogsTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    // Texts of the message boxes raised since init() last ran; the tests use it to tell a silent
    // OK from a refused one.
    QStringList m_boxes;

private slots:
    void initTestCase()
    {
        QovDirMgr::setUserPath(m_home.path().toStdString());
        // QFile does not create missing directories, so the configuration path has to exist before
        // a dialog saves into it.
        QVERIFY(QDir().mkpath(QString::fromStdString(QovDirMgr::configPath().getPathA())));
        ternvale::setPasswordHashIterations(1000);
        // Each box is answered at once with 8 and its text is kept, so no test waits for a person.
        CMessageBox::setAnswerFunction([this](const QString& text, const QString&, int) {
            m_boxes << text;
            return 8;
        });
    }
    // Runs before each test and also before each data row. Both sets go back to default-built
    // parameters, so values stored by one test do not reach the next.
    void init()
    {
        m_boxes.clear();
        CUiPropertyObj::userUnLogin();
        CUiPropertyObj::initUserStore();
        QovParamMgr::instance()->setQovParam(QovParam(), 0);
        QovParamMgr::instance()->setQovParam(QovParam(), 1);
    }

    void tabsAndTitlePerLightSource_data()
    {
        QTest::addColumn<int>("light");
        QTest::addColumn<int>("tabs");
        QTest::addColumn<QString>("title");
        QTest::newRow("red") << 0 << 5 << "Config Param[Red light source]";
        QTest::newRow("blue") << 1 << 2 << "Config Param[Blue light source]";
    }
    void tabsAndTitlePerLightSource()
    {
        QFETCH(int, light);
        QFETCH(int, tabs);
        QFETCH(QString, title);
        QovTolmParam record;
        record.redParam.outlineType = 1;
        ConfigParamDlg dialog;
        dialog.setParam(record, light);
        QCOMPARE(dialog.findChild<QTabWidget*>("tabWParCfg")->count(), tabs);
        QCOMPARE(dialog.windowTitle(), title);
        // The blue source keeps its own outline: the red page was never given its record.
        QCOMPARE(dialog.getParam().redParam.outlineType, 1);
    }

    // The laser page and the port page both write the laser alarm check; the page the operator
    // looked at last wins, tab 0 when that is the first.
    void thePageLookedAtLastWins_data()
    {
        // Index passed to fetch(), followed by the value expected in pinState[0] afterwards.
        QTest::addColumn<int>("shownTab");
        QTest::addColumn<int>("pinStored");
        // The same tick on the port page ends as 1 when tab 2 is fetched, but as -1 when tab 0 is.
        QTest::newRow("port tab shown") << 2 << 1;
        QTest::newRow("area tab shown") << 0 << -1;
    }
    void thePageLookedAtLastWins()
    {
        QFETCH(int, shownTab);
        QFETCH(int, pinStored);
        QovTolmParam record;
        ConfigParamDlg dialog;
        dialog.setParam(record, 0);
        dialog.findChild<QGroupBox*>("gb_Laser16InPut")->setChecked(true);  // on the port page
        {
            // Changing tabs normally fetches by itself. With the signal blocked, the explicit
            // fetch() below is the only one and its argument alone decides the write order.
            const QSignalBlocker blocker(dialog.findChild<QTabWidget*>("tabWParCfg"));
            dialog.findChild<QTabWidget*>("tabWParCfg")->setCurrentIndex(shownTab);
        }
        dialog.fetch(shownTab);
        QCOMPARE(int(dialog.getParam().laserParam.checkPar.pinState[0]), pinStored);
    }

    void platformAddressOnlyOnConfirm()
    {
        // init() does not reset this setting, so the starting address is read here rather than
        // assumed.
        const std::string before = UiParamMgr::instance()->get().serverUrl;
        QovTolmParam record;
        {
            ConfigParamDlg dialog;
            dialog.setParam(record, 0);
            type(dialog, "lineEdit_server", "https://changed.example/");
            // Two tab changes make the dialog fetch with the new address already typed; the shared
            // setting must still be the old one.
            dialog.findChild<QTabWidget*>("tabWParCfg")->setCurrentIndex(4);
            dialog.findChild<QTabWidget*>("tabWParCfg")->setCurrentIndex(1);  // tab changes fetch
            QCOMPARE(UiParamMgr::instance()->get().serverUrl, before);
            dialog.findChild<QPushButton*>("btnCancel")->click();
        }
        QCOMPARE(UiParamMgr::instance()->get().serverUrl, before);
        ConfigParamDlg dialog;
        dialog.setParam(record, 0);
        type(dialog, "lineEdit_server", "https://changed.example/");
        clickOk(dialog);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(UiParamMgr::instance()->get().serverUrl, std::string("https://changed.example/"));
    }

    // OK stores both sets and their files; without a controller it still closes, silently.
    void fieldDialogStoresBothSets()
    {
        const QByteArray red = fileBytes(QovParamMgr::kSet0File), blue = fileBytes(QovParamMgr::kSet1File);
        {
            ConfigFieldDialog dialog;
            // Searching from the tab page rather than the dialog limits the match to the edits of
            // that light source.
            dialog.findChild<QWidget*>("tab_red")->findChild<QLineEdit*>("leOffsetX")->setText("1.5");
            dialog.findChild<QPushButton*>("btnCancel")->click();
        }
        QCOMPARE(fileBytes(QovParamMgr::kSet0File), red);
        QCOMPARE(fileBytes(QovParamMgr::kSet1File), blue);
        ConfigFieldDialog dialog;
        // The sets get different axes and values, 1.5 for x in set 0 and -2.25 for y in set 1, so
        // mixing up the sets would fail the checks below.
        dialog.findChild<QWidget*>("tab_red")->findChild<QLineEdit*>("leOffsetX")->setText("1.5");
        dialog.findChild<QWidget*>("tab_blue")->findChild<QLineEdit*>("leOffsetY")->setText("-2.25");
        clickOk(dialog);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(m_boxes.isEmpty());
        QCOMPARE(defaultOf(0).galvoParam.offset.x, 1.5);
        QCOMPARE(defaultOf(1).galvoParam.offset.y, -2.25);
        // A fresh manager has not seen the dialog's values, so the -2.25 it returns after load(1)
        // must come from the file.
        QovParamMgr fromFiles;
        QCOMPARE(fromFiles.load(1), SdkError(0));
        QCOMPARE(fromFiles.getQovParam(1).tolmPars.getParam("default").galvoParam.offset.y, -2.25);
    }

    // The port dialog writes the controller's memory on OK; the other-values dialog only the file.
    void whichDialogsWriteTheController()
    {
        app_test::SimulatedCard card;
        // auto drops any reference, so this is a snapshot that later writes to the card do not
        // change.
        const auto before = card.card().eeprom();
        {
            ConfigOtherDialog other;
            type(other, "leStartMarkDelay", "25");
            clickOk(other);
        }
        // Shows that OK did store the 25, so the unchanged memory below is not just the result of
        // a click that did nothing.
        QCOMPARE(defaultOf(0).tolmExtParam.markCtrlPara.startMarkDelayTime, 25);
        QVERIFY(card.card().eeprom() == before);
        ConfigPortDialog port;
        // Nothing is typed here: OK alone is enough to change the controller's memory.
        clickOk(port);
        QVERIFY(card.card().eeprom() != before);
    }

    void noRightNoChange()
    {
        // The right is removed before the dialog is built, because the enabled state is checked
        // straight after construction.
        QCOMPARE(CUiPropertyObj::setUserPermission("Default", app_test::allBut(PermissionConfigIO)), 0);
        const QByteArray red = fileBytes(QovParamMgr::kSet0File);
        ConfigPortDialog dialog;
        QVERIFY(!dialog.findChild<QWidget*>("widget")->isEnabled());
        clickOk(dialog);
        QCOMPARE(m_boxes.size(), 1);
        // A dialog that was never closed also passes this check; it only rules out acceptance.
        QVERIFY(dialog.result() != int(QDialog::Accepted));
        QCOMPARE(fileBytes(QovParamMgr::kSet0File), red);
        ConfigRedLightDialog other;  // another right, still held
        QVERIFY(other.findChild<QWidget*>("widget")->isEnabled());
    }

    void screenshots()
    {
        QCOMPARE(AppScreens::saveInBothLanguages("ConfigParamDlg", [] {
                     auto dialog = std::make_unique<ConfigParamDlg>();
                     // The record ends with the lambda while the dialog lives on, so the dialog
                     // must not depend on it after setParam().
                     QovTolmParam record;
                     dialog->setParam(record, 0);
                     // Comes after setParam() because the light source decides which tabs exist,
                     // and the size should fit those.
                     dialog->adjustSize();
                     return dialog;
                 }),
                 QStringList());
        QCOMPARE(AppScreens::saveInBothLanguages("ConfigRedLightDialog", [] { return std::make_unique<ConfigRedLightDialog>(); }),
                 QStringList());
    }
};

APP_TEST_MAIN(ConfigDialogsTest)
#include "configDialogsTest.moc"
