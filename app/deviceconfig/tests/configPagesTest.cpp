// The controller parameter pages on their own: what present and fetch do to the values
// (clamping, swapped speed limits, values carried through hidden widgets), what getParam copies,
// the platform address written only on confirmation and only with the right, and the red-light
// preview, which leaves parameter set 0 as it was.
#include "ConfigOther.h"
#include "ConfigPort.h"
#include "ConfigRedLight.h"

#include "CComboBox.h"
#include "CMessageBox.h"
#include "CUiPropertyObj.h"
#include "UiParamMgr.h"
#include "appTestMain.h"
#include "passwordHash.h"
#include "rightsLists.h"
#include "screenLanguages.h"

#include "qovlink/qovDevMgr.h"
#include "qovlink/qovDirMgr.h"
#include "qovlink/qovParamMgr.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

QString textOf(QWidget& page, const char* edit) { return page.findChild<QLineEdit*>(edit)->text(); }
void type(QWidget& page, const char* edit, const QString& text) { page.findChild<QLineEdit*>(edit)->setText(text); }

// The operator picks the item carrying the value, as a click in the list does.
void choose(QWidget& page, const QString& list, int value)
{
    auto* box = page.findChild<CComboBox*>(list);
    QVERIFY2(box != nullptr, qPrintable(list));
    const int item = box->findData(value);
    QVERIFY2(item >= 0, qPrintable(list));
    static_cast<QComboBox*>(box)->setCurrentIndex(item);
}

int portOf(QWidget& page, const QString& list) { return page.findChild<CComboBox*>(list)->currentData().toInt(); }

QovTolmParam setZeroRecord() { return QovParamMgr::instance()->getQovParam(0).tolmPars.getParam("default"); }

}  // namespace

class ConfigPagesTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    QStringList m_boxes;

