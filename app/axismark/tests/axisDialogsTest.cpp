// The extension-axis dialogs over a private parameter store: what the pages show and read back
// (clamps, fixed values, values carried through hidden controls), what Confirm stores and in
// which order, and closing a dialog while its axis move still blocks its worker.
#include "axismark/AxisMoveTask.h"
#include "axismark/AxisSettingDialog.h"
#include "axismark/AxisSettingWidget.h"
#include "axismark/AxisShowWidget.h"
#include "axismark/AxisTurnDialog.h"
#include "axismark/AxisZDialog.h"
#include "axismark/ClampDialog.h"
#include "axismark/JMAxisParam.h"
#include "axismark/JMParamDlg.h"
#include "axismark/RollerDialog.h"
#include "axismark/WhirlHitDialog.h"
#include "axismark/WhirlHitWidget.h"
#include "axismark/widthFactorStore.h"
#include "blockingMove.h"

#include "foundation/CUiPropertyObj.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/screenLanguages.h"
#include "widgets/CComboBox.h"
#include "widgets/CMessageBox.h"

#include "qovlink/qovDirMgr.h"
#include "qovlink/qovParamMgr.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <condition_variable>
#include <mutex>

namespace {

using axismark_test::BlockingMove;

// Finds a control by its object name and type. A missing one ends the run through qFatal() with
// the name, so callers can dereference the result without a check.
template <class T>
T* child(QWidget& w, const char* name)
{
    T* found = w.findChild<T*>(name);
    if (found == nullptr)
        qFatal("no %s", name);
    return found;
}

// Returns the manager's current set 0 by value: changing the result has no effect until it is
// passed to storeSetZero().
QovParam setZero() { return QovParamMgr::instance()->getQovParam(0); }
void storeSetZero(const QovParam& set) { QovParamMgr::instance()->setQovParam(set, 0); }

}  // namespace

// Runs the dialogs against a parameter store in a temporary folder. The callbacks installed in
// initTestCase() record message boxes in m_boxes and the device and view steps in m_steps, and
// init() clears both lists and resets set 0 before each test. A test that installs further static
// callbacks or changes the width-factor store puts them back itself, because init() does not.
class AxisDialogsTest : public QObject {
    Q_OBJECT
private:
    // Removed with its contents when the test object is destroyed, so no parameter files stay
    // behind.
    QTemporaryDir m_home;
    QStringList m_boxes;
    // The device writer and the work area refresher append to the same list, which makes their
    // order visible.
    QStringList m_steps;

private slots:
    void initTestCase()
    {
        // Set before the first use of the parameter manager here, so that sets are read and
        // written below the temporary folder.
        QovDirMgr::setUserPath(m_home.path().toStdString());
        QVERIFY(QDir().mkpath(QString::fromStdString(QovDirMgr::configPath().getPathA())));
        // Answers message boxes in place of an operator, so a test does not wait for input, and
        // keeps their texts for counting.
        CMessageBox::setAnswerFunction([this](const QString& text, const QString&, int) {
            m_boxes << text;
            return 8;
        });
        // The recorded text holds the clamp motor speed as read from set 0 at this moment. A write
        // made before the set was stored would show the old speed.
        AxisTabDialog::setDeviceWriter([this] {
            // The controller memory is written from the stored set, so it must be stored first.
            m_steps << QStringLiteral("device:%1").arg(setZero().extMarkerPar.clampPar.fSpeedMotor);
            return true;
        });
        AxisTabDialog::setWorkAreaRefresher([this] { m_steps << "workArea"; });
    }
    // Qt Test calls this before each test function and each data row, so a row does not see the
    // set left by the one before.
    void init()
    {
        m_boxes.clear();
        m_steps.clear();
        storeSetZero(QovParam());
    }

