// The log-in dialog over the application's user store: who is listed, what a log-in and a
// log-out do, and that a failed try neither tells which part was wrong nor keeps the password.
#include "mainwindow/LoginDialog.h"

#include "foundation/CUiPropertyObj.h"
#include "foundation/passwordHash.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/screenLanguages.h"
#include "qovlink/qovDirMgr.h"
#include "widgets/CComboBox.h"
#include "widgets/CMessageBox.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Reads the row's item data, not the text on show, so the tests compare user names through the
// value the row carries.
QString listedValue(LoginDialog& d, int index)
{
    return d.findChild<CComboBox*>("combo_user")->itemData(index).toString();
}

}  // namespace

// The user store is reached through static calls and outlives each test, so init() rebuilds it and
// the tests may run in any order. Each test then starts with "Default" as the current user and
// "Operator" added.
class LoginDialogTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    // The text of each message box since init(), in the order asked.
    QStringList m_boxes;

private slots:
    void initTestCase()
    {
        QovDirMgr::setUserPath(m_home.path().toStdString());
        // Set before init() adds the first user, so each password in this program is hashed with
        // the same count.
        ternvale::setPasswordHashIterations(1000);
        // An empty function in place of the delay keeps the deliberate failures below from
        // waiting.
        CUiPropertyObj::setLoginFailureDelay([](int) {});
        // Answers at once instead of leaving a box open for a click, and keeps the text so that a
        // test can tell which message came and how often.
        CMessageBox::setAnswerFunction([this](const QString& text, const QString&, int) {
            m_boxes << text;
            return 8;
        });
    }
    // Qt Test calls this before each test function and again for each data row. The file goes
    // before initUserStore(), so users saved by an earlier test can't come back, and the log-out
    // drops whoever that test left logged in.
    void init()
    {
        m_boxes.clear();
        QFile::remove(CUiPropertyObj::userFilePath());
        CUiPropertyObj::userUnLogin();
        CUiPropertyObj::initUserStore();
        QCOMPARE(CUiPropertyObj::addUser({"Operator", "Op-pass", defaultPermissionList()}), 0);
    }

    void listsEveryUserButDefault()
    {
        LoginDialog d;
        auto* users = d.findChild<CComboBox*>("combo_user");
        // init() adds only "Operator"; "Admin" comes from initUserStore().
        QCOMPARE(users->count(), 2);
        QCOMPARE(listedValue(d, 0), QString("Admin"));
        QCOMPARE(listedValue(d, 1), QString("Operator"));
        // "Default" is current: the first listed user is preselected.
        QCOMPARE(users->currentIndex(), 0);
        // The dialog is never shown here, so isVisible() would be false for both buttons;
        // isVisibleTo() tells whether they would appear with it.
        QVERIFY(!d.findChild<QPushButton*>("btn_unlogin")->isVisibleTo(&d));
        QVERIFY(d.findChild<QPushButton*>("btn_login")->isVisibleTo(&d));

        QCOMPARE(CUiPropertyObj::userLogin("Operator", "Op-pass"), 0);
        // A second dialog, built after the log-in, shows that the preselection follows the current
        // user: "Operator" in row 1, not the first row.
        LoginDialog afterLogin;
        QCOMPARE(afterLogin.findChild<CComboBox*>("combo_user")->currentData().toString(), QString("Operator"));
    }

    // Unknown user and wrong password (case counts) get the same text; the dialog stays open,
    // the password field is empty again and the store is unchanged.
    void failedTriesLookAlike_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::newRow("wrong password") << "Operator" << "wrong";
        QTest::newRow("password in other case") << "Operator" << "op-pass";
        // The password is the right one for "Ghost", so only the missing user can make this row
        // fail.
        QTest::newRow("user removed after the list was read") << "Ghost" << "Op-pass";
    }
    void failedTriesLookAlike()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        // "Ghost" must exist while the dialog is built and be gone before the click: the name can
        // then still be picked from the list although the store no longer knows it.
        QCOMPARE(CUiPropertyObj::addUser({"Ghost", "Op-pass", defaultPermissionList()}), 0);
        LoginDialog d;
        QCOMPARE(CUiPropertyObj::deleteUser("Ghost"), 0);
        d.show();
        auto* users = d.findChild<CComboBox*>("combo_user");
        users->setCurrentValue(user);
        auto* edit = d.findChild<QLineEdit*>("edit_password");
        edit->setText(password);
        QTest::mouseClick(d.findChild<QPushButton*>("btn_login"), Qt::LeftButton);
        // Comparing the whole list also proves that exactly one box came up.
        QCOMPARE(m_boxes, QStringList{CUiPropertyObj::loginFailedString()});
        QVERIFY(d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(edit->text().isEmpty());
        QCOMPARE(CUiPropertyObj::getCurrentUser(), QString("Default"));
    }

    void returnLogsInAndRetryAfterAFailureWorks()
    {
        LoginDialog d;
        d.show();
        auto* edit = d.findChild<QLineEdit*>("edit_password");
        d.findChild<CComboBox*>("combo_user")->setCurrentValue(QString("Operator"));
        QTest::keyClicks(edit, "nope");
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY(d.isVisible());
        // Nothing clears the field here: had the failed try left its text, this would make
        // "nopeOp-pass" and the log-in would fail.
        QTest::keyClicks(edit, "Op-pass");
        // The keypad's Enter is a different key code from Return, used above; both must log in.
        QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(!d.isVisible());
        QCOMPARE(CUiPropertyObj::getCurrentUser(), QString("Operator"));
    }

    void sharedDialogForgetsThePasswordBetweenShows()
    {
        LoginDialog* shared = LoginDialog::instance();
        QCOMPARE(shared, LoginDialog::instance());
        shared->show();
        shared->findChild<QLineEdit*>("edit_password")->setText("half typed");
        shared->hide();
        shared->show();
        QVERIFY(shared->findChild<QLineEdit*>("edit_password")->text().isEmpty());
        // The shared instance outlives this test, so it is hidden again before the next one.
        shared->hide();
    }

    void logoutReturnsToDefaultAndOffersLogIn()
    {
        // Logs in through the store, not the dialog, so the dialog is switched to its logged-in
        // state by hand below.
        QCOMPARE(CUiPropertyObj::userLogin("Operator", "Op-pass"), 0);
        LoginDialog d;
        d.setLoginUi(true);
        d.show();
        QTest::mouseClick(d.findChild<QPushButton*>("btn_unlogin"), Qt::LeftButton);
        QCOMPARE(CUiPropertyObj::getCurrentUser(), QString("Default"));
        // Checked before the buttons: in a hidden dialog isVisible() is false for each child, and
        // the next check would pass without proving anything.
        QVERIFY(d.isVisible());
        QVERIFY(!d.findChild<QPushButton*>("btn_unlogin")->isVisible());
        QVERIFY(d.findChild<QPushButton*>("btn_login")->isVisible());
    }

    void screenshots()
    {
        // Passes a factory rather than a dialog, so each call yields a fresh one; an empty list is
        // the pass.
        QCOMPARE(AppScreens::saveInBothLanguages("LoginDialog", [] { return std::make_unique<LoginDialog>(); }),
                 QStringList());
    }
};

APP_TEST_MAIN(LoginDialogTest)
#include "loginDialogTest.moc"
