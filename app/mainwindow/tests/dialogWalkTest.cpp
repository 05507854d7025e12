// Every dialog the main window opens, reached the way a user reaches it (menu entries, command
// ids, the window's own menu actions, the status bar's device button, a dialog's own buttons for
// the dialogs it opens; the top bar's and the property panel's buttons over an object drawn with
// the draw tools; the marking panel's focus and follow-up buttons, the focus one with the virtual
// card attached; a picture and a vector drawing imported through the file dialog, the picture
// page's editor; the variable dialog's kinds and the dialogs they open), in English and in
// Chinese: each shows no text in the other language, no cut text, blank button or missing title,
// and building it warns of no unmatched slot name. A screenshot of each is saved as
// screens/walk_<dialog>[_<page>][_zh_CN].png.
#include "datafeed/datafeedTypes.h"
#include "devicestore/DeviceStatus.h"
#include "devicestore/FindDevice.h"
#include "dialog/Filerobot/installPictureEditor.h"
#include "editor/DrawToolInteractive.h"
#include "foundation/CApp.h"
#include "foundation/CUiPropertyObj.h"
#include "foundation/MesObject.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/screenLanguages.h"
#include "mainwindow/MainAct.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MaterialDlg.h"
#include "mainwindow/TopEditTool.h"
#include "mainwindow/tests/byHand.h"
#include "mainwindow/tests/windowTestSupport.h"
#include "markpanel/MarkMgrDlgYvo.h"
#include "modalWatcher.h"
#include "widgets/CAction.h"
#include "widgets/CMessageBox.h"
#include "widgets/SplitWidget.h"

#include "boardsim/loopback.h"
#include "qovlink/qovDevMgr.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>

#include <functional>
#include <memory>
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

// Drags the split bar with the left button in small steps, as a hand does, to `dx` pixels from
// where it was pressed (negative: to the left).
void dragBar(QWidget* bar, int dx)
{
    const QPoint start = bar->rect().center();
    QTest::mousePress(bar, Qt::LeftButton, {}, start);
    const int steps = qMax(1, qAbs(dx) / 3);
    for (int i = 1; i <= steps; ++i) {
        const QPoint at = start + QPoint(dx * i / steps, 0);
        QMouseEvent move(QEvent::MouseMove, at, bar->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
    }
    QTest::mouseRelease(bar, Qt::LeftButton, {}, start + QPoint(dx, 0));
}

// Types the path into the file dialog's name field and presses Return, as a user does.
void typePathAndReturn(QDialog* dialog, const QString& path)
{
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY2(name != nullptr && name->isVisible(), "the file dialog shows no name field");
    QTest::mouseClick(name, Qt::LeftButton);
    name->selectAll();
    QTest::keyClicks(name, path);
    QTest::keyClick(name, Qt::Key_Return);
}

// Double-clicks the list's row where it shows, as a user does.
void doubleClickRow(QListWidget* list, int row)
{
    QVERIFY(list != nullptr && list->isVisible() && row < list->count());
    list->scrollToItem(list->item(row));
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Picks the row of the drop-down list as a user does: a click opens the list, a click on the row
// chooses it.
void pickListRow(QComboBox* list, int row)
{
    QVERIFY(list != nullptr && list->isVisible() && row < list->count());
    QTest::mouseClick(list, Qt::LeftButton);
    QAbstractItemView* rows = list->view();
    QTRY_VERIFY(rows->isVisible());
    // The list takes no release for a moment after it opens (the opening click's own release).
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    const QModelIndex index = list->model()->index(row, list->modelColumn());
    rows->scrollTo(index);
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualRect(index).center());
    QTRY_VERIFY(!rows->isVisible());
    QCOMPARE(list->currentIndex(), row);
}

// The shown radio button inside `root` whose "type" property is `type`.
QAbstractButton* radioOfType(QWidget* root, int type)
{
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->property("type").isValid() && b->property("type").toInt() == type &&
            b->isCheckable())
            return b;
    return nullptr;
}

}  // namespace

class DialogWalkTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    // Far above any wait of the walk (the longest, a card's attach, allows 60 s).
    std::unique_ptr<StuckModalGuard> m_stuckGuard;

    // Checks the window in the language shown and saves its picture.
    static QStringList look(QWidget* dialog, bool chinese, const QString& part = QString())
    {
        const QString name = QStringLiteral("walk_%1%2%3").arg(QLatin1String(dialog->metaObject()->className()),
                                                               part.isEmpty() ? QString() : '_' + part,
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

    // What the walk does inside a dialog of a class, from the dialog's own loop, once it has
    // looked at it; the dialogs these steps open are met by the walk in turn.
    using Within = std::map<QString, std::function<void(QDialog*)>>;

    // Runs `entry` and looks at every modal dialog that opens meanwhile: a dialog with steps of
    // its own has them done, then is closed unless the steps closed it; a waiting window is left
    // to close by itself; any other is closed at once. Returns the classes met, in order; what
    // is wrong with them, and the slot names their building warned of, go to `wrong`. Their
    // screenshots are named with `part`.
    static QStringList walkWithin(bool chinese, const QString& part, const DialogEntry& entry, const Within& within,
                                  QStringList& wrong)
    {
        QStringList seen;
        QList<QPointer<QDialog>> met;
        UnmatchedSlotWarnings unmatched;
        {
            ModalWatcher watcher([&](QDialog* shown) {
                // A dialog becomes the active one again when the dialog it opened closes.
                for (const QPointer<QDialog>& m : met)
                    if (m == shown)
                        return;
                met << shown;
                const QString name = QLatin1String(shown->metaObject()->className());
                seen << name;
                wrong << look(shown, chinese, part);
                if (name == QLatin1String("WaitingDialog"))
                    return;
                const auto steps = within.find(name);
                if (steps == within.end()) {
                    shown->reject();
                    return;
                }
                QPointer<QDialog> dialog = shown;
                QTimer::singleShot(0, shown, [dialog, act = steps->second] {
                    act(dialog);
                    if (dialog && dialog->isVisible())
                        dialog->reject();
                });
            });
            entry();
        }
        wrong << unmatched.take();
        return seen;
    }

    // Lets what a click set going (a page shown, its layout) happen before the walk looks.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // Imports the file through the draw column's tool for it and the file dialog (its path typed,
    // then Return), as a user does; the new object is the selection. Returns the dialogs met.
    QStringList importByHand(bool chinese, int tool, const QString& path, QStringList& wrong)
    {
        by_hand::emptyTheDocument(window());
        const Within importing{{QStringLiteral("QFileDialog"), [path](QDialog* d) { typePathAndReturn(d, path); }}};
        // The tool asks for its file when the user clicks where it goes on the canvas.
        const auto chooseAndPlace = [tool] {
            by_hand::chooseTool(window(), tool);
            if (QTest::currentTestFailed() || DrawToolInteractive::instance()->currentToolType() != tool)
                return;
            QGraphicsView* view = window()->currentDoc()->views().front();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(QPointF(-10, -5)));
        };
        const QStringList seen = walkWithin(chinese, QFileInfo(path).suffix(), chooseAndPlace, importing, wrong);
        DocSceneHandle scene = window()->currentDoc();
        [&] {
            QTRY_COMPARE(scene->linkedDoc()->getShapeList().size(), size_t(1));
            QTRY_COMPARE(scene->linkedDoc()->getSelectedShapes().size(), size_t(1));
        }();
        return seen;
    }

    static void useLanguage(bool chinese)
    {
        const QString language = chinese ? QStringLiteral("tr_chs") : QStringLiteral("tr_en");
        if (CUiPropertyObj::getCurrentLanguage() != language)
            CUiPropertyObj::setCurrentLanguage(language);
    }

    // Ticks the shown page's "Enable variable text", then its add button.
    static void addAVariable()
    {
        QAbstractButton* check = nullptr;
        QTRY_VERIFY((check = by_hand::shownButton(window(), QStringLiteral("check_variable"))) != nullptr);
        if (!check->isChecked())
            QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
        QTRY_VERIFY(check->isChecked());
        by_hand::clickButton(window(), QStringLiteral("btn_var_add"));
    }

    // Double-clicks the only object of the document where it lies on the canvas.
    static void doubleClickTheObject()
    {
        DocSceneHandle scene = window()->currentDoc();
        QGraphicsView* view = scene->views().front();
        bool ok = false;
        const QRectF bound = scene->selectedItemsBoundray(&ok);
        QVERIFY(ok);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(bound.center()));
    }

    // The status bar's connect button, the finder's "Virtual card" row by a click and Return,
    // the question "Connect to …?" answered Yes, then Escape: the card is the current device. The
    // question is looked at as the dialogs are.
    static void attachTheVirtualCard(bool chinese, QStringList& wrong)
    {
        auto* connectButton = window()->deviceStatus()->findChild<QPushButton*>(QStringLiteral("btnConnect"));
        QVERIFY(connectButton != nullptr);
        QTRY_VERIFY(connectButton->isVisible());
        const QString wanted = QCoreApplication::translate("DevItemWidget", "Virtual card");
        bool picked = false;
        {
            // Only the finder: the waiting window of the connection that follows is left alone.
            ModalWatcher watcher([&](QDialog* finder) {
                if (qobject_cast<CMessageBox*>(finder) != nullptr) {
                    wrong << look(finder, chinese);
                    QTimer::singleShot(0, finder, [finder] {
                        if (QAbstractButton* yes = by_hand::shownButton(finder, QStringLiteral("btn_yes")))
                            QTest::mouseClick(yes, Qt::LeftButton);
                    });
                    return;
                }
                if (qobject_cast<FindDevice*>(finder) == nullptr)
                    return;
                auto* list = finder->findChild<QListWidget*>(QStringLiteral("listDev"));
                // The search fills the list while the finder shows: the finder's own loop looks
                // for the row every 50 ms, for ten seconds at most.
                auto* poll = new QTimer(finder);
                poll->setInterval(50);
                auto tries = std::make_shared<int>(0);
                QObject::connect(poll, &QTimer::timeout, finder, [finder, list, poll, tries, wanted, &picked] {
                    QListWidgetItem* row = nullptr;
                    for (int i = 0; list != nullptr && i < list->count(); ++i) {
                        auto* label = list->itemWidget(list->item(i))->findChild<QLabel*>(QStringLiteral("label"));
                        if (label != nullptr && label->text().contains(wanted))
                            row = list->item(i);
                    }
                    if (row == nullptr && ++*tries < 200)
                        return;
                    poll->stop();
                    if (row != nullptr) {
                        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
                        QTest::keyClick(list, Qt::Key_Return);
                        picked = true;
                    }
                    QTest::keyClick(finder, Qt::Key_Escape);
                });
                poll->start();
            });
            QTest::mouseClick(connectButton, Qt::LeftButton);
        }
        QVERIFY(picked);
        QTRY_VERIFY_WITH_TIMEOUT(!connectButton->isVisible(), 60000);
    }

    // Opens the dialog through `entry` in the language asked for and looks at it (and at the
    // dialog its button `inside[0]` opens, of class `inside[1]`, when given).
    void walk(bool chinese, const DialogEntry& entry, const QString& dialog, const QStringList& inside)
    {
        useLanguage(chinese);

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
            if (QTest::currentTestFailed())
                return;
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

private slots:
    void initTestCase()
    {
        QVERIFY(app_test::usePrivateHome(m_home));
        // The device search looks for cards on loopback only.
        boardsim::useLoopbackNetwork(1);
        CApp::create_instance();
        // The picture page's editor, as the application installs it.
        installPictureEditor();
        QVERIFY(app_test::showMainWindowInEnglish(QRect(100, 80, 1200, 760)));
        m_stuckGuard = std::make_unique<StuckModalGuard>(120000);
    }

    void cleanup()
    {
        const QStringList stuck = m_stuckGuard->take();
        QVERIFY2(stuck.isEmpty(), qPrintable(stuck.join('\n')));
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
        walk(chinese, entry, dialog, inside);
    }

    // The dialogs that open only over a selection: an object drawn with the draw tools (it is the
    // selection once drawn), then the top bar's button or menu entry, or the button of the
    // property panel's page for that object.
    void dialogsOverASelectionSpeakTheWindowsLanguage_data()
    {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<int>("tool");
        QTest::addColumn<DialogEntry>("entry");
        QTest::addColumn<QString>("dialog");
        auto top = [] { return window()->topEditTool(); };
        const struct {
            const char* row;
            int tool;
            DialogEntry entry;
            const char* dialog;
        } entries[] = {
            {"top bar: fill", Tool_Rect, [=] { by_hand::clickButton(top(), "pbtnFillSetup"); }, "FillDialog"},
            {"top bar: rectangular array", Tool_Rect,
             [=] { by_hand::pickMenuEntry(top(), "tbtnArray", ACT_ARRAY_RECT); }, "ArrayRectangleDialog"},
            {"top bar: circular array", Tool_Rect,
             [=] { by_hand::pickMenuEntry(top(), "tbtnArray", ACT_ARRAY_CIRCLE); }, "ArrayCircularDialog"},
            {"top bar: inner contour", Tool_Rect,
             [=] { by_hand::pickMenuEntry(top(), "tbtnOutline", ACT_EDIT_OFFSET); }, "OutlineDialog"},
            {"top bar: outer contour", Tool_Rect,
             [=] { by_hand::pickMenuEntry(top(), "tbtnOutline", ACT_EDIT_OUTOFFSET); }, "OutlineDialog"},
            // The pages' fill, style and output buttons are hidden; their variable list is reached
            // through "Enable variable text".
            {"text page: add a variable", Tool_Text, [] { addAVariable(); }, "VarintSettingDialog"},
            {"barcode page: add a variable", Tool_Bar, [] { addAVariable(); }, "VarintSettingDialog"},
            {"text: double click", Tool_Text, [] { doubleClickTheObject(); }, "TextSetDialog"},
            {"2-D code: double click", Tool_QRBar, [] { doubleClickTheObject(); }, "TextSetDialog"},
        };
        for (const bool chinese : {false, true})
            for (const auto& e : entries)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(e.row),
                                                                      chinese ? QStringLiteral("Chinese")
                                                                              : QStringLiteral("English"))))
                    << chinese << e.tool << e.entry << QString::fromLatin1(e.dialog);
    }
    void dialogsOverASelectionSpeakTheWindowsLanguage()
    {
        QFETCH(bool, chinese);
        QFETCH(int, tool);
        QFETCH(DialogEntry, entry);
        QFETCH(QString, dialog);
        useLanguage(chinese);
        by_hand::drawOne(window(), tool);
        if (QTest::currentTestFailed())
            return;
        walk(chinese, entry, dialog, {});
    }

    // A picture imported by hand, its property page in each processing mode, then the dialogs the
    // page opens: the picture editor ("Picture editing"), with each page of its tool column looked
    // at in turn, and its "Save as".
    void anImportedPictureAndItsPageSpeakTheWindowsLanguage_data()
    {
        QTest::addColumn<bool>("chinese");
        QTest::newRow("English") << false;
        QTest::newRow("Chinese") << true;
    }
    void anImportedPictureAndItsPageSpeakTheWindowsLanguage()
    {
        QFETCH(bool, chinese);
        useLanguage(chinese);
        const QString path = m_home.filePath(QStringLiteral("walk picture.png"));
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(QColor(90, 90, 90));
        QVERIFY(picture.save(path));

        QStringList wrong;
        QStringList seen = importByHand(chinese, Tool_Picture, path, wrong);
        if (QTest::currentTestFailed())
            return;
        seen.removeAll(QStringLiteral("WaitingDialog"));
        QCOMPARE(seen, QStringList{QStringLiteral("QFileDialog")});

        // The page's processing modes, each shown in turn.
        QWidget* panel = window()->findChild<QWidget*>(QStringLiteral("ObjPropertyWidget"));
        QVERIFY(panel != nullptr);
        QTRY_VERIFY(panel->isVisible());
        auto* modes = panel->findChild<QComboBox*>(QStringLiteral("combo_segmment"));
        QVERIFY(modes != nullptr);
        for (int mode = 0; mode < modes->count(); ++mode) {
            pickListRow(modes, mode);
            if (QTest::currentTestFailed())
                return;
            settle();
            wrong << look(panel, chinese, QStringLiteral("picture_mode%1").arg(mode));
        }
        pickListRow(modes, 0);

        QStringList pages;
        const Within editing{{QStringLiteral("Filerobot"), [&](QDialog* editor) {
                                  auto* tools = editor->findChild<QToolBar*>();
                                  auto* stack = editor->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
                                  QVERIFY(tools != nullptr && stack != nullptr);
                                  for (QAction* tool : tools->actions()) {
                                      QWidget* button = tools->widgetForAction(tool);
                                      if (button == nullptr || !button->isVisible())
                                          continue;
                                      QTest::mouseClick(button, Qt::LeftButton);
                                      settle();
                                      const QString page = stack->currentWidget()->objectName();
                                      pages << page;
                                      wrong << look(editor, chinese, page);
                                  }
                                  // "Save as" asks where to write the edited picture.
                                  by_hand::clickButton(editor, QStringLiteral("saveAs"));
                              }}};
        seen = walkWithin(chinese, QStringLiteral("editor"),
                          [] { by_hand::clickButton(window(), QStringLiteral("btn_Filerobot")); }, editing, wrong);
        QCOMPARE(seen, (QStringList{QStringLiteral("Filerobot"), QStringLiteral("QFileDialog")}));
        qInfo("picture editor pages: %s", qPrintable(pages.join(", ")));
        QVERIFY(!pages.isEmpty());
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
        by_hand::emptyTheDocument(window());
    }

    // A vector drawing larger than the work area imported by hand: the file dialog, the question
    // whether to scale it into the work area; then the page the property panel shows for it and
    // the top bar's contour dialog over it.
    void anImportedVectorDrawingSpeaksTheWindowsLanguage_data()
    {
        QTest::addColumn<bool>("chinese");
        QTest::newRow("English") << false;
        QTest::newRow("Chinese") << true;
    }
    void anImportedVectorDrawingSpeaksTheWindowsLanguage()
    {
        QFETCH(bool, chinese);
        useLanguage(chinese);
        const QString path = m_home.filePath(QStringLiteral("walk drawing.svg"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400mm\" height=\"300mm\" "
                       "viewBox=\"0 0 400 300\"><path d=\"M 0 0 L 400 300 L 400 0 Z\" stroke=\"black\" "
                       "fill=\"none\"/></svg>");
        }
        QStringList wrong;
        QStringList seen = importByHand(chinese, Tool_File, path, wrong);
        if (QTest::currentTestFailed())
            return;
        seen.removeAll(QStringLiteral("WaitingDialog"));
        QCOMPARE(seen, (QStringList{QStringLiteral("QFileDialog"), QStringLiteral("ImportTipsDialog")}));
        QWidget* panel = window()->findChild<QWidget*>(QStringLiteral("ObjPropertyWidget"));
        QStringList buttons;
        if (panel != nullptr && panel->isVisible())
            for (QAbstractButton* b : panel->findChildren<QAbstractButton*>())
                if (b->isVisible())
                    buttons << b->objectName();
        qInfo("the panel for the drawing: %s; its buttons: %s",
              panel != nullptr && panel->isVisible() ? "shown" : "hidden", qPrintable(buttons.join(", ")));
        // The top bar's contour dialog over the drawing (its fill button opens nothing for a
        // drawing: the drawing's group cannot be filled).
        QWidget* top = window()->topEditTool();
        seen = walkWithin(chinese, QStringLiteral("drawing"),
                          [top] { by_hand::pickMenuEntry(top, QStringLiteral("tbtnOutline"), ACT_EDIT_OFFSET); }, {},
                          wrong);
        QCOMPARE(seen, QStringList{QStringLiteral("OutlineDialog")});
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
        by_hand::emptyTheDocument(window());
    }

    // The variable dialog reached from a text's page ("Enable variable text", then add): each kind
    // of variable shown in turn, the date's and the time's name lists (each list by its choice; a
    // double click on a row opens "Field modification"), the file kind for a spreadsheet and its
    // file choice.
    void theVariableKindsSpeakTheWindowsLanguage_data()
    {
        QTest::addColumn<bool>("chinese");
        QTest::newRow("English") << false;
        QTest::newRow("Chinese") << true;
    }
    void theVariableKindsSpeakTheWindowsLanguage()
    {
        QFETCH(bool, chinese);
        useLanguage(chinese);
        by_hand::drawOne(window(), Tool_Text);
        if (QTest::currentTestFailed())
            return;
        QStringList wrong;
        // The date choices with a list of names, and the time's period sign.
        const QList<int> dateLists{3, 11, 22, 32, 52};
        const int timePeriodSign = 3;
        const Within variables{{QStringLiteral("VarintSettingDialog"), [&](QDialog* dialog) {
            QWidget* kinds = dialog->findChild<QWidget*>(QStringLiteral("widget_type"));
            auto* pages = dialog->findChild<QStackedWidget*>(QStringLiteral("widget_container"));
            QVERIFY(kinds != nullptr && pages != nullptr);
            for (const int kind : {kDatafeedFixed, kDatafeedSequence, kDatafeedDate, kDatafeedTime, kDatafeedFile}) {
                QAbstractButton* radio = radioOfType(kinds, kind);
                QVERIFY2(radio != nullptr, qPrintable(QStringLiteral("no kind %1").arg(kind)));
                QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
                settle();
                QWidget* page = pages->currentWidget();
                const QString pageName = QLatin1String(page->metaObject()->className());
                wrong << look(dialog, chinese, pageName);
                if (kind == kDatafeedDate) {
                    for (const int choice : dateLists) {
                        QAbstractButton* chosen = radioOfType(page, choice);
                        QVERIFY2(chosen != nullptr, qPrintable(QStringLiteral("no date choice %1").arg(choice)));
                        QTest::mouseClick(chosen, Qt::LeftButton, {}, QPoint(8, chosen->height() / 2));
                        settle();
                        wrong << look(dialog, chinese, QStringLiteral("%1_%2").arg(pageName).arg(choice));
                    }
                    // The last list shown (weeks of the year): a name changed by a double click.
                    QListWidget* names = nullptr;
                    for (QListWidget* list : page->findChildren<QListWidget*>())
                        if (list->isVisible())
                            names = list;
                    doubleClickRow(names, 0);
                } else if (kind == kDatafeedTime) {
                    QAbstractButton* sign = radioOfType(page, timePeriodSign);
                    QVERIFY(sign != nullptr);
                    QTest::mouseClick(sign, Qt::LeftButton, {}, QPoint(8, sign->height() / 2));
                    settle();
                    wrong << look(dialog, chinese, QStringLiteral("%1_%2").arg(pageName).arg(timePeriodSign));
                    doubleClickRow(page->findChild<QListWidget*>(QStringLiteral("list_signPeriod")), 0);
                } else if (kind == kDatafeedFile) {
                    // A spreadsheet shows its column too; the file is chosen in the file dialog.
                    QAbstractButton* excel = by_hand::shownButton(page, QStringLiteral("radio_excel"));
                    QVERIFY(excel != nullptr);
                    QTest::mouseClick(excel, Qt::LeftButton, {}, QPoint(8, excel->height() / 2));
                    QVERIFY(excel->isChecked());
                    settle();
                    wrong << look(dialog, chinese, pageName + QStringLiteral("_excel"));
                    by_hand::clickButton(page, QStringLiteral("btn_filePath"));
                }
            }
        }}};
        const QStringList seen =
            walkWithin(chinese, QStringLiteral("variable"), [] { addAVariable(); }, variables, wrong);
        QCOMPARE(seen, (QStringList{QStringLiteral("VarintSettingDialog"), QStringLiteral("CustomValueDialog"),
                                    QStringLiteral("CustomValueDialog"), QStringLiteral("QFileDialog")}));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
        by_hand::emptyTheDocument(window());
    }

    // The right panel (device state, object list, marking settings, marking panel) and the
    // material gallery dragged as narrow as their split bars let a user drag them, in each
    // language, then the language switched: no label or button text is cut, there or after the
    // switch.
    void theNarrowestPanelsKeepTheirTextsWhole_data()
    {
        QTest::addColumn<bool>("chinese");
        QTest::newRow("dragged in English, then Chinese") << false;
        QTest::newRow("dragged in Chinese, then English") << true;
    }
    void theNarrowestPanelsKeepTheirTextsWhole()
    {
        QFETCH(bool, chinese);
        useLanguage(chinese);
        QTest::qWait(100);
        QWidget* panel = window()->findChild<QWidget*>(QStringLiteral("rightPanel"));
        QVERIFY(panel != nullptr && panel->isVisible());
        auto* panelBar = panel->findChild<SplitWidget*>();
        QVERIFY(panelBar != nullptr);
        // The draw column's "Gallery": the material pictures beside the canvas.
        by_hand::chooseTool(window(), Tool_Material);
        MaterialDlg* gallery = nullptr;
        QTRY_VERIFY((gallery = window()->findChild<MaterialDlg*>()) != nullptr && gallery->isVisible());
        auto* galleryBar = gallery->findChild<SplitWidget*>(QStringLiteral("vsplit"));
        QVERIFY(galleryBar != nullptr);

        // As far as the bars go: past their floor the drag goes no further.
        dragBar(panelBar, panel->width());
        dragBar(galleryBar, -gallery->width());
        const int panelWidth = panel->width();
        const int galleryWidth = gallery->width();
        qInfo("narrowest: right panel %d px, gallery %d px", panelWidth, galleryWidth);

        QStringList cut;
        for (const bool shown : {chinese, !chinese}) {
            useLanguage(shown);
            // What the switch sets going (texts re-translated, panels widening, the layouts after
            // them) settles before the user looks: a few seconds at most on a loaded machine.
            QTest::qWait(100);
            for (int waited = 0; waited < 3000 && !(AppScreens::clippedTexts(panel).isEmpty() &&
                                                    AppScreens::clippedTexts(gallery).isEmpty());
                 waited += 50)
                QTest::qWait(50);
            const QString name = QStringLiteral("%1%2").arg(chinese ? QStringLiteral("_dragged_zh_CN") : QStringLiteral("_dragged_en"),
                                                            shown ? QStringLiteral("_zh_CN") : QStringLiteral("_en"));
            QDir().mkpath(QStringLiteral(APP_SCREENS_DIR));
            panel->grab().save(QStringLiteral(APP_SCREENS_DIR "/narrowest_rightPanel%1.png").arg(name));
            gallery->grab().save(QStringLiteral(APP_SCREENS_DIR "/narrowest_MaterialDlg%1.png").arg(name));
            qInfo("%s: right panel %d px, gallery %d px", qPrintable(name), panel->width(), gallery->width());
            for (const QString& text : AppScreens::clippedTexts(panel))
                cut << QStringLiteral("right panel%1: %2").arg(name, text);
            for (const QString& text : AppScreens::clippedTexts(gallery))
                cut << QStringLiteral("gallery%1: %2").arg(name, text);
        }
        by_hand::chooseTool(window(), Tool_Pick);
        AppScreens::tellFindings(cut);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
    }

    // On a 1366 x 768 screen the text page's panel, which lies over the canvas at its right,
    // leaves the work area's centre free and shows its texts whole, in both languages.
    void theTextPageLeavesTheCanvasCentreFree_data()
    {
        QTest::addColumn<bool>("chinese");
        QTest::newRow("English") << false;
        QTest::newRow("Chinese") << true;
    }
    void theTextPageLeavesTheCanvasCentreFree()
    {
        QFETCH(bool, chinese);
        useLanguage(chinese);
        const QRect before = window()->geometry();
        window()->setMainGeometry(QRect(0, 0, 1366, 768));
        QTest::qWait(100);
        by_hand::drawOne(window(), Tool_Text);
        QWidget* panel = nullptr;
        QTRY_VERIFY((panel = window()->findChild<QWidget*>(QStringLiteral("ObjPropertyWidget"))) != nullptr &&
                    panel->isVisible());
        QTest::qWait(200);
        DocSceneHandle scene = window()->currentDoc();
        QGraphicsView* view = scene->views().front();
        const QPoint centre = view->viewport()->mapTo(panel->parentWidget(), view->viewport()->rect().center());
        const QString name = chinese ? QStringLiteral("_zh_CN") : QString();
        window()->grab().save(QStringLiteral(APP_SCREENS_DIR "/textPage_1366x768%1.png").arg(name));
        qInfo("canvas %d px wide, its centre at %d; the panel %d px wide from %d", view->viewport()->width(),
              centre.x(), panel->width(), panel->x());
        QVERIFY2(panel->x() > centre.x(), qPrintable(QStringLiteral("panel from %1, centre at %2").arg(panel->x()).arg(centre.x())));
        // With the text chosen the window still fits the screen, its marking buttons inside it.
        QCOMPARE(window()->height(), 768);
        for (const char* button : {"btn_RedRight", "btnMark", "pbtn_Focus"}) {
            QWidget* shown = window()->markPanel()->findChild<QWidget*>(button);
            QVERIFY2(shown != nullptr && shown->isVisible(), button);
            const QRect where(shown->mapTo(window(), QPoint(0, 0)), shown->size());
            QVERIFY2(window()->rect().contains(where), button);
        }
        const QStringList cut = AppScreens::clippedTexts(panel);
        AppScreens::tellFindings(cut);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
        by_hand::emptyTheDocument(window());
        window()->setMainGeometry(before);
    }

    // The marking panel's focus window, with the virtual card attached as the user attaches it.
    void theFocusWindowSpeaksTheWindowsLanguage_data()
    {
        QTest::addColumn<bool>("chinese");
        QTest::newRow("English") << false;
        QTest::newRow("Chinese") << true;
    }
    void theFocusWindowSpeaksTheWindowsLanguage()
    {
        QFETCH(bool, chinese);
        useLanguage(chinese);
        QStringList wrong;
        attachTheVirtualCard(chinese, wrong);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
        walk(chinese, [] { by_hand::clickButton(window()->markPanel(), "pbtn_Focus"); }, "MarkStatusDlg", {});
        QovDevMgr::instance()->reset();
        emit CApp::instance()->m_mesObject->signal_devLink(DevPar(), false);
    }
};

APP_TEST_MAIN(DialogWalkTest)
#include "dialogWalkTest.moc"
