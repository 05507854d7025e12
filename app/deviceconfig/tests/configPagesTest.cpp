// The controller parameter pages on their own: what present and fetch do to the values
// (clamping, swapped speed limits, values carried through hidden widgets), what getParam copies,
// the platform address written only on confirmation and only with the right, and the red-light
// preview, which leaves parameter set 0 as it was.
#include "deviceconfig/CalSpectDlg.h"
#include "deviceconfig/ConfigField.h"
#include "deviceconfig/ConfigLaserControl.h"
#include "deviceconfig/ConfigOther.h"
#include "deviceconfig/ConfigPort.h"
#include "deviceconfig/ConfigRedLight.h"
#include "deviceconfig/CurrentMapDlg.h"
#include "deviceconfig/PowerMapDlg.h"

#include "foundation/CUiPropertyObj.h"
#include "foundation/UiParamMgr.h"
#include "foundation/passwordHash.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/rightsLists.h"
#include "foundation/tests/screenLanguages.h"
#include "widgets/CComboBox.h"
#include "widgets/CMessageBox.h"

#include "qovlink/qovDevMgr.h"
#include "qovlink/qovDirMgr.h"
#include "qovlink/qovParamMgr.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// The edit must exist on the page: findChild returns null for an unknown object name, and the
// result is used at once. The same holds for the helper below.
QString textOf(QWidget& page, const char* edit) { return page.findChild<QLineEdit*>(edit)->text(); }
// setText works on hidden and read-only edits as well, and sends no editing signals a keyboard
// would cause, so the clamping the tests expect has to come from the page's own methods.
void type(QWidget& page, const char* edit, const QString& text) { page.findChild<QLineEdit*>(edit)->setText(text); }

// The operator picks the item carrying the value, as a click in the list does.
void choose(QWidget& page, const QString& list, int value)
{
    // A failed QVERIFY2 in this helper returns from the helper only. The calling test goes on,
    // already marked as failed, so later failures of the same row may just follow from this one.
    auto* box = page.findChild<CComboBox*>(list);
    QVERIFY2(box != nullptr, qPrintable(list));
    // Looks the item up by its stored value rather than its row or text, so the tests depend
    // neither on the order of the list nor on the language. findData gives -1 when no item carries
    // the value.
    const int item = box->findData(value);
    QVERIFY2(item >= 0, qPrintable(list));
    // The cast picks QComboBox's own setCurrentIndex, whatever CComboBox declares under that name.
    // It emits currentIndexChanged only when the index really changes, so choosing the current
    // item again runs no conflict check.
    static_cast<QComboBox*>(box)->setCurrentIndex(item);
}

// Gives -1 for "Close" and 0 to 7 for a port. A list without a current item would also read as 0,
// because an invalid QVariant converts to 0.
int portOf(QWidget& page, const QString& list) { return page.findChild<CComboBox*>(list)->currentData().toInt(); }

// Answers the next modal scale calculator with the two sizes, or cancels it.
void answerCalculator(const QString& want, const QString& real, bool accept)
{
    // Must be called before the click that opens the dialog: that click does not return until the
    // dialog closes, and the timer fires inside the dialog's event loop. The capture by value
    // copies both strings, so they outlive the caller's temporaries.
    QTimer::singleShot(0, [=] {
        // The cast doubles as a check that the expected kind of dialog came up. A null result
        // fails the test from within the timer callback.
        auto* dialog = qobject_cast<CalSpectDlg*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        dialog->findChild<QLineEdit*>("leWantSize")->setText(want);
        dialog->findChild<QLineEdit*>("leRealSize")->setText(real);
        dialog->findChild<QPushButton*>(accept ? "btnOk" : "btnCancel")->click();
    });
}

// Answers the next modal map dialog: sets one row and confirms, or cancels.
void answerMapDialog(const QString& edit, const QString& value, bool accept)
{
    // Works like answerCalculator and has to be queued before the click too. The cast goes to
    // MapTableDialog, which lets one helper serve the power map and the current map; the edit's
    // name selects the row, as "lePowerMap10" for the last of eleven.
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<MapTableDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        dialog->findChild<QLineEdit*>(edit)->setText(value);
        dialog->findChild<QPushButton*>(accept ? "btnOk" : "btnCancel")->click();
    });
}

// Returns a copy by value, so a copy taken before a test step can be compared with one taken after
// it.
QovTolmParam setZeroRecord() { return QovParamMgr::instance()->getQovParam(0).tolmPars.getParam("default"); }

}  // namespace