private slots:
    void initTestCase()
    {
        QovDirMgr::setUserPath(m_home.path().toStdString());
        QVERIFY(QDir().mkpath(QString::fromStdString(QovDirMgr::configPath().getPathA())));
        ternvale::setPasswordHashIterations(1000);
        CMessageBox::setAnswerFunction([this](const QString& text, const QString&, int) {
            m_boxes << text;
            return 8;
        });
    }
    void init()
    {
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
        QTest::newRow("minimum above maximum: swapped") << "200" << "3000" << 3000 << 200;
        QTest::newRow("equal stay") << "700" << "700" << 700 << 700;
        QTest::newRow("below 1 and above 10000 clamped") << "20000" << "0" << 10000 << 1;
    }
    void otherPageSpeedsAndCounters()
    {
        QFETCH(QString, maxTyped);
        QFETCH(QString, minTyped);
        QFETCH(int, maxStored);
        QFETCH(int, minStored);
        QovTolmParam record;
        record.tolmExtParam.markCtrlPara.totalMarkCount = 1500000;
        record.tolmExtParam.markCtrlPara.totalMarkTime = 123456789;
        record.tolmExtParam.markCtrlPara.bAutoProtectFile = true;
        ConfigOther page;
        page.setParam(record, 0);
        type(page, "galvMaxSpeed", maxTyped);
        type(page, "galvMinSpeed", minTyped);
        page.fetch();
        QovTolmParam out;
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
        const std::string before = UiParamMgr::instance()->get().serverUrl;
        ConfigOther page;
        QCOMPARE(textOf(page, "lineEdit_server"), QString::fromStdString(before));
        type(page, "lineEdit_server", "https://platform.example/");
        page.fetch();
        QCOMPARE(UiParamMgr::instance()->get().serverUrl, before);  // a tab change or Cancel keeps it
        page.applyPlatformAddress();
        QCOMPARE(UiParamMgr::instance()->get().serverUrl, std::string("https://platform.example/"));

        QCOMPARE(CUiPropertyObj::setUserPermission("Default", app_test::allBut(PermissionSystemSettingUserManage)), 0);
        ConfigOther operatorPage;
        auto* edit = operatorPage.findChild<QLineEdit*>("lineEdit_server");
        QVERIFY(edit->isReadOnly());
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
        red.offset = {1500.0, -3.25};
        red.scale = {0.0, 2.5};
        red.focusOffset = {7.0, 8.0};
        red.bInnerSrc = true;
        ConfigRedLight page;
        page.setParam(record, 0);
        const QString speedShown = textOf(page, "leRedLightSpeed");
        page.present();
        QCOMPARE(textOf(page, "leRedLightSpeed"), speedShown);  // presenting twice changes nothing
        QCOMPARE(speedShown, QString("1234.6"));
        page.fetch();
        QovTolmParam out;
        page.getParam(out);
        QCOMPARE(out.redParam.outlineType, 1);
        QCOMPARE(page.getRedType(), 1);
        QCOMPARE(out.redParam.offset.x, 1000.0);
        QCOMPARE(out.redParam.offset.y, -3.25);
        QCOMPARE(out.redParam.scale.x, 0.0001);
        QCOMPARE(out.redParam.focusOffset.y, 8.0);  // not on the page, carried
        QVERIFY(out.redParam.bInnerSrc);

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
        QovDevMgr::instance()->reset();
        const double speedBefore = setZeroRecord().redParam.speed;
        ConfigRedLight page;
        page.setParam(setZeroRecord(), 0);
        type(page, "leRedLightSpeed", "42");
        QTest::mouseClick(page.findChild<QWidget*>("btnRedLightPreView"), Qt::LeftButton);
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY2(m_boxes.front().startsWith("Device is invalid"), qPrintable(m_boxes.front()));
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
        QTest::newRow("door takes the red light input's port")
            << "cmbRedLightInput" << 2 << "cmbDoorInput" << 2 << "Conflict with red light input port";
        QTest::newRow("hidden laser-ready input blocks the start input")
            << "cmbRDYInput" << 3 << "cmbStartMarkInput" << 3 << "Conflict with laser ready input port";
        QTest::newRow("marking output takes the buzzer's port")
            << "cmbBuzzerOutput" << 1 << "cmbMarkingOutput" << 1 << QString::fromUtf8("与其他输出信号冲突");
        QTest::newRow("focus output takes the marking end port")
            << "cmbMarkEndOutput" << 7 << "cbbFocus1" << 7 << "Conflict with marking end output port";
        QTest::newRow("Close never conflicts") << "cmbRedLightInput" << -1 << "cmbDoorInput" << -1 << "";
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
        QVERIFY(m_boxes.isEmpty());
        choose(page, changed, chosen);
        QCOMPARE(m_boxes, warning.isEmpty() ? QStringList() : QStringList{warning});
        QCOMPARE(portOf(page, changed), warning.isEmpty() ? chosen : -1);
        QCOMPARE(portOf(page, holder), held);
    }

    void inputPortsRunFromZeroToSeven()
    {
        ConfigPort page;
        auto* door = page.findChild<CComboBox*>("cmbDoorInput");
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
        record.tolmExtParam.IOExtPara.stopMarkGpi[0].bEnable = true;
        record.tolmExtParam.IOExtPara.stopMarkGpi[0].index = 0;
        record.tolmExtParam.IOExtPara.stopMarkMsg[0] = "Guard open";
        ConfigPort page;
        page.setParam(record, 0);
        QVERIFY(!page.findChild<QLineEdit*>("lePort0")->isReadOnly());
        choose(page, "cmbFlameInput", 0);
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY(m_boxes.front().endsWith("[0]"));
        QCOMPARE(portOf(page, "cmbFlameInput"), -1);

        m_boxes.clear();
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
        io.bHardWareTrigger = true;
        io.startMarkGpi.index = 5;
        io.startMarkGpi.bEnable = true;
        io.pauseMarkGpi.bEnable = false;
        io.pauseMarkGpi.index = 4;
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
        const std::array<int8_t, 6> pins{-1, 0, 1, -1, 1, 0};
        QCOMPARE(out.laserParam.checkPar.pinState, pins);
        QCOMPARE(out.ioParam.markLightGpo.index, 6);  // carried
        QCOMPARE(out.ioParam.redFocusGpo.index, 5);
        QovTolmParam untouched;
        page.getParam(untouched);
        QCOMPARE(untouched.galvoParam.galvoSize, QovTolmParam().galvoParam.galvoSize);
    }

    void screenshots()
    {
        const QStringList wrong = AppScreens::saveInBothLanguages("ConfigPort", [] { return std::make_unique<ConfigPort>(); });
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(" | ")));
        QCOMPARE(AppScreens::saveInBothLanguages("ConfigOther", [] { return std::make_unique<ConfigOther>(); }),
                 QStringList());
        QCOMPARE(AppScreens::saveInBothLanguages("ConfigRedLight", [] { return std::make_unique<ConfigRedLight>(); }),
                 QStringList());
    }
};

APP_TEST_MAIN(ConfigPagesTest)
#include "configPagesTest.moc"
