// The dialogs of the settings and axis folders as the main window installs them at start-up:
// each menu entry, top-tool-bar entry and command id opens its own dialog; an accepted system
// settings dialog is applied and a cancelled one is not; the top tool bar's zoom reaches the
// current view; the account display shows the account the online services report and opens
// the personal centre on a click; the home tab shows the start page its builder makes, with the
// recently used files.
#include "editor/DocScene.h"
#include "editor/DocView.h"
#include "foundation/CApp.h"
#include "foundation/UiParamMgr.h"
#include "foundation/tests/appTestMain.h"
#include "mainwindow/AccountDisplay.h"
#include "mainwindow/DocViewDock.h"
#include "mainwindow/MainAct.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/TitleWidgetPair.h"
#include "mainwindow/TopEditTool.h"
#include "modalWatcher.h"
#include "widgets/CAction.h"
#include "widgets/CWidget.h"
#include "mainwindow/tests/windowTestSupport.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <functional>

// How a row of the table reaches its dialog.
using DialogEntry = std::function<void()>;
Q_DECLARE_METATYPE(DialogEntry)

class MainWindowDialogsTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    QString m_homeIdGiven;
    QList<QPair<QWidget*, std::vector<std::string>>> m_recentShown;

    static MainWindow* window() { return MainWindow::instance(); }

    // Sends the id through the window's other-actions slot, as a menu entry does.
    static void sendOthers(int id)
    {
        CAction action(window());
        action.setValue(QVariant(id));
        connect(&action, SIGNAL(triggered(bool)), window(), SLOT(slot_othersAct()));
        action.trigger();
    }

    static void triggerFormAction(const char* name)
    {
        auto* action = window()->findChild<QAction*>(name);
        QVERIFY2(action != nullptr, name);
        action->trigger();
    }

    // The top tool bar's main menu entry with this text (the dialog entries sit at its end).
    static void triggerMainMenuEntry(const QString& text)
    {
        for (QAction* action : window()->topEditTool()->mainMenu()->actions()) {
            if (action->text() == text) {
                action->trigger();
                return;
            }
        }
        QFAIL(qPrintable("no main menu entry " + text));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(app_test::usePrivateHome(m_home));
        CApp::create_instance();
        CUiPropertyObj::setLanguageDirection(QStringLiteral(":/Resources/lang"));
        CUiPropertyObj::setCurrentLanguage(QStringLiteral("tr_en"));
        DocViewDock::setHomePageFactory([this](const QString& homeId) -> QWidget* {
            m_homeIdGiven = homeId;
            auto* page = new QWidget();
            page->setObjectName("startPage");
            return page;
        });
        DocViewDock::setHomePageRecentFiles([this](QWidget* page, const std::vector<std::string>& files) {
            m_recentShown << qMakePair(page, files);
        });
        MainWindow* w = MainWindow::instance();
        w->setMainGeometry(QRect(100, 80, 1200, 760));
        w->initialize();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(w->docViewDock()->currentDoc() != nullptr);
    }

    void theHomeTabShowsTheInstalledStartPageWithTheRecentFiles()
    {
        DocViewDock* area = window()->docViewDock();
        QVERIFY(area->homePage() != nullptr);
        QCOMPARE(area->homePage()->objectName(), QString("startPage"));
        QVERIFY(!m_homeIdGiven.isEmpty());
        // The page is made for the home tab's scene: switching to that id shows it.
        QVERIFY(area->switchDoc(m_homeIdGiven));
        QCOMPARE(area->findChild<QStackedWidget*>("stacked_docView")->currentWidget(), area->homePage());

        m_recentShown.clear();
        const std::vector<std::string> files{"/nowhere/a.qazt", "/nowhere/b.qazt"};
        window()->setRecentlyFiles(files, false);
        QCOMPARE(m_recentShown.size(), 1);
        QCOMPARE(m_recentShown[0].first, area->homePage());
        QVERIFY(m_recentShown[0].second == files);
        // Back to a document for the tests that follow.
        const std::vector<DocSceneHandle> scenes = area->docList();
        QVERIFY(scenes.size() >= 2);
        QVERIFY(area->switchDoc(sceneIdOf(scenes.back())));
        QVERIFY(area->currentDoc() != nullptr);
    }

    // Every entry opens exactly its own dialog, once.
    void eachEntryOpensItsDialog_data()
    {
        QTest::addColumn<DialogEntry>("entry");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("system settings menu")
            << DialogEntry([] { triggerFormAction("action_systemSetting"); }) << "SettingDialog";
        QTest::newRow("about menu") << DialogEntry([] { triggerFormAction("action_about"); })
                                    << "AboutDialog";
        QTest::newRow("top bar system settings")
            << DialogEntry([] { triggerMainMenuEntry("System settings"); }) << "SettingDialog";
        QTest::newRow("top bar shortcut key")
            << DialogEntry([] { triggerMainMenuEntry("Shortcut key"); }) << "ShortcutKeysDialog";
        QTest::newRow("top bar device information")
            << DialogEntry([] { triggerMainMenuEntry("Device information"); }) << "DeviceSettings";
        QTest::newRow("top bar about") << DialogEntry([] { triggerMainMenuEntry("About"); })
                                       << "AboutDialog";
        QTest::newRow("71 angle marking") << DialogEntry([] { sendOthers(ACT_AXIS_ANGLE); })
                                          << "RotAngleMarkDlg";
        QTest::newRow("72 split marking") << DialogEntry([] { sendOthers(ACT_AXIS_DIVIDE); })
                                          << "CDlgAxisSplitMark";
        QTest::newRow("73 text marking") << DialogEntry([] { sendOthers(ACT_AXIS_TEXT); })
                                         << "RotTextMarkDlg";
    }
    void eachEntryOpensItsDialog()
    {
        QFETCH(DialogEntry, entry);
        QFETCH(QString, dialog);
        ModalWatcher watcher;
        entry();
        QCOMPARE(watcher.seen(), QStringList{dialog});
    }

    // The transform window (not modal) opens from the main menu and from its key, Ctrl+T.
    void theTransformWindowOpensFromTheMenuAndItsKey()
    {
        auto shown = [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (QString(w->metaObject()->className()) == "MatrixDialog" && w->isVisible())
                    return w;
            return static_cast<QWidget*>(nullptr);
        };
        if (QWidget* open = shown())
            open->hide();
        triggerMainMenuEntry("Transform(Ctrl+T)");
        QWidget* dialog = shown();
        QVERIFY(dialog != nullptr);
        dialog->hide();
        QTest::keyClick(window(), Qt::Key_T, Qt::ControlModifier);
        QTRY_VERIFY(shown() == dialog);
        dialog->hide();
    }

    // Confirmed, the settings reach the window (here the auto-save timer); cancelled, nothing.
    void theSystemSettingsAreAppliedOnlyWhenConfirmed()
    {
        window()->setAutoTimer(false, nullptr);
        UiParam settings = UiParamMgr::instance()->get();
        settings.autoSaveEnable = true;
        settings.autoSaveInterval = 7;
        UiParamMgr::instance()->set(settings);
        {
            ModalWatcher cancel;
            triggerFormAction("action_systemSetting");
            QCOMPARE(cancel.seen(), QStringList{"SettingDialog"});
        }
        QVERIFY(!window()->autoSaveTimer().isActive());
        {
            ModalWatcher confirm([](QDialog* dialog) {
                auto* yes = dialog->findChild<QAbstractButton*>("btn_yes");
                QVERIFY(yes != nullptr);
                yes->click();
                if (dialog->isVisible())
                    dialog->reject();
            });
            triggerFormAction("action_systemSetting");
            QCOMPARE(confirm.seen(), QStringList{"SettingDialog"});
        }
        QVERIFY(window()->autoSaveTimer().isActive());
        QCOMPARE(window()->autoSaveTimer().interval(), 7 * 60000);
        window()->setAutoTimer(false, nullptr);
    }

    void theTopBarZoomReachesTheCurrentView()
    {
        const DocSceneHandle scene = window()->docViewDock()->currentDoc();
        QVERIFY(scene != nullptr && scene->view() != nullptr);
        emit window()->topEditTool()->signal_zoomAct(2.5f);
        QCOMPARE(scene->view()->zoomFactor(), 2.5f);
        emit window()->topEditTool()->signal_zoomAct(1.0f);
        QCOMPARE(scene->view()->zoomFactor(), 1.0f);
    }

    // The account the online services report replaces "Not logged in"; signed out brings it back.
    void theAccountDisplayShowsTheReportedAccount()
    {
        auto* name = window()->topEditTool()->findChild<QLabel*>("label_UserId");
        QVERIFY(name != nullptr);
        QCOMPARE(name->text(), QString("Not logged in"));
        // No picture address: the name is shown all the same.
        window()->slot_setToken_toUI("token", "Alice", QString());
        QCOMPARE(name->text(), QString("Alice"));
        window()->slot_setToken_toUI(QString(), QString(), QString());
        QCOMPARE(name->text(), QString("Not logged in"));
    }

    // One click on the avatar opens the personal centre once.
    void aClickOnTheAvatarOpensThePersonalCentreOnce()
    {
        int opened = 0;
        AccountDisplay::setPersonalCentreOpener([&opened] { ++opened; });
        auto* avatar = window()->topEditTool()->findChild<CWidget*>("widget_Avatar");
        QVERIFY(avatar != nullptr);
        emit avatar->clicked();
        QCOMPARE(opened, 1);
        AccountDisplay::setPersonalCentreOpener({});
        emit avatar->clicked();
        QCOMPARE(opened, 1);
    }
};

APP_TEST_MAIN(MainWindowDialogsTest)
#include "mainWindowDialogsTest.moc"