// Qt Test runs the private slots in the order of their declaration: initTestCase once, then init
// before each test function and before each of its data rows. A slot with the suffix _data fills
// the table for the function of the same name. The usual path through a page is setParam, which
// shows a record, then edits, then fetch, which reads the widgets into the page's own record, then
// getParam, which copies the page's fields into the caller's record.
class ConfigPagesTest : public QObject {
    Q_OBJECT
private:
    // Stands in for the user's folder, so no settings of the person running the tests are touched.
    // QTemporaryDir removes the directory when the test object is destroyed.
    QTemporaryDir m_home;
    // Texts of the message boxes raised since the last init, oldest first. Tests compare the whole
    // list or its size, so an unexpected extra box fails them as well.
    QStringList m_boxes;

private slots:
    void initTestCase()
    {
        // The user path has to be set before any page is built, and the configuration folder
        // beneath it does not exist yet in a new temporary directory, hence the mkpath.
        QovDirMgr::setUserPath(m_home.path().toStdString());
        QVERIFY(QDir().mkpath(QString::fromStdString(QovDirMgr::configPath().getPathA())));
        // A low iteration count keeps password hashing short, as init sets up the user store again
        // before every row.
        ternvale::setPasswordHashIterations(1000);
        // Replaces the answer of a person: the text is recorded and each box gets the same reply,
        // 8. Without it a warning would stop the run until someone closed it.
        CMessageBox::setAnswerFunction([this](const QString& text, const QString&, int) {
            m_boxes << text;
            return 8;
        });
    }
    void init()
    {
        // Each row starts with no recorded boxes, nobody logged in and the user store initialised,
        // so that neither warnings nor a login carry over from the row before.
        m_boxes.clear();
        CUiPropertyObj::userUnLogin();
        CUiPropertyObj::initUserStore();
    }

    void otherPageSpeedsAndCounters_data()
    {
        QTest::addColumn<QString>("maxTyped");
        QTest::addColumn<QString>("minTyped");
        QTest::addColumn<int>("maxStored");
        QTest::addColumn<int>("minStored");
        // The two columns typed are maximum, then minimum. Here 200 and 3000 are both within range
        // but in the wrong order, so fetch exchanges them and stores 3000 and 200.
        QTest::newRow("minimum above maximum: swapped") << "200" << "3000" << 3000 << 200;
        QTest::newRow("equal stay") << "700" << "700" << 700 << 700;
        // Each value is clamped for itself: 20000 becomes 10000 and 0 becomes 1. The results are
        // in order, so no swap follows.
        QTest::newRow("below 1 and above 10000 clamped") << "20000" << "0" << 10000 << 1;
    }
    void otherPageSpeedsAndCounters()
    {
        QFETCH(QString, maxTyped);
        QFETCH(QString, minTyped);
        QFETCH(int, maxStored);
        QFETCH(int, minStored);
        QovTolmParam record;
        // Both counters lie above what the page can show: 1500000 is cut to six nines and
        // 123456789 to eight nines. Since fetch reads the display, the cut values are what reaches
        // the record.
        record.tolmExtParam.markCtrlPara.totalMarkCount = 1500000;
        record.tolmExtParam.markCtrlPara.totalMarkTime = 123456789;
        record.tolmExtParam.markCtrlPara.bAutoProtectFile = true;
        ConfigOther page;
        page.setParam(record, 0);
        type(page, "galvMaxSpeed", maxTyped);
        type(page, "galvMinSpeed", minTyped);
        // getParam copies the page's record, not its widgets, so without this call the typed
        // speeds would not arrive.
        page.fetch();
        QovTolmParam out;
        // A marker value in a field this page does not own. If getParam assigned the whole record
        // instead of its own fields, the 77 would be lost.
        out.galvoParam.galvoSize = 77.0;  // another page's value
        page.getParam(out);
        const QovMarkCtrlParam& mark = out.tolmExtParam.markCtrlPara;
        QCOMPARE(mark.galvMaxSpeed, maxStored);
        QCOMPARE(mark.galvMinSpeed, minStored);
        QCOMPARE(mark.totalMarkCount, 999999);     // the read-only counters come back as shown
        QCOMPARE(mark.totalMarkTime, 99999999);
        QVERIFY(mark.bAutoProtectFile);            // carried through its hidden box
        QVERIFY(!mark.bForbidMarkAfterNums);
        QCOMPARE(out.galvoParam.galvoSize, 77.0);  // nothing else of the record
    }

    // The address goes to the settings only when the host confirms, and only from a user who
    // may manage users.
    void platformAddressWaitsForConfirmation()
    {
        // Compared again after fetch, so the test does not depend on which address the settings
        // start with.
        const std::string before = UiParamMgr::instance()->get().serverUrl;
        ConfigOther page;
        QCOMPARE(textOf(page, "lineEdit_server"), QString::fromStdString(before));
        type(page, "lineEdit_server", "https://platform.example/");
        page.fetch();
        QCOMPARE(UiParamMgr::instance()->get().serverUrl, before);  // a tab change or Cancel keeps it
        // This is the step the host takes on confirmation, and it has to follow fetch, as here.
        // fetch alone leaves the settings as they were.
        page.applyPlatformAddress();
        QCOMPARE(UiParamMgr::instance()->get().serverUrl, std::string("https://platform.example/"));

        // The right is withdrawn before the second page is built, because the test expects the
        // edit to be read-only from construction on.
        QCOMPARE(CUiPropertyObj::setUserPermission("Default", app_test::allBut(PermissionSystemSettingUserManage)), 0);
        ConfigOther operatorPage;
        auto* edit = operatorPage.findChild<QLineEdit*>("lineEdit_server");
        QVERIFY(edit->isReadOnly());
        // setText gets past the read-only state, which only stops typing. The test thereby shows
        // that the right is checked on the way to the settings too, and not just in the widget.
        edit->setText("https://elsewhere.example/");
        operatorPage.fetch();
        operatorPage.applyPlatformAddress();
        QCOMPARE(UiParamMgr::instance()->get().serverUrl, std::string("https://platform.example/"));
    }

