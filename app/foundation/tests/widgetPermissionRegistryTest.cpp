// The registry of guarded widgets over a user store of its own, without an application object:
// rights applied at every change of user or rights in both modes, refusal of whatever is not
// explicitly granted, and widgets or registries that go away first.
#include "foundation/UserStore.h"
#include "foundation/WidgetPermissionRegistry.h"
#include "foundation/passwordHash.h"
#include "rightsLists.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

using app_test::allBut;
using app_test::Rights;
using app_test::without;

}  // namespace

class WidgetPermissionRegistryTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    std::unique_ptr<UserStore> m_users;
    std::unique_ptr<WidgetPermissionRegistry> m_registry;

private slots:
    void initTestCase()
    {
        QVERIFY(qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr);
        ternvale::setPasswordHashIterations(1000);
    }
    void init()
    {
        m_registry.reset();
        m_users = std::make_unique<UserStore>([this] { return m_home.filePath("user.cfg"); });
        m_users->setLoginFailureDelay([](int) {});
        m_users->startUp({"default-pass", "admin-pass"});
        m_registry = std::make_unique<WidgetPermissionRegistry>(*m_users);
    }
    void cleanup()
    {
        m_registry.reset();
        m_users.reset();
    }

    void builtInUsersDisableNothing()
    {
        QPushButton guarded;
        m_registry->guardWidget(&guarded, PermissionFileSave, PermissionModeDisable);
        QVERIFY(guarded.isEnabled());
        QCOMPARE(m_registry->widgetRight(&guarded), 0);
    }

    void logoutOfDefaultChangesNothing()
    {
        QPushButton button;
        m_registry->guardWidget(&button, PermissionFileSave, PermissionModeDisable);
        button.setEnabled(false);  // the caller's own state stays: nothing is re-applied
        QCOMPARE(m_users->logOut(), 0);
        QVERIFY(!button.isEnabled());
    }

    // The rights of whoever is current are applied at log-in and again at log-out, in both
    // modes; a widget that is not guarded is never touched.
    void rightsFollowLoginAndLogout()
    {
        QCOMPARE(m_users->addRecord({"operator", "op-pass", allBut(PermissionConfigLaser)}), 0);
        m_users->setRights("Default", allBut(PermissionFileSave));

        QPushButton saveButton, laserPage, plain;
        plain.setEnabled(false);
        m_registry->guardWidget(&saveButton, PermissionFileSave, PermissionModeDisable);
        m_registry->guardWidget(&laserPage, PermissionConfigLaser, PermissionModeHide);
        QVERIFY(!saveButton.isEnabled());
        QVERIFY(!laserPage.isHidden());

        QCOMPARE(m_users->logIn("operator", "op-pass"), 0);
        QVERIFY(saveButton.isEnabled());
        QVERIFY(laserPage.isHidden());

        QCOMPARE(m_users->logIn("operator", "wrong"), 1);  // a failure changes nothing
        QVERIFY(saveButton.isEnabled());

        QCOMPARE(m_users->logOut(), 0);
        QVERIFY(!saveButton.isEnabled());
        QVERIFY(!laserPage.isHidden());
        QVERIFY(!plain.isEnabled());

        // A change of the current user's rights is applied at once.
        m_users->setRights("Default", defaultPermissionList());
        QVERIFY(saveButton.isEnabled());

        // Leaving the registry keeps the widget's present state.
        m_users->setRights("Default", allBut(PermissionFileSave));
        m_registry->releaseWidget(&saveButton);
        m_users->setRights("Default", defaultPermissionList());
        QVERIFY(!saveButton.isEnabled());
        QCOMPARE(m_registry->widgetRight(&saveButton), 2);
    }

    // Nothing is granted that was not granted explicitly: a right missing from the user's list,
    // an empty list and a current user that no longer exists all refuse.
    void denyByDefault_data()
    {
        QTest::addColumn<int>("situation");
        QTest::newRow("right missing from the list") << 0;
        QTest::newRow("empty rights") << 1;
        QTest::newRow("current user deleted") << 2;
    }
    void denyByDefault()
    {
        QFETCH(int, situation);
        const Rights rights = situation == 0 ? without(PermissionFileSave) : Rights{};
        QCOMPARE(m_users->addRecord({"clerk", "pw", situation == 2 ? defaultPermissionList() : rights}), 0);
        QCOMPARE(m_users->logIn("clerk", "pw"), 0);

        QPushButton save, edit;
        m_registry->guardWidget(&save, PermissionFileSave, PermissionModeDisable);
        m_registry->guardWidget(&edit, PermissionFileEdit, PermissionModeHide);
        if (situation == 2) {
            QVERIFY(save.isEnabled());
            QCOMPARE(m_users->removeRecord("clerk"), 0);
            m_registry->applyRights();
        }
        QCOMPARE(m_registry->widgetRight(&save), 1);
        QVERIFY(!save.isEnabled());
        QVERIFY(m_registry->setEnabledUnlessRefused(&save, true));
        QVERIFY(!save.isEnabled());
        if (situation != 0) {
            QVERIFY(edit.isHidden());
            QVERIFY(m_registry->setVisibleUnlessRefused(&edit, true));
            QVERIFY(edit.isHidden());
        } else {
            QVERIFY(!edit.isHidden());
        }
    }

    void widgetQueries()
    {
        QPushButton free, guarded;
        QCOMPARE(m_registry->widgetRight(&free), 2);
        QVERIFY(!m_registry->setEnabledUnlessRefused(&free, false));
        QVERIFY(!free.isEnabled());
        QVERIFY(!m_registry->setVisibleUnlessRefused(&free, true));
        m_registry->guardWidget(&guarded, PermissionConfigIO, PermissionModeDisable);
        QCOMPARE(m_registry->widgetRight(&guarded), 0);
        QCOMPARE(m_registry->widgetRight(&guarded, "Nobody"), 1);
        QCOMPARE(m_registry->widgetRight(&guarded, "Admin"), 0);
        // Registering again changes the entry's type and mode.
        m_users->setRights("Default", allBut(PermissionConfigOther));
        m_registry->guardWidget(&guarded, PermissionConfigOther, PermissionModeHide);
        QVERIFY(guarded.isHidden());
        QVERIFY(guarded.isEnabled());
        WidgetPermissionRegistry::applyMode(&guarded, PermissionModeHide, true);
        QVERIFY(!guarded.isHidden());
        WidgetPermissionRegistry::applyMode(&guarded, PermissionModeDisable, false);
        QVERIFY(!guarded.isEnabled());
        // One user's item applied to a widget, whoever is current.
        m_registry->applyRights(&guarded, {PermissionConfigOther, PermissionModeDisable}, "Admin");
        QVERIFY(guarded.isEnabled());
        m_registry->guardWidget(nullptr, PermissionFileSave, PermissionModeDisable);  // ignored
    }

    // A widget destroyed without leaving the registry must not be touched later; one removed and
    // entered again leaves it once.
    void destroyedWidgetLeavesTheRegistry()
    {
        auto* doomed = new QPushButton;
        m_registry->guardWidget(doomed, PermissionFileSave, PermissionModeDisable);
        delete doomed;
        QCOMPARE(m_registry->widgetRight(doomed), 2);
        m_users->setRights("Default", allBut(PermissionFileSave));  // applies the registry

        auto* again = new QPushButton;
        m_registry->guardWidget(again, PermissionFileSave, PermissionModeDisable);
        m_registry->releaseWidget(again);
        m_registry->guardWidget(again, PermissionFileSave, PermissionModeDisable);
        delete again;
        QCOMPARE(m_registry->widgetRight(again), 2);
        m_users->setRights("Default", defaultPermissionList());
    }

    // A registry that goes first leaves the store silent and the widgets it guarded free.
    void registryGoesBeforeItsWidgets()
    {
        auto widget = std::make_unique<QPushButton>();
        m_registry->guardWidget(widget.get(), PermissionFileSave, PermissionModeDisable);
        m_registry.reset();
        m_users->setRights("Default", allBut(PermissionFileSave));
        QVERIFY(widget->isEnabled());
        widget.reset();  // its destroyed signal reaches no registry
    }
};

// A plain toolkit application, no application object of ours. As in the application it lives
// until the process exits: the offscreen platform does not free its screen when it is destroyed.
int main(int argc, char** argv)
{
    static int appArgc = argc;
    static QApplication* app = new QApplication(appArgc, argv);
    Q_UNUSED(app);
    WidgetPermissionRegistryTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "widgetPermissionRegistryTest.moc"
