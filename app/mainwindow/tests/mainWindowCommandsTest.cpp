// The main window's own commands over the real SDK in a private home: the language commands,
// the login gate of the configuration commands (the right itself, asked at every entry), the
// draw tool bar as the OEM composes it, choosing tools, the PDF tool that appears after a
// PDF of several pages, and the screenshots of the window with its draw tool bar.
#include "editor/DrawToolInteractive.h"
#include "editor/tests/editorTestSupport.h"
#include "foundation/CApp.h"
#include "foundation/CUiPropertyObj.h"
#include "foundation/IOEMObject.h"
#include "foundation/UiParamMgr.h"
#include "foundation/iniConfig.h"
#include "foundation/passwordHash.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/rightsLists.h"
#include "foundation/tests/screenLanguages.h"
#include "mainwindow/DocViewDock.h"
#include "mainwindow/LoginDialog.h"
#include "mainwindow/MainWindow.h"
#include "modalWatcher.h"
#include "widgets/CAction.h"
#include "widgets/CComboBox.h"
#include "widgets/tests/scriptedMessages.h"

#include "qovlink/qovDirMgr.h"
#include "mainwindow/tests/windowTestSupport.h"

#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// An OEM that answers the capabilities it was given and refuses the rest.
class FakeOem : public IOEMObject {
public:
    explicit FakeOem(QMap<QString, bool> capabilities) : m_capabilities(std::move(capabilities)) {}
    const char* GetName() override { return "test"; }
    void GetAdminPwd(QString& pwd) override { pwd.clear(); }
    QVariant QueryCapacity(const QString& name) override
    {
        return m_capabilities.contains(name) ? QVariant(m_capabilities.value(name)) : QVariant(QString());
    }
    QWidget* InstallToolbarParts(QWidget*) override { return nullptr; }
    void NotifyLanguageChanged(const QString&) override {}
    void Release() override { delete this; }

private:
    QMap<QString, bool> m_capabilities;
};

// Puts an OEM in place for the life of the object.
class OemInPlace {
public:
    explicit OemInPlace(QMap<QString, bool> capabilities) : m_before(CApp::instance()->m_oemObject)
    {
        CApp::instance()->m_oemObject = new FakeOem(std::move(capabilities));
    }
    ~OemInPlace()
    {
        CApp::instance()->m_oemObject->Release();
        CApp::instance()->m_oemObject = m_before;
    }

private:
    IOEMObject* m_before;
};

// A holder the screenshot helper may delete: it gives the one main window back before it goes.
class WindowHolder : public QWidget {
public:
    explicit WindowHolder(QWidget* window) : m_window(window)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        window->setParent(this);
        layout->addWidget(window);
        window->show();
        resize(1280, 800);
    }
    ~WindowHolder() override { m_window->setParent(nullptr); }

private:
    QWidget* m_window;
};

// The bar top to bottom as the user reads it: the buttons' texts, "-" for the separator;
// hidden actions are left out.
QStringList barTexts(QWidget* bar)
{
    QStringList texts;
    auto* toolBar = qobject_cast<QToolBar*>(bar);
    for (QAction* action : toolBar->actions()) {
        if (action->isSeparator()) {
            texts << "-";
            continue;
        }
        if (!action->isVisible())
            continue;
        auto* button = qobject_cast<QToolButton*>(toolBar->widgetForAction(action));
        texts << (button != nullptr ? button->text() : action->text());
    }
    return texts;
}

CAction* toolActionOf(QWidget* bar, int tool)
{
    for (QAction* action : bar->actions()) {
        auto* carrier = qobject_cast<CAction*>(action);
        if (carrier != nullptr && carrier->isValueValid() && carrier->getValue().toInt() == tool)
            return carrier;
    }
    return nullptr;
}

}  // namespace

class MainWindowCommandsTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;

    MainWindow* window() const { return MainWindow::instance(); }

    // Sends the id through the window's other-actions slot, as a menu entry does.
    void sendOthers(int id)
    {
        CAction action(window());
        action.setValue(QVariant(id));
        connect(&action, SIGNAL(triggered(bool)), window(), SLOT(slot_othersAct()));
        action.trigger();
    }

    static void setRights(const app_test::Rights& rights)
    {
        QCOMPARE(CUiPropertyObj::setUserPermission(CUiPropertyObj::getCurrentUser(), rights), 0);
    }

    static app_test::Rights without(std::initializer_list<PermissionType> refused)
    {
        app_test::Rights rights = defaultPermissionList();
        for (PermissionType right : refused)
            findItemFromList(rights, right)->hasPermision = false;
        return rights;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(app_test::usePrivateHome(m_home));
        CApp::create_instance();
        QVERIFY(CApp::instance()->m_client != nullptr);
        QVERIFY(app_test::showMainWindowInEnglish(QRect(100, 80, 1200, 760)));
        MainWindow* w = MainWindow::instance();
        QVERIFY(w->docViewDock()->currentDoc() != nullptr);
    }

    void cleanup()
    {
        MainWindow::setLoginRunner({});
        setRights(defaultPermissionList());
    }

    // The login dialog is made by the first command that needs a login, not at start, and comes
    // up whole: its user list, its password field; a login there opens the command's dialog.
    void theLoginDialogIsMadeByTheFirstCommandThatAsksForIt()
    {
        const auto loginDialogs = [] {
            int made = 0;
            for (QWidget* widget : QApplication::allWidgets())
                made += qobject_cast<LoginDialog*>(widget) != nullptr ? 1 : 0;
            return made;
        };
        QCOMPARE(loginDialogs(), 0);

        ternvale::setPasswordHashIterations(1000);
        CUiPropertyObj::setLoginFailureDelay([](int) {});
        QCOMPARE(CUiPropertyObj::addUser({"Fitter", "Fit-pass", defaultPermissionList()}), 0);
        auto forget = qScopeGuard([] {
            CUiPropertyObj::userUnLogin();
            CUiPropertyObj::deleteUser("Fitter");
        });
        setRights(without({PermissionConfigOther}));
        QStringList users;
        bool passwordHidden = false;
        ModalWatcher watcher([&](QDialog* dialog) {
            auto* login = qobject_cast<LoginDialog*>(dialog);
            if (login == nullptr) {
                dialog->reject();
                return;
            }
            auto* box = login->findChild<CComboBox*>(QStringLiteral("combo_user"));
            auto* password = login->findChild<QLineEdit*>(QStringLiteral("edit_password"));
            auto* button = login->findChild<QPushButton*>(QStringLiteral("btn_login"));
            if (box == nullptr || password == nullptr || button == nullptr || !button->isVisible()) {
                dialog->reject();
                return;
            }
            for (int i = 0; i < box->count(); ++i)
                users << box->itemData(i).toString();
            passwordHidden = password->echoMode() == QLineEdit::Password;
            box->setCurrentValue(QStringLiteral("Fitter"));
            QTest::keyClicks(password, QStringLiteral("Fit-pass"));
            QTest::mouseClick(button, Qt::LeftButton);
        });
        sendOthers(ACT_CFG_OTHER);
        QCOMPARE(loginDialogs(), 1);
        QCOMPARE(watcher.seen(), (QStringList{"LoginDialog", "ConfigOtherDialog"}));
        QVERIFY2(users.contains("Fitter") && users.contains("Admin"), qPrintable(users.join(',')));
        QVERIFY(passwordHidden);
        QCOMPARE(CUiPropertyObj::getCurrentUser(), QString("Fitter"));
    }

    void languageCommandsStoreTheLanguageAndAreNotHandedOn_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("language");
        const char* const ids[] = {"tr_chs",    "tr_en",      "tr_german", "tr_french",
                                   "tr_italian", "tr_spanish", "tr_polish"};
        for (int i = 0; i < 7; ++i)
            QTest::newRow(ids[i]) << ACT_LANG_CHS + i << QString(ids[i]);
    }
    void languageCommandsStoreTheLanguageAndAreNotHandedOn()
    {
        QFETCH(int, id);
        QFETCH(QString, language);
        QSignalSpy handedOn(window(), &MainWindow::signal_othersAct);
        sendOthers(id);
        QCOMPARE(QString::fromStdString(UiParamMgr::instance()->get().currentLang), language);
        QCOMPARE(handedOn.count(), 0);
        if (language == "tr_chs" || language == "tr_en")
            QCOMPARE(CUiPropertyObj::getCurrentLanguage(), language);
        // The rebuilt draw tool bar speaks the language too.
        if (language == "tr_chs")
            QCOMPARE(barTexts(window()->drawToolBar()).first(), QStringLiteral("选择"));
        CUiPropertyObj::setCurrentLanguage(QStringLiteral("tr_en"));
        QCOMPARE(barTexts(window()->drawToolBar()).first(), QString("Select"));
    }

    // Each configuration command asks for its own right: a user without it gets the login
    // dialog, a refused login opens nothing (the id still goes on), a login as a user with the
    // right opens the dialog, and a right taken away again is asked for again.
    void configurationCommandsCheckTheirRightEachTime_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("right");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("field") << int(ACT_CFG_FIELD) << int(PermissionConfigGalvanometer) << "ConfigFieldDialog";
        QTest::newRow("laser") << int(ACT_CFG_LASER) << int(PermissionConfigLaser) << "ConfigLaserControlDialog";
        QTest::newRow("port") << int(ACT_CFG_PORT) << int(PermissionConfigIO) << "ConfigPortDialog";
        QTest::newRow("red light") << int(ACT_CFG_REDLIGHT) << int(PermissionConfigRedLight) << "ConfigRedLightDialog";
        QTest::newRow("other") << int(ACT_CFG_OTHER) << int(PermissionConfigOther) << "ConfigOtherDialog";
        QTest::newRow("axes") << int(ACT_AXIS_TEST) << int(PermissionConfigOther) << "AxisSettingDialog";
    }
    void configurationCommandsCheckTheirRightEachTime()
    {
        QFETCH(int, id);
        QFETCH(int, right);
        QFETCH(QString, dialog);
        const auto guarded = static_cast<PermissionType>(right);
        int logins = 0;
        bool loginGrants = false;
        bool loginAccepted = false;
        MainWindow::setLoginRunner([&] {
            ++logins;
            if (loginGrants)
                setRights(defaultPermissionList());
            return loginAccepted;
        });
        ScriptedMessages messages;
        ModalWatcher watcher;
        QSignalSpy handedOn(window(), &MainWindow::signal_othersAct);

        // Every other right is held: only the command's own right counts.
        setRights(without({guarded}));
        sendOthers(id);
        QCOMPARE(logins, 1);
        QVERIFY(watcher.seen().isEmpty());
        QCOMPARE(handedOn.count(), 1);
        QCOMPARE(handedOn.at(0).at(0).toInt(), id);

        // Logged in, but as a user who lacks the right as well: told so, nothing opens.
        loginAccepted = true;
        sendOthers(id);
        QCOMPARE(logins, 2);
        QVERIFY(watcher.seen().isEmpty());
        QCOMPARE(messages.asked().size(), 1);
        QCOMPARE(messages.asked()[0].text, CUiPropertyObj::hasNoPermissionString(guarded));

        loginGrants = true;
        sendOthers(id);
        QCOMPARE(logins, 3);
        QCOMPARE(watcher.seen(), QStringList{dialog});

        // Held now: no question.
        sendOthers(id);
        QCOMPARE(logins, 3);
        QCOMPARE(watcher.seen(), (QStringList{dialog, dialog}));

        // Logged out (the right gone): asked again.
        setRights(without({guarded}));
        loginGrants = false;
        loginAccepted = false;
        sendOthers(id);
        QCOMPARE(logins, 4);
        QCOMPARE(watcher.seen().size(), 2);
        QCOMPARE(handedOn.count(), 5);
    }

    // The parameter-set dialog shows every configuration page, each guarding its own right:
    // one of them is enough to open it. Cancelled, it is not handed on.
    void parameterSetDialogNeedsAnyConfigurationRight()
    {
        int logins = 0;
        MainWindow::setLoginRunner([&] {
            ++logins;
            return false;
        });
        ModalWatcher watcher;
        QSignalSpy handedOn(window(), &MainWindow::signal_othersAct);
        setRights(without({PermissionConfigLaser, PermissionConfigGalvanometer, PermissionConfigIO,
                           PermissionConfigOther, PermissionConfigRedLight}));
        sendOthers(ACT_CFG_PARAMS_SET0);
        QCOMPARE(logins, 1);
        QVERIFY(watcher.seen().isEmpty());
        QCOMPARE(handedOn.count(), 1);

        setRights(without({PermissionConfigLaser, PermissionConfigGalvanometer, PermissionConfigIO,
                           PermissionConfigOther}));
        sendOthers(ACT_CFG_PARAMS_SET1);
        QCOMPARE(logins, 1);
        QCOMPARE(watcher.seen(), QStringList{"ConfigParamDlg"});
        QCOMPARE(handedOn.count(), 1);
    }

    void theDrawBarFollowsTheOem_data()
    {
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<int>("emboss3DInToolbar");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("pdfTool");
        const QStringList base{"Select", "Hand", "-", "Text", "Paint", "Image", "Code", "Gallery", "Vector"};
        QTest::newRow("no optional tools") << QStringList{} << 0 << base << false;
        QTest::newRow("every optional tool")
            << QStringList{"ToolSupportPdf", "ToolSupportAI", "ToolSupportGallery", "ModeSupport3D"} << 1
            << base + QStringList{"AI", "Online", "3DEmboss"} << true;
        QTest::newRow("relief kept off the bar by the settings")
            << QStringList{"ModeSupport3D", "ToolSupportAI"} << 0 << base + QStringList{"AI"} << false;
        QTest::newRow("relief needs the capability") << QStringList{"ToolSupportGallery"} << 1
                                                      << base + QStringList{"Online"} << false;
    }
    void theDrawBarFollowsTheOem()
    {
        QFETCH(QStringList, capabilities);
        QFETCH(int, emboss3DInToolbar);
        QFETCH(QStringList, texts);
        QFETCH(bool, pdfTool);
        QMap<QString, bool> answers;
        for (const QString& name : capabilities)
            answers.insert(name, true);
        answers.insert("ToolSupportPdf", capabilities.contains("ToolSupportPdf"));
        OemInPlace oem(answers);
        ternvale::OEMIni_Set("UI", "3DInToolbar", emboss3DInToolbar);
        window()->rebuildDrawTool();
        QCOMPARE(barTexts(window()->drawToolBar()), texts);
        QCOMPARE(window()->pdfToolAction() != nullptr, pdfTool);
        if (pdfTool)
            QVERIFY(!window()->pdfToolAction()->isVisible());
    }

    // Choosing a tool selects it on the canvas and tells the side panels; a second click on the
    // current tool keeps it checked; AI and Online open their windows and keep the tool.
    void choosingToolsSelectsThemAndTellsThePanels()
    {
        OemInPlace oem({{"ToolSupportAI", true}, {"ToolSupportGallery", true}});
        window()->rebuildDrawTool();
        QWidget* bar = window()->drawToolBar();
        QVERIFY(bar->isEnabled());
        QList<int> opened;
        MainWindow::setToolWindowOpener([&opened](int tool) { opened << tool; });
        QSignalSpy material(window(), &MainWindow::signal_setMaterialDlgVisible);
        QSignalSpy pdf(window(), &MainWindow::signal_setPdfDlgVisible);

        toolActionOf(bar, Tool_Material)->trigger();
        QCOMPARE(DrawToolInteractive::instance()->currentToolType(), Tool_Material);
        QCOMPARE(material.takeLast().at(0).toBool(), true);
        QCOMPARE(pdf.takeLast().at(0).toBool(), false);

        toolActionOf(bar, Tool_Pick)->trigger();
        QCOMPARE(material.takeLast().at(0).toBool(), false);
        QVERIFY(toolActionOf(bar, Tool_Pick)->isChecked());
        QVERIFY(!toolActionOf(bar, Tool_Material)->isChecked());
        toolActionOf(bar, Tool_Pick)->trigger();
        QVERIFY(toolActionOf(bar, Tool_Pick)->isChecked());
        QCOMPARE(DrawToolInteractive::instance()->currentToolType(), Tool_Pick);

        toolActionOf(bar, Tool_AiPainting)->trigger();
        toolActionOf(bar, Tool_Gallery)->trigger();
        QCOMPARE(opened, (QList<int>{Tool_AiPainting, Tool_Gallery}));
        QCOMPARE(DrawToolInteractive::instance()->currentToolType(), Tool_Pick);
        QVERIFY(!toolActionOf(bar, Tool_AiPainting)->isChecked());
        QVERIFY(toolActionOf(bar, Tool_Pick)->isChecked());
        MainWindow::setToolWindowOpener({});
    }

    // The PDF tool appears once a PDF of two or more pages was opened into the current
    // document, and stays through a rebuilt bar.
    void thePdfToolAppearsAfterAPdfOfSeveralPages()
    {
        OemInPlace oem({{"ToolSupportPdf", true}});
        window()->rebuildDrawTool();
        const DocSceneHandle scene = window()->docViewDock()->currentDoc();
        QVERIFY(scene != nullptr);
        emit scene->signal_pdf_open(1, QString());
        QCoreApplication::sendPostedEvents();  // a queued handling of the signal has run
        QVERIFY(!window()->pdfToolAction()->isVisible());
        emit scene->signal_pdf_open(2, QString());
        QTRY_VERIFY(window()->pdfToolAction()->isVisible());
        window()->rebuildDrawTool();
        QVERIFY(window()->pdfToolAction()->isVisible());
    }

    void theScreenshotsShowTheDrawToolBar()
    {
        const DocSceneHandle scene = window()->docViewDock()->currentDoc();
        scene->m_doc->addShape(ShapeList{editor_test::rect(-40, -20, 50, 30, "plate"),
                                         editor_test::line(-40, 25, 40, 25)});
        window()->rebuildDrawTool();
        const QStringList wrong = AppScreens::saveInBothLanguages(
            "MainWindowDrawTools", [] { return std::make_unique<WindowHolder>(MainWindow::instance()); });
        window()->show();
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("\n")));
        QVERIFY(!window()->drawToolBar()->isHidden());
    }
};

APP_TEST_MAIN(MainWindowCommandsTest)
#include "mainWindowCommandsTest.moc"