    void redLightPresentAndFetch()
    {
        QovTolmParam record;
        RedlightParam& red = record.redParam;
        red.outlineType = 1;
        red.speed = 1234.56f;
        // One value outside the range and one inside: 1500 is cut to 1000, while -3.25 passes
        // unchanged. This also shows that negative offsets are allowed.
        red.offset = {1500.0, -3.25};
        // A scale of 0 is raised to the smallest allowed value, 0.0001, so a fetched outline can
        // never be scaled to nothing.
        red.scale = {0.0, 2.5};
        red.focusOffset = {7.0, 8.0};
        red.bInnerSrc = true;
        ConfigRedLight page;
        page.setParam(record, 0);
        // Taken after setParam, which has already presented the record once; the explicit present
        // below is the second time. The edit shows one decimal, so 1234.56 reads 1234.6.
        const QString speedShown = textOf(page, "leRedLightSpeed");
        page.present();
        QCOMPARE(textOf(page, "leRedLightSpeed"), speedShown);  // presenting twice changes nothing
        QCOMPARE(speedShown, QString("1234.6"));
        page.fetch();
        QovTolmParam out;
        page.getParam(out);
        QCOMPARE(out.redParam.outlineType, 1);
        // getRedType answers with the type chosen on the page, here the same 1 that getParam
        // stored.
        QCOMPARE(page.getRedType(), 1);
        QCOMPARE(out.redParam.offset.x, 1000.0);
        QCOMPARE(out.redParam.offset.y, -3.25);
        QCOMPARE(out.redParam.scale.x, 0.0001);
        QCOMPARE(out.redParam.focusOffset.y, 8.0);  // not on the page, carried
        QVERIFY(out.redParam.bInnerSrc);

        // A type the list does not have leaves the list without a current item. The two ways of
        // reading then differ: getRedType falls back to 0, whereas fetch and getParam store the
        // bare index, -1.
        record.redParam.outlineType = 5;
        page.setParam(record, 0);
        QCOMPARE(page.findChild<CComboBox*>("cmbRedLightType")->currentIndex(), -1);
        QCOMPARE(page.getRedType(), 0);
        page.fetch();
        page.getParam(out);
        QCOMPARE(out.redParam.outlineType, -1);
    }

    // Without a controller the preview says so, shows no progress window and leaves set 0 with
    // its own record: the host's Cancel must still undo everything.
    void previewWithoutAControllerLeavesSetZero()
    {
        // Drops any device the manager may hold, so the preview meets the case of no controller
        // whatever ran before.
        QovDevMgr::instance()->reset();
        const double speedBefore = setZeroRecord().redParam.speed;
        ConfigRedLight page;
        page.setParam(setZeroRecord(), 0);
        // An edit that is not yet fetched. The preview has to work with it, so this value would
        // show up in set 0 if the preview wrote there and did not put the old record back.
        type(page, "leRedLightSpeed", "42");
        QTest::mouseClick(page.findChild<QWidget*>("btnRedLightPreView"), Qt::LeftButton);
        // Exactly one box: the preview stops at the missing device and does not go on to raise
        // further errors.
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY2(m_boxes.front().startsWith("Device is invalid"), qPrintable(m_boxes.front()));
        // Both sides are converted to double because QCOMPARE needs operands of one type; the
        // field itself is a float.
        QCOMPARE(double(setZeroRecord().redParam.speed), speedBefore);
    }