    // Starts from values the page has to correct and from values it has no visible control for,
    // then passes them through setAxisParam(), fetch() and getAxisParam(). The first group must
    // come back limited, the second unchanged.
    void axisPageFixesLimitsAndClamps()
    {
        ExtAxisPar axis;
        axis.setting.maxRunSpeed = 500.0f;
        axis.setting.axisEnable = false;
        axis.setting.pitchPulse = 0;
        axis.setting.zeroSignal = 3;  // no control: passes through
        axis.setting.gapCompensate = 0.25f;  // hidden control: survives
        AxisSettingWidget page;
        page.setAxisParam(axis);
        // The pulse count of 0 is already raised to 1 when the page shows it, not first on reading
        // back.
        QCOMPARE(child<QLineEdit>(page, "edit_pulse")->text(), QString("1"));
        QCOMPARE(child<CComboBox>(page, "AxisID")->currentData().toInt(), 0);
        page.fetch(0);
        const ExtAxisPar back = page.getAxisParam();
        // 500 is lowered to 320, while the start speed and the acceleration come back as 100 and
        // 255 although the test sets neither.
        QCOMPARE(back.setting.maxRunSpeed, 320.0f);
        QCOMPARE(back.setting.maxStartSpeed, 100.0f);
        QCOMPARE(back.setting.maxAccSpeed, 255.0f);
        // Was set to false above: the page returns the axis as enabled whatever the record said.
        QVERIFY(back.setting.axisEnable);
        QCOMPARE(back.setting.pitchPulse, 1);
        QCOMPARE(back.setting.zeroSignal, 3);
        QCOMPARE(back.setting.gapCompensate, 0.25f);

        // After setAxisId() the combo offers a single entry whose data is 1, whereas it showed
        // data 0 before.
        page.setAxisId(0);
        auto* ids = child<CComboBox>(page, "AxisID");
        QCOMPARE(ids->count(), 1);
        QCOMPARE(ids->itemData(0).toInt(), 1);
    }

    void runWithoutDeviceStartsNothing()
    {
        // With the check answering false, a click on Run has to end in a message box before a
        // worker is started.
        AxisMoveTask::setDeviceCheck([] { return false; });
        bool moved = false;
        AxisMoveTask::setMoveFunction([&moved](const ExtAxisPar&, int) {
            moved = true;
            return 0;
        });
        AxisSettingWidget page;
        QVERIFY(!child<QPushButton>(page, "btn_test_run")->isEnabled());
        // The Run button is disabled until the test group is checked, and click() on a disabled
        // button does nothing.
        child<QGroupBox>(page, "gbox_test")->setChecked(true);
        child<QPushButton>(page, "btn_test_run")->click();
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY(!page.moveRunning());
        QVERIFY(!moved);
        // The callbacks are static and outlive this test. The move function also holds a reference
        // to the local flag, so it has to be removed before the function returns.
        AxisMoveTask::setMoveFunction({});
        AxisMoveTask::setDeviceCheck({});
    }

    // The test move uses the page's edited values, including the reduction ratio, and closing
    // the dialog while the move blocks stops it and waits for the worker (clean under ASan).
    void closingDuringTestMoveStopsAndWaits()
    {
        // Declared before the dialog, so it is destroyed after it and still exists while the
        // dialog waits for its worker.
        BlockingMove move;
        QovParam set;
        QovTolmParam entry = set.tolmPars.getParam("default");
        entry.axParArray[0].setting.pitchPulse = 12800;
        entry.axParArray[0].setting.screwPitch = 10.0f;
        // Checks the test group from the start, so the Run button can be clicked without touching
        // the group first.
        entry.tolmExtParam.axisExtPara.bEnableTest = true;
        entry.tolmExtParam.axisExtPara.nTestMoveDist = 25;
        set.tolmPars.setParam(entry);
        auto dialog = std::make_unique<AxisSettingDialog>();
        dialog->setParam(set);
        AxisSettingWidget* page = dialog->property(0);
        QVERIFY(page != nullptr);
        // The last tab is not an axis page, and property() answers null for it.
        QVERIFY(dialog->property(dialog->tabWidget()->count() - 1) == nullptr);
        // Typed into the page and not stored, so the pulse count below shows whether the move uses
        // the edited values.
        child<QLineEdit>(*page, "edit_reduction")->setText("2");
        child<QPushButton>(*page, "btn_test_run")->click();
        // Waits until the worker is inside the blocking move; closing earlier would not exercise
        // the stop.
        QVERIFY(move.waitEntered());
        QTRY_VERIFY(!child<QPushButton>(*page, "btn_test_run")->isEnabled());
        dialog->close();
        dialog.reset();
        // 25 mm * 12800 / 10 mm = 32000, times the reduction of 2 makes 64000. A single entry also
        // shows that one move was started.
        QCOMPARE(move.pulses(), std::vector<int>{64000});
        QVERIFY(move.stops() >= 1);
    }

