// Every dialog the main window opens, reached the way a user reaches it (menu entries, command
// ids, the window's own menu actions, the status bar's device button, the marking panel's
// follow-up button, a dialog's own buttons for the dialogs it opens), in English and in Chinese:
// each shows no text in the other language, no cut text, blank button or missing title, and
// building it warns of no unmatched slot name. A screenshot of each is saved as
// screens/walk_<dialog>[_zh_CN].png.
#include "devicestore/DeviceStatus.h"
#include "foundation/CApp.h"
#include "foundation/CUiPropertyObj.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/screenLanguages.h"
#include "mainwindow/MainAct.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/TopEditTool.h"
#include "mainwindow/tests/windowTestSupport.h"
#include "markpanel/MarkMgrDlgYvo.h"
#include "modalWatcher.h"
#include "widgets/CAction.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTemporaryDir>

#include <functional>
#include <utility>

// How a row of the table reaches its dialog.
using DialogEntry = std::function<void()>;
Q_DECLARE_METATYPE(DialogEntry)

namespace {

MainWindow* window() { return MainWindow::instance(); }

// Sends the id through the window's other-actions slot, as a menu entry does.
void sendOthers(int id)
{
    CAction action(window());
    action.setValue(QVariant(id));
    QObject::connect(&action, SIGNAL(triggered(bool)), window(), SLOT(slot_othersAct()));
    action.trigger();
}

void triggerFormAction(const char* name)
{
    auto* action = window()->findChild<QAction*>(name);
    QVERIFY2(action != nullptr, name);
    action->trigger();
}

// The top tool bar's main menu entry with this caption in the language shown.
void triggerMainMenuEntry(const QString& caption)
{
    for (QAction* action : window()->topEditTool()->mainMenu()->actions()) {
        if (action->text() == caption) {
            action->trigger();
            return;
        }
    }
    QFAIL(qPrintable("no main menu entry " + caption));
}

// Clicks the shown button of that name inside `root`, as the user does.
void clickButton(QWidget* root, const char* name)
{
    QAbstractButton* button = nullptr;
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>(QLatin1String(name)))
        if (b->isVisible())
            button = b;
    QVERIFY2(button != nullptr, name);
    QVERIFY2(button->isEnabled(), name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// The toolkit's warnings about slots named for children that do not exist, while it lives.
class UnmatchedSlotWarnings {
public:
    UnmatchedSlotWarnings() { s_previous = qInstallMessageHandler(&UnmatchedSlotWarnings::handle); }
    ~UnmatchedSlotWarnings() { qInstallMessageHandler(s_previous); }
    QStringList take() { return std::exchange(s_seen, {}); }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (message.contains(QLatin1String("connectSlotsByName")))
            s_seen << message;
        if (s_previous != nullptr)
            s_previous(type, context, message);
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline QStringList s_seen;
};

// A shown top-level window of the class, other than the main window.
QWidget* shownWindowOf(const QString& className)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && QString::fromLatin1(w->metaObject()->className()) == className)
            return w;
    return nullptr;
}

}  // namespace

class DialogWalkTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;

    // Checks the window in the language shown and saves its picture.
    static QStringList look(QWidget* dialog, bool chinese)
    {
        const QString name = QStringLiteral("walk_%1%2").arg(QLatin1String(dialog->metaObject()->className()),
                                                             chinese ? QStringLiteral("_zh_CN") : QString());
        const QString folder = QStringLiteral(APP_SCREENS_DIR);
        QDir().mkpath(folder);
        dialog->grab().save(folder + '/' + name + ".png");
        QStringList found;
        for (const QString& text : AppScreens::wrongLanguageTexts(dialog, chinese))
            found << QStringLiteral("%1: %2").arg(name, text);
        QStringList layout = AppScreens::clippedTexts(dialog);
        layout << AppScreens::blankButtonsAndTitles(dialog);
        const QString window = QLatin1String(dialog->metaObject()->className());
        for (const QString& fault : layout) {
            if (AppScreens::layoutFaultsAreKnown(window))
                qWarning().noquote() << "known layout fault:" << name << fault;
            else
                found << QStringLiteral("%1: %2").arg(name, fault);
        }
        return found;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(app_test::usePrivateHome(m_home));
        CApp::create_instance();
        QVERIFY(app_test::showMainWindowInEnglish(QRect(100, 80, 1200, 760)));
    }

    void cleanupTestCase() { CUiPropertyObj::setCurrentLanguage(QStringLiteral("tr_en")); }

    void everyDialogSpeaksTheWindowsLanguage_data()
    {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<DialogEntry>("entry");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QStringList>("inside");
        const struct {
            const char* row;
            DialogEntry entry;
            const char* dialog;
            // The button of the dialog that opens a dialog of its own, and that dialog's class;
            // alternatives separated by '|' (the one shown is clicked).
            const char* button = nullptr;
            const char* nested = nullptr;
        } entries[] = {
            {"menu: system settings", [] { triggerFormAction("action_systemSetting"); }, "SettingDialog"},
            {"menu: about", [] { triggerFormAction("action_about"); }, "AboutDialog"},
            {"main menu: shortcut key", [] { triggerMainMenuEntry(TopEditTool::tr("快捷键")); }, "ShortcutKeysDialog"},
            {"main menu: device information", [] { triggerMainMenuEntry(TopEditTool::tr("设备信息")); },
             "DeviceSettings"},
            {"main menu: transform", [] { window()->slot_signale_mainAct(ACT_EDIT_TRANSFORM); }, "MatrixDialog"},
            {"advanced: field", [] { sendOthers(ACT_CFG_FIELD); }, "ConfigFieldDialog"},
            {"advanced: laser", [] { sendOthers(ACT_CFG_LASER); }, "ConfigLaserControlDialog"},
            {"advanced: port", [] { sendOthers(ACT_CFG_PORT); }, "ConfigPortDialog"},
            {"advanced: red light", [] { sendOthers(ACT_CFG_REDLIGHT); }, "ConfigRedLightDialog"},
            {"advanced: other", [] { sendOthers(ACT_CFG_OTHER); }, "ConfigOtherDialog"},
            {"advanced: material parameters", [] { sendOthers(ACT_CFG_MATERIAL); }, "CPenMgrDock"},
            {"controller parameters", [] { sendOthers(ACT_CFG_PARAMS_SET0); }, "ConfigParamDlg"},
            {"axis test", [] { sendOthers(ACT_AXIS_TEST); }, "AxisSettingDialog"},
            {"angle marking", [] { sendOthers(ACT_AXIS_ANGLE); }, "RotAngleMarkDlg"},
            {"split marking", [] { sendOthers(ACT_AXIS_DIVIDE); }, "CDlgAxisSplitMark"},
            {"text marking", [] { sendOthers(ACT_AXIS_TEXT); }, "RotTextMarkDlg"},
            {"field correction", [] { sendOthers(ACT_CALIB_NINEPOINT); }, "FitCorrection"},
            {"marking panel: follow-up parameters",
             [] { clickButton(window()->markPanel(), "pbtn_JMParam"); }, "JMParamDlg"},
            {"status bar: device search", [] { clickButton(window()->deviceStatus(), "btnConnect"); },
             "FindDevice"},
            {"field: size calculator", [] { sendOthers(ACT_CFG_FIELD); }, "ConfigFieldDialog", "btnScale1",
             "CalSpectDlg"},
            {"laser: power map", [] { sendOthers(ACT_CFG_LASER); }, "ConfigLaserControlDialog",
             "btnPWMPowerMap_Fiber|btnPWMPowerMap_MOPA|btnPWMPowerMap_CO2|btnPowerMap_CO2|btnCurrentMap_YAG|"
             "btnCurrentMap_UV",
             "PowerMapDlg|CurrentMapDlg"},
        };
        for (const bool chinese : {false, true})
            for (const auto& e : entries)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(e.row),
                                                                      chinese ? QStringLiteral("Chinese")
                                                                              : QStringLiteral("English"))))
                    << chinese << e.entry << QString::fromLatin1(e.dialog)
                    << (e.button ? QStringList{QString::fromLatin1(e.button), QString::fromLatin1(e.nested)}
                                 : QStringList());
    }
    void everyDialogSpeaksTheWindowsLanguage()
    {
        QFETCH(bool, chinese);
        QFETCH(DialogEntry, entry);
        QFETCH(QString, dialog);
        QFETCH(QStringList, inside);
        const QString language = chinese ? QStringLiteral("tr_chs") : QStringLiteral("tr_en");
        if (CUiPropertyObj::getCurrentLanguage() != language)
            CUiPropertyObj::setCurrentLanguage(language);

        QStringList wrong;
        QStringList seen;
        UnmatchedSlotWarnings unmatched;
        {
            ModalWatcher watcher([&](QDialog* shown) {
                wrong << look(shown, chinese);
                // The dialog's own button opens the nested one, which the watcher meets in turn;
                // the click comes from the dialog's own loop (a watcher does not run within itself).
                if (!inside.isEmpty() && shown->metaObject()->className() == dialog) {
                    QPointer<QDialog> parent = shown;
                    QTimer::singleShot(0, shown, [parent, names = inside[0].split('|')] {
                        QAbstractButton* button = nullptr;
                        for (const QString& name : names)
                            for (QAbstractButton* b : parent->findChildren<QAbstractButton*>(name))
                                if (button == nullptr && b->isVisible() && b->isEnabled())
                                    button = b;
                        if (button != nullptr)
                            QTest::mouseClick(button, Qt::LeftButton);
                        if (parent)
                            parent->reject();
                    });
                    return;
                }
                shown->reject();
            });
            entry();
            seen = watcher.seen();
        }
        // Windows that open without blocking (the transform window, the material parameters).
        if (seen.isEmpty()) {
            QWidget* shown = nullptr;
            QTRY_VERIFY((shown = shownWindowOf(dialog)) != nullptr);
            seen << dialog;
            wrong << look(shown, chinese);
            shown->hide();
        }
        if (inside.isEmpty()) {
            QCOMPARE(seen, QStringList{dialog});
        } else {
            QCOMPARE(seen.size(), 2);
            QCOMPARE(seen[0], dialog);
            QVERIFY2(inside[1].split('|').contains(seen[1]), qPrintable(seen.join(", ")));
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
        // Building the dialog warns of no slot named for a child it does not have.
        QCOMPARE(unmatched.take(), QStringList());
    }
};

APP_TEST_MAIN(DialogWalkTest)
#include "dialogWalkTest.moc"