    // A port already serving another function of the same direction is refused: the changed
    // list goes back to "Close" with the warning naming the other function. Hidden functions
    // hold their ports too. Input port p carries the value p - 1.
    void portConflicts_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<int>("held");
        QTest::addColumn<QString>("changed");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("warning");
        // Value 2 is input port 3 in both lists. The holder is chosen first, so the refusal falls
        // on the list changed last, and the holder keeps its port.
        QTest::newRow("door takes the red light input's port")
            << "cmbRedLightInput" << 2 << "cmbDoorInput" << 2 << "Conflict with red light input port";
        QTest::newRow("hidden laser-ready input blocks the start input")
            << "cmbRDYInput" << 3 << "cmbStartMarkInput" << 3 << "Conflict with laser ready input port";
        // For this pair the warning is the Chinese source text, which speaks of other output
        // signals in general rather than naming the buzzer. fromUtf8 decodes the literal's bytes
        // explicitly.
        QTest::newRow("marking output takes the buzzer's port")
            << "cmbBuzzerOutput" << 1 << "cmbMarkingOutput" << 1 << QString::fromUtf8("与其他输出信号冲突");
        QTest::newRow("focus output takes the marking end port")
            << "cmbMarkEndOutput" << 7 << "cbbFocus1" << 7 << "Conflict with marking end output port";
        // The value -1 means no port, so any number of functions may share it. An empty warning
        // column stands for "no box expected".
        QTest::newRow("Close never conflicts") << "cmbRedLightInput" << -1 << "cmbDoorInput" << -1 << "";
        // Value 4 is the fifth port on either side, but outputs are compared with outputs and
        // inputs with inputs, so both choices stand.
        QTest::newRow("input and output ports are apart")
            << "cmbMarkingOutput" << 4 << "cmbDoorInput" << 4 << "";
    }
    void portConflicts()
    {
        QFETCH(QString, holder);
        QFETCH(int, held);
        QFETCH(QString, changed);
        QFETCH(int, chosen);
        QFETCH(QString, warning);
        ConfigPort page;
        choose(page, holder, held);
        // The first choice must pass silently, even though the page's other lists are already
        // filled. Otherwise the comparison below could not tell which choice raised the warning.
        QVERIFY(m_boxes.isEmpty());
        choose(page, changed, chosen);
        QCOMPARE(m_boxes, warning.isEmpty() ? QStringList() : QStringList{warning});
        // A refused list falls back to "Close", that is -1, and not to the value it had before.
        QCOMPARE(portOf(page, changed), warning.isEmpty() ? chosen : -1);
        QCOMPARE(portOf(page, holder), held);
    }

    void inputPortsRunFromZeroToSeven()
    {
        ConfigPort page;
        auto* door = page.findChild<CComboBox*>("cmbDoorInput");
        // Nine items are "Close" plus eight ports. With "Close" at row 0, row n carries the value
        // n - 1, and that value, not the row, is what the record stores.
        QCOMPARE(door->count(), 9);
        QCOMPARE(door->itemData(1).toInt(), 0);  // IN1
        QCOMPARE(door->itemData(2).toInt(), 1);  // IN2
        QCOMPARE(door->itemData(8).toInt(), 7);  // IN8
        QCOMPARE(page.findChild<CComboBox*>("cmbMarkingOutput")->itemData(8).toInt(), 7);  // OUT8
    }

    // A checked stop row holds its input: choosing it elsewhere is refused, and a row cannot be
    // checked for an input another function holds.
    void stopRowsHoldTheirInputs()
    {
        QovTolmParam record;
        // Row 0 stands for the input with the value 0. Enabled in the record, it comes up checked
        // and its message edit can be written to.
        record.tolmExtParam.IOExtPara.stopMarkGpi[0].bEnable = true;
        record.tolmExtParam.IOExtPara.stopMarkGpi[0].index = 0;
        record.tolmExtParam.IOExtPara.stopMarkMsg[0] = "Guard open";
        ConfigPort page;
        page.setParam(record, 0);
        QVERIFY(!page.findChild<QLineEdit*>("lePort0")->isReadOnly());
        // Input 0 is held by the checked row, so the flame list is sent back to "Close". The
        // warning ends in the number of the row, "[0]".
        choose(page, "cmbFlameInput", 0);
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY(m_boxes.front().endsWith("[0]"));
        QCOMPARE(portOf(page, "cmbFlameInput"), -1);

        // Cleared so that the comparison below sees the second warning alone.
        m_boxes.clear();
        // The reverse order: the door takes input 7 first, then row 7 is ticked. The check must
        // run from either side, or the same input could be given twice by choosing the order.
        choose(page, "cmbDoorInput", 7);
        page.findChild<QCheckBox*>("chkStopPort7")->setChecked(true);
        QCOMPARE(m_boxes, QStringList{"Conflicting with door input port"});
        QVERIFY(!page.findChild<QCheckBox*>("chkStopPort7")->isChecked());
        QVERIFY(page.findChild<QLineEdit*>("lePort7")->isReadOnly());

        page.fetch();
        QovTolmParam out;
        page.getParam(out);
        const QovIOPortExtParam& io = out.tolmExtParam.IOExtPara;
        QVERIFY(io.stopMarkGpi[0].bEnable);
        QCOMPARE(io.stopMarkGpi[0].index, 0);
        // The checked row comes out with its level low, as opposed to the unchecked rows below,
        // which are reset to high.
        QVERIFY(!io.stopMarkGpi[0].bLevel);
        QCOMPARE(io.stopMarkMsg[0], std::string("Guard open"));
        QVERIFY(!io.stopMarkGpi[7].bEnable);  // unchecked rows: off, no input, level high
        QCOMPARE(io.stopMarkGpi[7].index, -1);
        QVERIFY(io.stopMarkGpi[7].bLevel);
    }

    void fetchRules()
    {
        QovTolmParam record;
        QovIOPortExtParam& io = record.tolmExtParam.IOExtPara;
        // With the hardware trigger on, the port in the start list belongs to the trigger. fetch
        // stores 5 in triggerMarkGpi as enabled and switches startMarkGpi off, though its index
        // stays at 5 so the list can show it again.
        io.bHardWareTrigger = true;
        io.startMarkGpi.index = 5;
        io.startMarkGpi.bEnable = true;
        // A port number on a disabled function: the 4 is dropped when the page shows the record,
        // and -1 comes back. Port 4 is then free for other functions.
        io.pauseMarkGpi.bEnable = false;
        io.pauseMarkGpi.index = 4;
        // Six pin states with all three values in use. The group box for them comes up unchecked,
        // and fetch must still return them unaltered rather than reset them.
        record.laserParam.checkPar.pinState = {-1, 0, 1, -1, 1, 0};
        record.ioParam.markLightGpo.index = 6;
        record.ioParam.redFocusGpo.index = 5;
        record.galvoParam.galvoSize = 99.0;
        ConfigPort page;
        page.setParam(record, 0);
        QVERIFY(!page.findChild<QGroupBox*>("gb_Laser16InPut")->isChecked());
        page.fetch();
        QovTolmParam out;
        page.getParam(out);
        const QovIOPortExtParam& got = out.tolmExtParam.IOExtPara;
        QVERIFY(!got.startMarkGpi.bEnable);  // the hardware trigger takes the start input
        QCOMPARE(got.startMarkGpi.index, 5);
        QVERIFY(out.ioParam.triggerMarkGpi.bEnable);
        QCOMPARE(out.ioParam.triggerMarkGpi.index, 5);
        QVERIFY(!got.pauseMarkGpi.bEnable);  // pause off puts its list on Close
        QCOMPARE(got.pauseMarkGpi.index, -1);
        // A named variable rather than a braced list inside QCOMPARE: the preprocessor would split
        // the braces at their commas.
        const std::array<int8_t, 6> pins{-1, 0, 1, -1, 1, 0};
        QCOMPARE(out.laserParam.checkPar.pinState, pins);
        QCOMPARE(out.ioParam.markLightGpo.index, 6);  // carried
        QCOMPARE(out.ioParam.redFocusGpo.index, 5);
        // A second, fresh record proves that getParam leaves fields of other pages alone: the 99
        // set above is in the record the page was given and must not leak out.
        QovTolmParam untouched;
        page.getParam(untouched);
        QCOMPARE(untouched.galvoParam.galvoSize, QovTolmParam().galvoParam.galvoSize);
    }

    void fieldPageShowsAndStores()
    {
        QovTolmParam record;
        record.galvoParam.galvoSize = 200.0;
        // No position mode has the number 9 here, so the page falls back to "no move", whose
        // position edits are disabled.
        record.markParam.afterMarkPosMode = AMPosMode(9);
        record.markParam.heartTime = 77;
        ConfigField page;
        page.setParam(record, 1);
        // 200 is above the limit and is shown as 150.00. The tooltip must name the original 200,
        // otherwise the reader of the page would not learn that the record held something else.
        QCOMPARE(textOf(page, "leFiledAreSize"), QString("150.00"));
        // The clamp is told where the range is told.
        QVERIFY(page.findChild<QLineEdit*>("leFiledAreSize")->toolTip().contains("200"));
        QVERIFY(page.findChild<QRadioButton*>("rbNoMove")->isChecked());
        QVERIFY(!page.findChild<QLineEdit*>("lePosX")->isEnabled());
        // Only the choice of a specified position opens the coordinate edits; moving to the centre
        // closes them again. click is used rather than setChecked so that the slots run as for an
        // operator.
        page.findChild<QRadioButton*>("rbMoveSep")->click();
        QVERIFY(page.findChild<QLineEdit*>("lePosX")->isEnabled());
        page.findChild<QRadioButton*>("rbMoveToCenter")->click();
        QVERIFY(!page.findChild<QLineEdit*>("lePosY")->isEnabled());
        page.fetch();
        QovTolmParam out;
        // The page was given 77 and the target holds 5. Finding 5 afterwards shows that getParam
        // does not copy the whole markParam structure.
        out.markParam.heartTime = 5;
        page.getParam(out);
        QCOMPARE(out.galvoParam.galvoSize, 150.0);
        QCOMPARE(int(out.markParam.afterMarkPosMode), 1);
        QCOMPARE(out.markParam.heartTime, 5);  // not the page's

        record.markParam.afterMarkPosMode = kAmSpecified;
        // A size within the range: nothing is clamped, so the tooltip must no longer carry a note
        // about a replaced value.
        record.galvoParam.galvoSize = 110.0;
        page.setParam(record, 0);
        QVERIFY(page.findChild<QLineEdit*>("lePosX")->isEnabled());
        QVERIFY(!page.findChild<QLineEdit*>("leFiledAreSize")->toolTip().contains("110"));
    }

    void fieldPageMissingCorrectionFile()
    {
        QovTolmParam record;
        record.galvoParam.bUseCorFile = true;
        record.galvoParam.szCorFile = "/nonexistent/lens.cor";
        ConfigField page;
        page.setParam(record, 0);
        // While the record asks for a correction file the manual calibration group is disabled,
        // even if the file cannot be found.
        QVERIFY(!page.findChild<QWidget*>("gbox_ManualCal")->isEnabled());
        page.fetch();
        // Fetching again warns again. The fallback therefore does not silence later fetches, while
        // the record handed out has the file switched off but keeps its path, so the user's entry
        // is not lost.
        page.fetch();
        QCOMPARE(m_boxes, (QStringList{"Correction file does not exist!", "Correction file does not exist!"}));
        QovTolmParam out;
        page.getParam(out);
        QVERIFY(!out.galvoParam.bUseCorFile);
        QCOMPARE(out.galvoParam.szCorFile, std::string("/nonexistent/lens.cor"));
    }

    void scaleCalculator_data()
    {
        QTest::addColumn<QString>("want");
        QTest::addColumn<QString>("real");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("scale");
        // The scale is the wanted size over the measured one, in percent: 100 / 110 gives 90.909,
        // and 50 / 200 gives 25.
        QTest::newRow("measured larger") << "100" << "110" << true << "90.909";
        QTest::newRow("a quarter") << "50" << "200" << true << "25.000";
        // 10 / 200 would be 5 %, below the smallest scale the page takes, so 10 is shown.
        QTest::newRow("clamped to 10 %") << "10" << "200" << true << "10.000";
        QTest::newRow("unchanged sizes") << "100" << "100" << true << "100.000";
        QTest::newRow("cancelled") << "50" << "200" << false << "100.000";
        // Counting 0 as 1 avoids the division by zero: 2 / 1 gives 200 %.
        QTest::newRow("a measured size of 0 counts as 1") << "2" << "0" << true << "200.000";
    }
    void scaleCalculator()
    {
        QFETCH(QString, want);
        QFETCH(QString, real);
        QFETCH(bool, accepted);
        QFETCH(QString, scale);
        ConfigField page;
        page.setParam(QovTolmParam(), 0);
        // Queued before the click, because the click returns only after the calculator has closed.
        answerCalculator(want, real, accepted);
        QTest::mouseClick(page.findChild<QPushButton*>("btnScale2"), Qt::LeftButton);
        QCOMPARE(textOf(page, "leScale2"), scale);
        // Each button serves its own edit; the first scale must stay at the default of 100.
        QCOMPARE(textOf(page, "leScale1"), QString("100.000"));
    }

    void recommendedValuesReachTheEditsOnly()
    {
        ConfigField::Box given{};
        // Replaces the dialog for recommended values. The function receives the page's nine
        // current values and returns eight new ones; given records what the page passed.
        ConfigField::setRecommendationDialog([&](QWidget*, const ConfigField::Box& box) {
            given = box;
            return std::optional<std::array<double, 8>>({95, 105, 1.1, 0.9, 1.05, 0.95, 1.02, 5.0});
        });
        QovTolmParam record;
        record.galvoParam.galvoSize = 110.0;
        ConfigField page;
        page.setParam(record, 0);
        QTest::mouseClick(page.findChild<QPushButton*>("btnRecommDan"), Qt::LeftButton);
        // The function refers to the local variable given and would outlive it, so it is taken out
        // again before the test returns.
        ConfigField::setRecommendationDialog({});
        // The first value handed over is a scale and the ninth the field size, which shows that
        // the order in Box is kept.
        QCOMPARE(given[0], 100.0);
        QCOMPARE(given[8], 110.0);
        QCOMPARE(textOf(page, "leScale1"), QString("95.000"));
        QCOMPARE(textOf(page, "leDistor1"), QString("1.100"));
        // The last of the eight values, 5.0, is above the limit of this edit and is cut to 1.2.
        // Recommendations get no exemption from the ranges.
        QCOMPARE(textOf(page, "leTrapeDistor2"), QString("1.200"));  // clamped
        QovTolmParam out;
        page.getParam(out);
        QCOMPARE(out.galvoParam.boxCorPar.scaleX, 100.0);  // the record waits for fetch
    }

    void laserPageKindsAndValues()
    {
        QovTolmParam record;
        LaserParam& laser = record.laserParam;
        laser.laserType = LaserType(9);
        // The record counts in thousandths of the unit the edit shows: 2500 appears as 2 and
        // returns as 2000. The remainder of 500 is lost on purpose of the display; a negative
        // time, as in the next line, becomes 0.
        laser.fiberPar.moOnTime = 2500;
        laser.mopaPar.moOnTime = -300;
        laser.co2Par.leakType = kOnceLeak;
        laser.co2Par.preionPw = 0;
        laser.yagPar.leakType = kLaserLeak;
        laser.uvPar.fpsEnable = true;
        laser.uvPar.fpsTime = 33;
        laser.qcwPar.daDelay = 12.5f;
        // Both frequencies lie below what the page accepts and come back raised, 100 to 200 and 10
        // to 20.
        record.tolmExtParam.laserExtPara.fiber.fMaxPWMFreq = 100.f;
        record.tolmExtParam.laserExtPara.fiber.fMinPWMFreq = 10.f;
        // The widget states the opposite of the field, so the value is negated on showing and
        // again on fetching. Negating just once would turn the false into true here.
        record.tolmExtParam.laserExtPara.co2.bIsCheckLaserFeedbackSignal = false;
        ConfigLaserControl page;
        page.setParam(record, 1);
        QVERIFY(page.findChild<QRadioButton*>("radioBtn_CO2")->isChecked());
        QCOMPARE(textOf(page, "leMODelay_Fiber"), QString("2"));
        QCOMPARE(textOf(page, "leMODelay_MOPA"), QString("0"));
        page.fetch();
        QovTolmParam out;
        // A marker for the neighbouring page's field, checked at the end of this part.
        out.galvoParam.galvoSize = 99.0;
        page.getParam(out);
        const LaserParam& got = out.laserParam;
        QCOMPARE(int(got.laserType), 0);                 // unknown kind stored as CO2
        QCOMPARE(got.fiberPar.moOnTime, 2000);           // whole milliseconds
        QCOMPARE(got.mopaPar.moOnTime, 0);
        QCOMPARE(int(got.co2Par.leakType), 0);           // only 1 ticks the box
        QCOMPARE(got.co2Par.preionPw, 1);                // a hidden edit clamps too
        QCOMPARE(int(got.yagPar.leakType), 0);           // always 0 for YAG
        QVERIFY(got.yagPar.pwmEnable);
        QVERIFY(!got.uvPar.fpsEnable);                   // always off for UV
        QCOMPARE(got.uvPar.fpsTime, 33);                 // not on the page
        QCOMPARE(got.qcwPar.daDelay, 12.5f);             // not on the page
        QCOMPARE(out.tolmExtParam.laserExtPara.fiber.fMaxPWMFreq, 200.f);
        QCOMPARE(out.tolmExtParam.laserExtPara.fiber.fMinPWMFreq, 20.f);
        QVERIFY(!out.tolmExtParam.laserExtPara.co2.bIsCheckLaserFeedbackSignal);  // inverted box
        QCOMPARE(out.galvoParam.galvoSize, 99.0);

        // A YAG record shows the YAG page although YAG cannot be picked.
        record.laserParam.laserType = kLaserYAG;
        page.setParam(record, 0);
        QCOMPARE(page.findChild<QStackedWidget*>("stackedWidget")->currentIndex(), 1);
        // isVisibleTo tells whether the button would show if the page did. isVisible would be
        // false for every widget, since the page is never shown.
        QVERIFY(!page.findChild<QRadioButton*>("radioBtn_YAG")->isVisibleTo(&page));
    }

    void dependentWidgetsFollowTheirBoxes()
    {
        QovTolmParam record;
        record.laserParam.yagPar.daEnable = false;
        ConfigLaserControl page;
        page.setParam(record, 0);
        auto* box = page.findChild<QCheckBox*>("chkCurrentAngLogOut_YAG");
        auto* button = page.findChild<QPushButton*>("btnCurrentMap_YAG");
        QVERIFY(!button->isEnabled());
        // Ticking the box has to enable the button through the signal alone, with no present in
        // between.
        box->setChecked(true);
        QVERIFY(button->isEnabled());
        record.laserParam.yagPar.daEnable = true;
        // The box is already ticked, so setting it again emits no toggled signal. The button must
        // come out enabled all the same.
        page.setParam(record, 0);
        QVERIFY(button->isEnabled());
    }

    // A map dialog's table reaches the record at the next fetch; Cancel keeps the buffer, and
    // presenting again brings the record's table back.
    void mapTablesWaitForFetch()
    {
        QovTolmParam record;
        ConfigLaserControl page;
        page.setParam(record, 0);
        answerMapDialog("lePowerMap10", "95.5", true);
        QTest::mouseClick(page.findChild<QPushButton*>("btnPWMPowerMap_Fiber"), Qt::LeftButton);
        QovTolmParam out;
        page.getParam(out);
        // The accepted table sits in the page's buffer; until fetch, getParam still returns the
        // record's own value.
        QCOMPARE(out.laserParam.fiberPar.powerMap[10], record.laserParam.fiberPar.powerMap[10]);
        // The cancelled 50 for row 0 must vanish without taking along the 95.5 accepted before it.
        answerMapDialog("lePowerMap0", "50", false);
        QTest::mouseClick(page.findChild<QPushButton*>("btnPWMPowerMap_Fiber"), Qt::LeftButton);
        page.fetch();
        page.getParam(out);
        QCOMPARE(out.laserParam.fiberPar.powerMap[10], 95.5f);
        QCOMPARE(out.laserParam.fiberPar.powerMap[0], record.laserParam.fiberPar.powerMap[0]);

        // The button for the current map is enabled only with this flag. A click on a disabled
        // button would open nothing, and the queued answer would find no dialog.
        record.laserParam.yagPar.daEnable = true;
        page.setParam(record, 0);
        answerMapDialog("leCurrentMap3", "250", true);  // clamped to 100
        QTest::mouseClick(page.findChild<QPushButton*>("btnCurrentMap_YAG"), Qt::LeftButton);
        // present refills the buffers from the record, so the accepted 100 for row 3 is dropped
        // and the default 30 is fetched.
        page.present();  // the record's table again
        page.fetch();
        page.getParam(out);
        QCOMPARE(out.laserParam.yagPar.daCurrentMap[3], 30.f);
    }

    void mapDialogsRefuseOtherCounts()
    {
        PowerMapDlg dialog;
        // The dialog has eleven rows, 0 to 10. A table of any other length is refused as a whole,
        // so no partial table can appear.
        const float five[5] = {1, 2, 3, 4, 5};
        dialog.setMapData(five, 5);
        QCOMPARE(m_boxes, QStringList{"Mapping table data error"});
        // Row n of the identity table holds n times 10, so row 4 still reads 40.
        QCOMPARE(textOf(dialog, "lePowerMap4"), QString("40.000"));  // the identity table stays
        float out[11] = {};
        // Only the last value is out of range: 120 is cut to 100, and the others pass as given.
        const float table[11] = {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 120};
        dialog.setMapData(table, 11);
        dialog.getMapData(out, 11);
        QCOMPARE(out[1], 5.f);
        QCOMPARE(out[10], 100.f);
        // Filled with 7 so that any write would show. Reading with a wrong count leaves the
        // caller's array alone and raises a second box.
        float untouched[3] = {7, 7, 7};
        dialog.getMapData(untouched, 3);
        QCOMPARE(untouched[0], 7.f);
        QCOMPARE(m_boxes.size(), 2);
    }

    void screenshots()
    {
        // The helper gets a function that builds the page, not a finished page, and returns a list
        // of complaints; an empty list means that both languages came out well.
        QCOMPARE(AppScreens::saveInBothLanguages("ConfigLaserControl", [] {
                     auto page = std::make_unique<ConfigLaserControl>();
                     page->setParam(QovTolmParam(), 0);
                     page->adjustSize();
                     return page;
                 }),
                 QStringList());
        QCOMPARE(AppScreens::saveInBothLanguages("PowerMapDlg", [] { return std::make_unique<PowerMapDlg>(); }),
                 QStringList());
        QCOMPARE(AppScreens::saveInBothLanguages("CurrentMapDlg", [] { return std::make_unique<CurrentMapDlg>(); }),
                 QStringList());
        QCOMPARE(AppScreens::saveInBothLanguages("ConfigField", [] {
                     auto page = std::make_unique<ConfigField>();
                     page->setParam(QovTolmParam(), 0);
                     page->adjustSize();  // its content is wider than the form's first size
                     return page;
                 }),
                 QStringList());
        QCOMPARE(AppScreens::saveInBothLanguages("CalSpectDlg", [] { return std::make_unique<CalSpectDlg>(100.f, 110.f); }),
                 QStringList());
        // The list is kept in a variable here so that a failure can print its entries.
        const QStringList wrong = AppScreens::saveInBothLanguages("ConfigPort", [] {
            auto page = std::make_unique<ConfigPort>();
            QovTolmParam record;
            record.tolmExtParam.IOExtPara.doorGpi.index = 1;
            // The two outputs differ, 0 and 1, so the picture shows ports in use without provoking
            // a conflict warning.
            record.ioParam.markingGpo.index = 0;
            record.ioParam.markEndGpo.index = 1;
            record.ioParam.markEndGpo.outTime = 100;
            page->setParam(record, 0);
            return page;
        });
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(" | ")));
        QCOMPARE(AppScreens::saveInBothLanguages("ConfigOther", [] { return std::make_unique<ConfigOther>(); }),
                 QStringList());
        QCOMPARE(AppScreens::saveInBothLanguages("ConfigRedLight", [] { return std::make_unique<ConfigRedLight>(); }),
                 QStringList());
    }
};

// The class with Q_OBJECT is defined in this source and not in a header, so its generated moc code
// has to be included after the class, as below.
APP_TEST_MAIN(ConfigPagesTest)
#include "configPagesTest.moc"