    // Two parts: Confirm returns axis records with the fixed values applied, then applyEdits()
    // writes them into another set without touching that set's clamp record.
    void axisDialogAcceptsFixedValuesAndStoresOnlyItsRecords()
    {
        AxisSettingDialog dialog;
        QovParam set;
        set.tolmPars.getParam("default").axParArray[1].setting.maxRunSpeed = 500.0f;
        dialog.setParam(set);
        QCOMPARE(dialog.tabWidget()->count(), 3);
        child<QPushButton>(dialog, "btn_yes")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const QovTolmParam entry = dialog.getParam().tolmPars.getParam("default");
        for (const ExtAxisPar& axis : entry.axParArray) {
            QCOMPARE(axis.setting.maxRunSpeed, 320.0f);
            QVERIFY(axis.setting.axisEnable);
        }
        // The second record keeps index 1 as its axis id after passing through its page.
        QCOMPARE(entry.axParArray[1].setting.axisId, 1);

        QovParam target;
        // Stands for a value the dialog does not own; it must still be there after applyEdits().
        target.extMarkerPar.clampPar.fSpeedMotor = 77.0f;
        dialog.applyEdits(target);
        QCOMPARE(target.extMarkerPar.clampPar.fSpeedMotor, 77.0f);
        QCOMPARE(target.tolmPars.getParam("default").axParArray[1].setting.maxRunSpeed, 320.0f);
    }

