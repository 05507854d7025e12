// The controller parameter pages on their own: what present and fetch do to the values
// (clamping, swapped speed limits, values carried through hidden widgets), what getParam copies,
// the platform address written only on confirmation and only with the right, and the red-light
// preview, which leaves parameter set 0 as it was.
#include "ConfigOther.h"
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

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

QString textOf(QWidget& page, const char* edit) { return page.findChild<QLineEdit*>(edit)->text(); }
void type(QWidget& page, const char* edit, const QString& text) { page.findChild<QLineEdit*>(edit)->setText(text); }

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

    void screenshots()
    {
        QCOMPARE(AppScreens::saveInBothLanguages("ConfigOther", [] { return std::make_unique<ConfigOther>(); }),
                 QStringList());
        QCOMPARE(AppScreens::saveInBothLanguages("ConfigRedLight", [] { return std::make_unique<ConfigRedLight>(); }),
                 QStringList());
    }
};

APP_TEST_MAIN(ConfigPagesTest)
#include "configPagesTest.moc"
