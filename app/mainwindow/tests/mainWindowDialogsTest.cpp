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
#include "markpanel/MarkMgrDlgYvo.h"
#include "qovlink/qovDirMgr.h"
#include "qovlink/qovParamMgr.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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

    // The start opens on a new document: the start page is made when the home tab is first
    // clicked, in the home tab's place, for the home tab's scene, and shows the recent files
    // handed over before it was made and after.
    void theHomeTabShowsTheInstalledStartPageWithTheRecentFiles()
    {
        DocViewDock* area = window()->docViewDock();
        QVERIFY(area->homePage() != nullptr);
        QVERIFY2(m_homeIdGiven.isEmpty(), "the start page was made at start");
        QVERIFY(area->startPage() == nullptr);
        const std::vector<std::string> before{"/nowhere/early.qazt"};
        window()->setRecentlyFiles(before, false);
        QVERIFY(m_recentShown.isEmpty());

        QVERIFY(area->titlePairs().size() >= 2);
        DocTitle* homeTitle = area->titlePairs().first().title.data();
        QVERIFY(homeTitle != nullptr && homeTitle->isVisible());
        QTest::mouseClick(homeTitle, Qt::LeftButton, {}, QPoint(homeTitle->width() / 4, homeTitle->height() / 2));
        auto* stack = area->findChild<QStackedWidget*>("stacked_docView");
        QTRY_COMPARE(stack->currentWidget(), area->homePage());
        QVERIFY(area->startPage() != nullptr);
        QCOMPARE(area->startPage()->objectName(), QString("startPage"));
        QCOMPARE(area->startPage()->parentWidget(), area->homePage());
        QVERIFY(area->startPage()->isVisible());
        QCOMPARE(area->startPage()->size(), area->homePage()->size());
        QVERIFY(!m_homeIdGiven.isEmpty());
        QCOMPARE(m_recentShown.size(), 1);
        QCOMPARE(m_recentShown[0].first, area->startPage());
        QVERIFY(m_recentShown[0].second == before);
        // The page is made for the home tab's scene: switching to that id shows it.
        QVERIFY(area->switchDoc(m_homeIdGiven));
        QCOMPARE(stack->currentWidget(), area->homePage());

        m_recentShown.clear();
        const std::vector<std::string> files{"/nowhere/a.qazt", "/nowhere/b.qazt"};
        window()->setRecentlyFiles(files, false);
        QCOMPARE(m_recentShown.size(), 1);
        QCOMPARE(m_recentShown[0].first, area->startPage());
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

    // The marking panel's follow-up button shows the follow-up record of parameter set 0; a
    // value typed there reaches the set and its file only when the operator confirms.
    void theFollowUpButtonEditsParameterSetZero_data()
    {
        QTest::addColumn<QString>("close");
        QTest::addColumn<bool>("kept");
        QTest::newRow("Confirm") << "btn_ok" << true;
        QTest::newRow("Cancel") << "btn_cancle" << false;
        QTest::newRow("Escape") << "" << false;
    }
    void theFollowUpButtonEditsParameterSetZero()
    {
        QFETCH(QString, close);
        QFETCH(bool, kept);
        QovParamMgr* sets = QovParamMgr::instance();
        QovParam set = sets->getQovParam(0);
        set.mjPar.m2jType = 1;
        set.mjPar.fTrajPrec = 0.0125;
        set.mjPar.fStripeWidth = 0.35;
        QCOMPARE(sets->setQovParam(set, 0), SdkError(0));
        QCOMPARE(sets->save(0), SdkError(0));
        const QString fileName =
            QString::fromStdString(QovDirMgr::configPath().join(sets->getDefaultFile()).getPathA());
        auto fileBytes = [&fileName] {
            QFile file(fileName);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const QByteArray before = fileBytes();
        QVERIFY(!before.isEmpty());

        auto* button = window()->markPanel()->findChild<QPushButton*>("pbtn_JMParam");
        QVERIFY(button != nullptr);
        QVERIFY(button->isVisible());
        QVERIFY(button->isEnabled());
        QString shownAccuracy;
        QString shownWidth;
        ModalWatcher edit([&](QDialog* dialog) {
            auto* accuracy = dialog->findChild<QLineEdit*>("edt_PosAccuracy");
            auto* width = dialog->findChild<QLineEdit*>("edt_StripeWidth");
            if (accuracy == nullptr || width == nullptr) {
                dialog->reject();
                return;
            }
            shownAccuracy = accuracy->text();
            shownWidth = width->text();
            QTest::mouseClick(width, Qt::LeftButton);
            QTest::keyClick(width, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(width, "0.75");
            if (close.isEmpty()) {
                QTest::keyClick(dialog, Qt::Key_Escape);
            } else if (auto* closeButton = dialog->findChild<QAbstractButton*>(close)) {
                QTest::mouseClick(closeButton, Qt::LeftButton);
            }
            if (dialog->isVisible())
                dialog->reject();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(edit.seen(), QStringList{"JMParamDlg"});
        QCOMPARE(shownAccuracy, QString("0.0125"));
        QCOMPARE(shownWidth, QString("0.350"));

        const M2JPar stored = sets->getQovParam(0).mjPar;
        QCOMPARE(stored.m2jType, 1u);
        QCOMPARE(stored.fTrajPrec, 0.0125);
        QCOMPARE(stored.fStripeWidth, kept ? 0.75 : 0.35);
        if (!kept) {
            QCOMPARE(fileBytes(), before);
            return;
        }
        QovParamMgr reader;
        QCOMPARE(reader.load(0, QovDirMgr::configPath().join(sets->getDefaultFile())), SdkError(0));
        QCOMPARE(reader.getQovParam(0).mjPar.fStripeWidth, 0.75);
        QCOMPARE(reader.getQovParam(0).mjPar.fTrajPrec, 0.0125);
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