    // The configuration run from the property page and the marking dialogs: Confirm stores the
    // axes into set 0 as it is then, so a set loaded from a controller meanwhile keeps the rest.
    void axisConfigurationKeepsALoadMadeWhileOpen()
    {
        // editParameterSetZero() blocks in the dialog's event loop, so the steps are queued
        // beforehand and run from inside that loop once the dialog is the active modal widget.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<AxisSettingDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            // Changes set 0 behind the open dialog, whose own copy does not have the 66.
            QovParam loaded = setZero();
            loaded.extMarkerPar.clampPar.fSpeedMotor = 66.0f;
            storeSetZero(loaded);
            child<QLineEdit>(*dialog->property(1), "edit_pulse")->setText("5000");
            child<QPushButton>(*dialog, "btn_yes")->click();
        });
        // Returns once the queued steps have clicked Confirm; true means that the edits were
        // accepted.
        QVERIFY(AxisSettingDialog::editParameterSetZero(nullptr));
        const QovParam after = setZero();
        // The 66 came from the load and the 5000 from the dialog. Storing the dialog's whole copy
        // would have lost the 66.
        QCOMPARE(after.extMarkerPar.clampPar.fSpeedMotor, 66.0f);
        QCOMPARE(after.tolmPars.getParam("default").axParArray[1].setting.pitchPulse, 5000);
    }

    void modePageClamps_data()
    {
        QTest::addColumn<float>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<float>("back");
        // Truncation and rounding differ here: 2.7 must become 2, not 3.
        QTest::newRow("2.7 truncated") << 2.7f << "2" << 2.0f;
        QTest::newRow("0 raised to 1") << 0.0f << "1" << 1.0f;
        QTest::newRow("25 lowered to 10") << 25.0f << "10" << 10.0f;
    }
    // The three rows vary the speed step, which has a range of 1 to 10. The other checks are the
    // same in each row and cover number formatting, invalid text and members the page does not
    // read back.
    void modePageClamps()
    {
        QFETCH(float, stored);
        QFETCH(QString, shown);
        QFETCH(float, back);
        WhirlHitWidget page;
        page.m_rotMovePar.fSpeedStep = stored;
        page.m_rotMovePar.fWidthFactor = 0.0f;
        // Seven digits, one more than the form shows, so the loss in the last place becomes
        // visible after fetch().
        page.m_rotMovePar.fAccSpeed = 1234567.0f;
        // Neither this flag nor the axis id below is read by fetch(), so both must come back as
        // set.
        page.m_rotMovePar.bSortRevt = true;
        page.m_rotMovePar.axisId = 1;
        page.m_axisCount = 2;
        page.present();
        QCOMPARE(child<QLineEdit>(page, "SpeedInterpolationThreshold")->text(), shown);
        // Six significant digits turn 1234567 into 1.23457e+06, which fetch() then reads as
        // 1234570.
        QCOMPARE(child<QLineEdit>(page, "JointAcceleration")->text(), QString("1.23457e+06"));
        QCOMPARE(child<QLineEdit>(page, "leFiledAreSize_factor")->text(), QString("1"));
        QCOMPARE(child<CComboBox>(page, "AxisID")->count(), 2);
        // Text that is not a number is read as 0, so the motor speed becomes 0 and does not keep
        // its earlier value.
        child<QLineEdit>(page, "RollerMaxSpeed")->setText("abc");
        page.fetch();
        QCOMPARE(page.m_rotMovePar.fSpeedStep, back);
        QCOMPARE(page.m_rotMovePar.fWidthFactor, 1.0f);
        QCOMPARE(page.m_rotMovePar.fAccSpeed, 1234570.0f);
        QCOMPARE(page.m_rotMovePar.fSpeedMotor, 0.0f);
        QVERIFY(page.m_rotMovePar.bSortRevt);
        QCOMPARE(page.m_rotMovePar.axisId, 1);
    }

    // Confirm stores set 0 first, then writes the controller memory, then refreshes the views;
    // a set 0 loaded while the dialog was open keeps everything the dialog does not edit.
    void accessoryConfirmStoresInOrderAndKeepsLaterLoads()
    {
        // Stored before the dialog is built, because the dialog takes its working copy from set 0
        // at that point.
        QovParam stored;
        stored.extMarkerPar.clampPar.fSpeedMotor = 40.0f;
        storeSetZero(stored);
        ClampDialog dialog;
        QovParam loaded = setZero();
        loaded.extMarkerPar.rollerPar.fSpeedMotor = 55.0f;  // a link load while the dialog is open
        loaded.extMarkerPar.axisZParExt.setting.pitchPulse = 4321;
        storeSetZero(loaded);
        // The later load has no effect on the page: it still shows the 40 from the time the dialog
        // was built.
        QCOMPARE(child<QLineEdit>(dialog, "RollerMaxSpeed")->text(), QString("40"));
        child<QLineEdit>(dialog, "RollerMaxSpeed")->setText("45");
        child<QPushButton>(dialog, "btn_yes")->click();
        // The 45 in the first entry proves that set 0 was stored before the device was written,
        // and the list order that the views were refreshed last.
        QCOMPARE(m_steps, (QStringList{"device:45", "workArea"}));
        const QovParam after = setZero();
        // The edited clamp speed and the two values loaded meanwhile have to be present together
        // in the stored set.
        QCOMPARE(after.extMarkerPar.clampPar.fSpeedMotor, 45.0f);
        QCOMPARE(after.extMarkerPar.rollerPar.fSpeedMotor, 55.0f);
        QCOMPARE(after.extMarkerPar.axisZParExt.setting.pitchPulse, 4321);
        // The clamp axis was not edited, yet Confirm passes its record through the axis page,
        // which applies the limit of 320.
        QCOMPARE(after.extMarkerPar.clampParExt.setting.maxRunSpeed, 320.0f);

        // Read back from its file: what Confirm saved is what a restart sees.
        QCOMPARE(QovParamMgr::instance()->load(0), 0u);
        // These values now come from the file, because the load above replaced the set held in
        // memory.
        QCOMPARE(setZero().extMarkerPar.clampPar.fSpeedMotor, 45.0f);
        QCOMPARE(setZero().extMarkerPar.rollerPar.fSpeedMotor, 55.0f);
    }

    // The typed 99 must reach neither the stored set nor the device: no step is recorded and the
    // roller speed still equals that of a default set.
    void cancelStoresNothing()
    {
        RollerDialog dialog;
        child<QLineEdit>(dialog, "RollerMaxSpeed")->setText("99");
        child<QPushButton>(dialog, "btn_no")->click();
        QVERIFY(m_steps.isEmpty());
        QCOMPARE(setZero().extMarkerPar.rollerPar.fSpeedMotor, QovParam().extMarkerPar.rollerPar.fSpeedMotor);
    }

    void zAxisDialogEditsTheZAxis()
    {
        // Takes set 0 as left by init(), so the values checked below come from the edits made
        // here.
        AxisZDialog dialog;
        auto* page = qobject_cast<AxisSettingWidget*>(dialog.tabWidget()->widget(0));
        QVERIFY(page != nullptr);
        // The single axis dialog offers the entry with data 1, as setAxisId(0) does in the axis
        // page test.
        QCOMPARE(child<CComboBox>(*page, "AxisID")->itemData(0).toInt(), 1);
        child<QLineEdit>(*page, "edit_pulse")->setText("2000");
        child<QGroupBox>(*page, "gbox_test")->setChecked(true);
        child<QPushButton>(dialog, "btn_yes")->click();
        // One page feeds two places: the pulse count goes into the Z axis record, while the test
        // switch goes into the default entry's extension record.
        const QovParam after = setZero();
        QCOMPARE(after.extMarkerPar.axisZParExt.setting.pitchPulse, 2000);
        QVERIFY(after.tolmPars.getParam("default").tolmExtParam.axisExtPara.bEnableTest);
        // One device write and one refresh of the views.
        QCOMPARE(m_steps.size(), 2);
    }

    // The width factor survives a restart: stored on Confirm, put back into set 0 at start-up.
    void widthFactorIsKept()
    {
        {
            // The inner scope destroys the dialog before the restart is imitated, so nothing of it
            // can supply the factor later.
            WhirlHitDialog dialog;
            QCOMPARE(dialog.tabWidget()->count(), 2);
            child<QLineEdit>(dialog, "leFiledAreSize_factor")->setText("3");
            child<QPushButton>(dialog, "btn_yes")->click();
        }
        QCOMPARE(setZero().extMarkerPar.rotMovePar.fWidthFactor, 3.0f);
        // Overwrites set 0 with defaults. The reload then yields a factor of 1, so the 3 found
        // after restoreWidthFactor() can have come from the width-factor store alone.
        storeSetZero(QovParam());
        QCOMPARE(QovParamMgr::instance()->load(0), 0u);
        QCOMPARE(setZero().extMarkerPar.rotMovePar.fWidthFactor, 1.0f);
        axismark::restoreWidthFactor();
        QCOMPARE(setZero().extMarkerPar.rotMovePar.fWidthFactor, 3.0f);
        // The store is outside set 0 and init() does not reset it, so the factor is put back to 1
        // for the tests that follow.
        axismark::storeWidthFactor(1.0f);
    }

    // Three refusals in turn: no screw pitch, no diameter and no device. Each adds one message box
    // and none may reach the move function.
    void jogRefusesZeroDivisorsAndWithoutDevice()
    {
        BlockingMove move;
        AxisTurnDialog dialog;
        dialog.m_axisPar.setting.screwPitch = 0.0f;
        dialog.on_btn_test_zheng(5.0f);
        QCOMPARE(m_boxes.size(), 1);
        // The diameter matters once m_useDiameter is set; the screw pitch of 0 is then no longer
        // the divisor.
        AxisTurnDialog::setDiameterSource([] { return 0.0f; });
        dialog.m_useDiameter = true;
        dialog.on_btn_test_fan(5.0f);
        QCOMPARE(m_boxes.size(), 2);
        QVERIFY(move.pulses().empty());
        AxisTurnDialog::setDiameterSource({});

        AxisMoveTask::setDeviceCheck([] { return false; });
        dialog.m_useDiameter = false;
        // A valid pitch again, so the missing device is the one reason left for refusing.
        dialog.m_axisPar.setting.screwPitch = 10.0f;
        dialog.on_btn_test_zheng(5.0f);
        QCOMPARE(m_boxes.size(), 3);
        QVERIFY(move.pulses().empty());
    }

    // Close while the jog blocks: the move is stopped and the dialog waits for its worker.
    void closingDuringJogStopsAndWaits()
    {
        BlockingMove move;
        // A surface of 20 * pi mm over 10000 pulses turns the 10 mm jog into 1591 pulses.
        AxisTurnDialog::setDiameterSource([] { return 20.0f; });
        auto dialog = std::make_unique<AxisTurnDialog>();
        dialog->m_axisPar.setting.pitchPulse = 10000;
        dialog->m_useDiameter = true;
        // This slot jogs in the reverse direction, hence the negative count expected below.
        dialog->on_btn_test_fan(10.0f);
        // The close has to hit a move that is really running, so the test first waits for the
        // worker to enter it.
        QVERIFY(move.waitEntered());
        child<QPushButton>(*dialog, "btn_test_close")->click();
        // Destroying the dialog must end the worker first. move was declared earlier and lives on
        // until the function returns.
        dialog.reset();
        QCOMPARE(move.pulses(), std::vector<int>{-1591});
        QVERIFY(move.stops() >= 1);
        AxisTurnDialog::setDiameterSource({});
    }

    void jogClosesWhenTheMoveReturns()
    {
        BlockingMove move;
        // The move function returns at once, so the worker finishes without a stop request.
        move.setBlocking(false);
        AxisTurnDialog dialog;
        dialog.m_axisPar.setting.pitchPulse = 12800;
        dialog.m_axisPar.setting.screwPitch = 10.0f;
        dialog.show();
        dialog.on_btn_test_zheng(5.0f);
        // The dialog closes some time after the worker is done, so this runs the event loop until
        // it is hidden. The count is 5 * 12800 / 10 = 6400.
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(move.pulses(), std::vector<int>{6400});
    }

    // Checks that the card starts checked, hides its settings button when asked to, and reports a
    // click on its radio button.
    void cardSignals()
    {
        AxisShowWidget card;
        card.init(QString(), QStringLiteral("Z轴"), true, false);
        QVERIFY(child<QRadioButton>(card, "isChecked")->isChecked());
        QVERIFY(child<QPushButton>(card, "setting")->isHidden());
        // Attached after init(), so signals sent during the set-up are not counted.
        QSignalSpy checked(&card, &AxisShowWidget::signal_CheckedChange);
        // The click has to switch the button off. With Qt's default exclusive behaviour a lone
        // checked radio button would stay on and send no change.
        child<QRadioButton>(card, "isChecked")->click();
        QCOMPARE(checked.size(), 1);
        QCOMPARE(checked.at(0).at(0).toBool(), false);
    }

    // The mark type decides which fields can be edited. Type 0 blocks the scan fields and leaves
    // stripe width, delay and the frequency switch open.
    void followUpModeRules()
    {
        M2JPar record;
        record.m2jType = 0;
        JMParamDlg none(record);
        for (const char* name : {"edt_StepLen", "edt_DccAngle", "edt_PosAccuracy", "cmb_ScanDir", "cmb_ScanType"})
            QVERIFY2(!child<QWidget>(none, name)->isEnabled(), name);
        for (const char* name : {"edt_StripeWidth", "edt_DelayTime", "ckb_FreqFollow"})
            QVERIFY2(child<QWidget>(none, name)->isEnabled(), name);
        // Type 7 has no entry in the combo, so nothing is selected and the step length stays
        // disabled, but the four axis tabs are still built.
        record.m2jType = 7;
        JMParamDlg beyond(record);
        QCOMPARE(child<QComboBox>(beyond, "cmb_MarkType")->currentIndex(), -1);
        QVERIFY(!child<QWidget>(beyond, "edt_StepLen")->isEnabled());
        QCOMPARE(child<QTabWidget>(beyond, "tab_MoAxCfg")->count(), 4);
    }

    // Uses the second axis page with a stored logic number of 7, shows the name Z all the same,
    // and follows how the limit check boxes enable the controls that depend on them.
    void followUpAxisPage()
    {
        M2JPar record;
        record.arPar[1].nLogicNo = 7;
        record.arPar[1].nLimSignal = 2;
        record.arPar[1].bLimLeft = true;
        JMAxisParam page(record, 1);
        QCOMPARE(child<QComboBox>(page, "cmb_MoAxNo")->currentText(), QString("Z"));
        QVERIFY(!child<QCheckBox>(page, "chk_LimSignal")->isChecked());
        QVERIFY(!child<QCheckBox>(page, "chk_LimSignal")->isEnabled());
        QVERIFY(child<QWidget>(page, "edt_MoveDist")->isEnabled());
        QCOMPARE(child<QTableWidget>(page, "tbl_UnifPara")->rowCount(), 10);
        // Checking the zero limit enables the signal box, although the record with signal 2 had
        // left it unchecked and disabled.
        child<QCheckBox>(page, "chk_LimZero")->setChecked(true);
        QVERIFY(child<QCheckBox>(page, "chk_LimSignal")->isEnabled());
        QVERIFY(!child<QWidget>(page, "btn_movLeft")->isEnabled());
    }

    // What the operator edits is what Confirm returns; text that is not a number keeps the value.
    void followUpEditsAreReadBack()
    {
        M2JPar record;
        JMParamDlg dialog(record);
        // Type 3 unlocks the scan direction, which has to be enabled before the operator could
        // choose one.
        child<QComboBox>(dialog, "cmb_MarkType")->setCurrentIndex(3);
        QVERIFY(child<QWidget>(dialog, "cmb_ScanDir")->isEnabled());
        child<QComboBox>(dialog, "cmb_ScanDir")->setCurrentIndex(1);
        child<QLineEdit>(dialog, "edt_StripeWidth")->setText("0.5");
        child<QLineEdit>(dialog, "edt_DelayTime")->setText("abc");
        // The third tab belongs to arPar[2]; the edits made on it are checked against that element
        // below.
        auto* page = qobject_cast<JMAxisParam*>(child<QTabWidget>(dialog, "tab_MoAxCfg")->widget(2));
        QVERIFY(page != nullptr);
        child<QLineEdit>(*page, "edt_VelMax")->setText("1500");
        // Row 3 of the table is element 3 of the pulse list, and column 2 holds its editable pulse
        // value.
        child<QTableWidget>(*page, "tbl_UnifPara")->item(3, 2)->setText("1234");
        child<QPushButton>(dialog, "btn_ok")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const M2JPar back = dialog.getJMParam();
        QCOMPARE(back.m2jType, 3u);
        QCOMPARE(int(back.nMainDir), 1);
        QCOMPARE(back.fStripeWidth, 0.5);
        QCOMPARE(back.fDelayTime, 0.0);
        QCOMPARE(back.arPar[2].fMaxVel, 1500.0);
        QCOMPARE(back.arPar[2].vUniPulse[3], 1234);
        // The first axis was not edited and must keep its speed, which shows that one page does
        // not write into another's record.
        QCOMPARE(back.arPar[0].fMaxVel, record.arPar[0].fMaxVel);
    }

    // On a 1366 x 768 screen, with a title bar of up to 40 pixels, the whole dialog fits and
    // Confirm and Cancel lie within it; the axis pages keep their full height and scroll.
    void followUpDialogFitsASmallScreen_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QStringLiteral("tr_en");
        QTest::newRow("Chinese") << QStringLiteral("tr_chs");
    }

    // Runs once per language because text length changes the layout. The dialog is shown for real,
    // since sizes and positions are settled by then, and is compared with a fixed size, not with
    // the machine's own screen.
    void followUpDialogFitsASmallScreen()
    {
        QFETCH(QString, language);
        // The language settings are global, so they are saved here and put back at the end for the
        // tests that follow.
        const QString previousFolder = CUiPropertyObj::getLanguageDirection();
        const QString previousLanguage = CUiPropertyObj::getCurrentLanguage();
        CUiPropertyObj::setLanguageDirection(QStringLiteral(":/Resources/lang"));
        CUiPropertyObj::setCurrentLanguage(language);
        {
            JMParamDlg dialog{M2JPar()};
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            const QSize screen(1366, 768);
            const int titleBar = 40;
            // With 40 pixels for the title bar, 728 of the 768 remain for the dialog itself.
            QVERIFY2(dialog.width() <= screen.width() && dialog.height() + titleBar <= screen.height(),
                     qPrintable(QStringLiteral("%1 x %2").arg(dialog.width()).arg(dialog.height())));
            for (const char* name : {"btn_ok", "btn_cancle"}) {
                auto* button = child<QPushButton>(dialog, name);
                QVERIFY(button->isVisible());
                // A button's own position is relative to its parent, so it is mapped to the dialog
                // before the rectangles are compared.
                QVERIFY2(dialog.rect().contains(QRect(button->mapTo(&dialog, QPoint(0, 0)), button->size())), name);
            }
            auto* pages = child<QTabWidget>(dialog, "tab_MoAxCfg");
            QVERIFY(pages->isVisible());
            // A tab widget squeezed below its minimum size hint would cut off its pages even
            // though the dialog as a whole fits.
            QVERIFY(pages->height() >= pages->minimumSizeHint().height());
            QVERIFY(pages->width() >= pages->minimumSizeHint().width());
        }
        CUiPropertyObj::setLanguageDirection(previousFolder);
        // Nothing is set back when no language was chosen before, as an empty name does not stand
        // for one.
        if (!previousLanguage.isEmpty())
            CUiPropertyObj::setCurrentLanguage(previousLanguage);
    }

    // The helper receives a function that builds the widget, not a finished one, and returns a
    // list of strings that must be empty. Each comparison checks one dialog, so a failure points
    // to it.
    void screenshots()
    {
        QCOMPARE(AppScreens::saveInBothLanguages("AxisSettingDialog", [] { return std::make_unique<AxisSettingDialog>(); }),
                 QStringList());
        QCOMPARE(AppScreens::saveInBothLanguages("AxisZDialog", [] { return std::make_unique<AxisZDialog>(); }),
                 QStringList());
        QCOMPARE(AppScreens::saveInBothLanguages("WhirlHitDialog", [] {
                     auto dialog = std::make_unique<WhirlHitDialog>();
                     // Selects the rotary-move page, because the dialog opens on its axis page.
                     dialog->tabWidget()->setCurrentIndex(1);
                     return dialog;
                 }),
                 QStringList());
        QCOMPARE(AppScreens::saveInBothLanguages("ClampDialog", [] {
                     auto dialog = std::make_unique<ClampDialog>();
                     dialog->tabWidget()->setCurrentIndex(1);
                     return dialog;
                 }),
                 QStringList());
        QCOMPARE(AppScreens::saveInBothLanguages("RollerDialog", [] { return std::make_unique<RollerDialog>(); }),
                 QStringList());
        QCOMPARE(AppScreens::saveInBothLanguages("AxisShowWidget", [] {
                     auto card = std::make_unique<AxisShowWidget>();
                     // The card gets its content from init(), so it is filled before the picture
                     // is taken.
                     card->init(QString(), AxisShowWidget::tr("滚轴"), true, true);
                     return card;
                 }),
                 QStringList());
        QCOMPARE(AppScreens::saveInBothLanguages("JMParamDlg", [] { return std::make_unique<JMParamDlg>(M2JPar()); }),
                 QStringList());
        QCOMPARE(AppScreens::saveInBothLanguages("AxisTurnDialog", [] { return std::make_unique<AxisTurnDialog>(); }),
                 QStringList());
    }
};

// The Q_OBJECT class above lives in this source file, so its moc output is included at the end.
APP_TEST_MAIN(AxisDialogsTest)
#include "axisDialogsTest.moc"
