// The main window as the application builds it, over the real SDK in a private home: the
// start-up's side effects (material names, the red parameter set, the scratch folder, the
// document named on the command line), the action lookup and enable rules over real selections,
// recent files, snapping, the right panel and its split bar, the transform dialog, the exit road
// and the screenshots in both languages.
#include "editor/DocView.h"
#include "editor/DrawToolInteractive.h"
#include "editor/tests/editorTestSupport.h"
#include "foundation/CApp.h"
#include "foundation/Translate.h"
#include "foundation/UiParamMgr.h"
#include "foundation/iniConfig.h"
#include "foundation/styleText.h"
#include "foundation/themeResources.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/screenLanguages.h"
#include "mainwindow/DocViewDock.h"
#include "mainwindow/MainAct.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MaterialDlg.h"
#include "mainwindow/PdfDlg.h"
#include "mainwindow/TopEditTool.h"
#include "markpanel/MarkMgrDlgYvo.h"
#include "pen/CPenMgrDock.h"
#include "pen/MarkSet.h"
#include "properties/MatrixDialog.h"
#include "widgets/AxisDirection.h"
#include "widgets/CAction.h"
#include "widgets/CMessageBox.h"
#include "widgets/MenuButton.h"
#include "widgets/SplitWidget.h"
#include "widgets/StripScrollArea.h"
#include "widgets/tests/scriptedMessages.h"

#include "qovlink/qovDirMgr.h"
#include "qovlink/qovDocMgr.h"
#include "qovlink/qovParamMgr.h"
#include "shape/ellipseEntity.h"
#include "shape/groupEntity.h"
#include "mainwindow/tests/byHand.h"
#include "mainwindow/tests/windowTestSupport.h"

#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QAbstractButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTableWidget>
#include <QSpinBox>
#include <QPainter>
#include <QListView>
#include <QStatusBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <sys/stat.h>

namespace {

QString configFile(const char* name)
{
    return QString::fromStdString(QovDirMgr::configPath().join(name).getPathA());
}

// A holder the screenshot helper may delete: it gives the one main window back before it goes.
class WindowHolder : public QWidget {
public:
    explicit WindowHolder(QWidget* window)
        : m_window(window)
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

// Every action of the enable rules, enabled or not, as the window shows them.
QList<int> enabledRuleActions(MainWindow* window)
{
    QList<int> enabled;
    for (const auto& [id, unused] : MainWindow::enableRules({})) {
        CAction* action = window->mainAction(id, true);
        if (action == nullptr)
            qFatal("no action %d in the hidden tool bars", int(id));
        if (action->isEnabled())
            enabled << id;
    }
    std::sort(enabled.begin(), enabled.end());
    return enabled;
}

// The window's hidden holders of actions: the sort bar and the plain widgets that keep the
// actions no bar shows.
QList<QWidget*> hiddenActionHolders(QWidget* window)
{
    QList<QWidget*> holders;
    for (QWidget* child : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<QToolBar*>(child) != nullptr || child->objectName().endsWith(QLatin1String("Actions")))
            holders << child;
    }
    return holders;
}

QList<int> sorted(QList<int> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    QString m_docPath;          // the document named on the command line
    QString m_workingTempFile;  // a file in the working folder's "temp", which must survive
    QByteArray m_presetRedSet;  // qovparam_red.cfg as it was before the start

    MainWindow* window() const { return MainWindow::instance(); }

    // A saved document with a few shapes: the one the command line names.
    void writeDocument(const QString& path)
    {
        std::shared_ptr<QovDoc> doc = QovDocMgr::instance()->createDoc(nullptr);
        QVERIFY(doc != nullptr);
        auto ring = std::make_shared<EllipseEntity>("ring");
        ring->setCenter(PointF2d(-20, 10));
        ring->setRadiusX(18);
        ring->setRadiusY(18);
        ring->generateLogicPath();
        doc->addShape(ShapeList{editor_test::rect(-45, -35, 40, 25, "plate"), editor_test::rect(10, -30, 30, 45, "tag"),
                                ring, editor_test::line(-40, 30, 40, 30)});
        QCOMPARE(doc->saveAs(path.toStdWString().c_str(), SeriOption()), SdkError(0));
        QovDocMgr::instance()->closeDoc(doc);
    }

    // The side of a bar's pictures, and the theme's picture of that name at that side.
    static int barPictureSide() { return static_cast<int>(ternvale::CalcOneEmSize() * 1.2); }
    static QImage themePicture(const QString& picture, int side)
    {
        return ternvale::createScaledIcon(side, side, ternvale::Theme_ImageFilePath(picture))
            .pixmap(side, side)
            .toImage()
            .convertToFormat(QImage::Format_ARGB32);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(app_test::usePrivateHome(m_home));
        CApp::create_instance();
        QVERIFY(CApp::instance()->m_client != nullptr);

        // What the start must leave alone and what it must clear.
        m_workingTempFile = QDir::currentPath() + "/temp/keep.txt";
        QVERIFY(QDir().mkpath(QDir::currentPath() + "/temp"));
        QFile keep(m_workingTempFile);
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.write("user data");
        keep.close();
        QVERIFY(QDir().mkpath(MainWindow::tempFolder()));
        QFile stale(MainWindow::tempFolder() + "/stale.txt");
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        QVERIFY(QDir().mkpath(configFile("").chopped(1)) || QFileInfo(configFile("")).isDir());
        m_presetRedSet = "not a parameter set, but the user's";
        QFile red(configFile("qovparam_red.cfg"));
        QVERIFY(red.open(QIODevice::WriteOnly));
        red.write(m_presetRedSet);
        red.close();

        // The suffix in capitals is still the document extension.
        m_docPath = m_home.path() + "/Label.QAZT";
        writeDocument(m_docPath);
        CApp::instance()->m_cmdLineFile = m_docPath;

        // The window is built once per process, in English: the screenshots then switch languages
        // live, as the language commands do.
        QVERIFY(app_test::showMainWindowInEnglish(QRect(100, 80, 1200, 760)));
    }

    void theStartOpensTheCommandLineDocument()
    {
        const QVector<TitleWidgetPair> tabs = window()->docViewDock()->titlePairs();
        QCOMPARE(tabs.size(), 2);  // the home tab and the document
        QCOMPARE(QFileInfo(tabs[1].filePath).canonicalFilePath(), QFileInfo(m_docPath).canonicalFilePath());
        QVERIFY(!window()->currentDoc().isNull());
        QCOMPARE(window()->currentDoc(), tabs[1].scene);
        QVERIFY(window()->rightPanel()->isEnabled());
        QVERIFY(window()->markPanel()->isEnabled());
    }

    void theStartKeepsTheUsersFilesAndClearsItsOwnScratchFolder()
    {
        QVERIFY2(QFile::exists(m_workingTempFile), "the working folder's temp was touched");
        QVERIFY(QFileInfo(MainWindow::tempFolder()).isDir());
        QVERIFY(!QFile::exists(MainWindow::tempFolder() + "/stale.txt"));
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(MainWindow::tempFolder()).constData(), &info), 0);
        QCOMPARE(int(info.st_mode & 0777), 0700);

        QFile red(configFile("qovparam_red.cfg"));
        QVERIFY(red.open(QIODevice::ReadOnly));
        QCOMPARE(red.readAll(), m_presetRedSet);
    }

    void theWindowHasItsFormAndHiddenBars()
    {
        MainWindow* w = window();
        for (const char* name : {"centralWidget", "top_tools_widget", "widget_ViewArea", "widget_toolbar",
                                 "widget_docView", "rightPanel", "ContentPanel", "tool_widget"})
            QVERIFY2(w->findChild<QWidget*>(name) != nullptr, name);
        QVERIFY(w->menuBar()->isHidden());
        QVERIFY(w->statusBar()->isHidden());
        // The window's own bars; the document views carry bars of their own.
        for (QToolBar* bar : w->findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly))
            QVERIFY(bar->isHidden());
        QCOMPARE(w->windowTitle().isEmpty(), false);
    }

    // A start builds no window nor panel it does not show. The material parameters window is
    // made by its menu entry (≡ → Advanced → Material parameters, clicked as a user does) and
    // comes up whole: every pen in its table, the first pen's values in its fields.
    void theMaterialParametersWindowIsMadeByItsEntry()
    {
        const auto made = [] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (qobject_cast<CPenMgrDock*>(top) != nullptr)
                    return qobject_cast<CPenMgrDock*>(top);
            return static_cast<CPenMgrDock*>(nullptr);
        };
        QVERIFY2(made() == nullptr, "the material parameters window was made at start");

        auto* file = window()->topEditTool()->findChild<QAbstractButton*>(QStringLiteral("tbtnFile"));
        QMenu* menu = window()->topEditTool()->mainMenu();
        QVERIFY(file != nullptr && file->isVisible() && menu != nullptr);
        QAction* advanced = nullptr;
        for (QAction* entry : menu->actions())
            if (entry->menu() != nullptr && entry->menu()->actions().size() == 6)
                advanced = entry;
        QVERIFY(advanced != nullptr);
        QAction* material = nullptr;
        for (QAction* entry : advanced->menu()->actions()) {
            auto* carrier = qobject_cast<CAction*>(entry);
            if (carrier != nullptr && carrier->isValueValid() && carrier->getValue().toInt() == ACT_CFG_MATERIAL)
                material = entry;
        }
        QVERIFY(material != nullptr);
        // The entry opens its sub-menu, then the sub-menu's entry is clicked.
        QTimer pick;
        pick.setInterval(20);
        connect(&pick, &QTimer::timeout, this, [&] {
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (popup == menu) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(advanced).center());
            } else if (popup == advanced->menu() && popup->isVisible()) {
                pick.stop();
                QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(material).center());
            }
        });
        pick.start();
        QTest::mouseClick(file, Qt::LeftButton);
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);

        CPenMgrDock* pens = made();
        QVERIFY(pens != nullptr);
        QCOMPARE(pens, window()->penMgrWidget());
        QTRY_VERIFY(pens->isVisible());
        auto closeIt = qScopeGuard([pens] { pens->close(); });
        const QovParam set = QovParamMgr::instance()->getQovParam(0);
        auto* table = pens->findChild<QTableWidget*>(QStringLiteral("tabWgt_penTable"));
        QVERIFY(table != nullptr && table->isVisible());
        QCOMPARE(size_t(table->rowCount()), set.penPars.size());
        QCOMPARE(pens->currentPenIndex(), 0);
        auto* power = pens->findChild<QSpinBox*>(QStringLiteral("spinBox_power"));
        QVERIFY(power != nullptr && power->isVisible());
        QCOMPARE(power->value(), int(set.penPars[0].laserPower));
        auto* name = pens->findChild<QLineEdit*>(QStringLiteral("lineEdit_penName"));
        QVERIFY(name != nullptr);
        QCOMPARE(name->text(), QString::fromUtf8(set.penPars[0].penName));
        // The window fits its screen, and its lowest button can be brought into view.
        const QRect screen = pens->screen()->availableGeometry();
        QVERIFY2(pens->frameGeometry().height() <= screen.height(),
                 qPrintable(QStringLiteral("%1 px high on a screen of %2").arg(pens->frameGeometry().height()).arg(screen.height())));
        auto* lowest = pens->findChild<QPushButton*>(QStringLiteral("btn_advancedSetting"));
        QVERIFY(lowest != nullptr && lowest->isVisible());
        if (auto* area = pens->findChild<QScrollArea*>())
            area->ensureWidgetVisible(lowest);
        QCOMPARE(lowest->visibleRegion().boundingRect().size(), lowest->size());
        // Escape closes it, as it closes the dialogs the window runs.
        QTest::keyClick(pens, Qt::Key_Escape);
        QTRY_VERIFY(!pens->isVisible());
    }

    // The material gallery and the PDF pages beside the canvas are made by the first click on
    // the gallery's draw tool, and the gallery comes up whole: at the page area's left edge, with
    // the pictures of the material folder.
    void theLeftPanelsAreMadeByTheGallerysTool()
    {
        DocViewDock* dock = window()->docViewDock();
        QVERIFY2(dock->findChild<MaterialDlg*>() == nullptr, "the material gallery was made at start");
        QVERIFY2(dock->findChild<PdfDlg*>() == nullptr, "the PDF pages were made at start");
        // Two pictures put into the library after the start: the gallery lists them.
        const QString library = MaterialDlg::materialLibraryPath();
        for (const char* name : {"brass.png", "oak.png"}) {
            QImage picture(24, 24, QImage::Format_RGB32);
            picture.fill(Qt::darkYellow);
            QVERIFY(picture.save(library + "/" + name));
        }
        auto removePictures = qScopeGuard([library] {
            QFile::remove(library + "/brass.png");
            QFile::remove(library + "/oak.png");
        });

        by_hand::chooseTool(window(), Tool_Material);
        auto* gallery = dock->findChild<MaterialDlg*>();
        QVERIFY(gallery != nullptr);
        QVERIFY(dock->findChild<PdfDlg*>() != nullptr);
        QVERIFY(dock->isMaterialDlgVisible());
        QTRY_COMPARE(gallery->geometry(), dock->MaterialDlgWidgetGeometry());
        QVERIFY(gallery->isVisible());
        auto* pictures = gallery->findChild<QListView*>(QStringLiteral("lvwImages"));
        QVERIFY(pictures != nullptr && pictures->isVisible());
        QTRY_COMPARE(pictures->model()->rowCount(), 2);

        by_hand::chooseTool(window(), Tool_Pick);
        QVERIFY(!dock->isMaterialDlgVisible());
        QTRY_VERIFY(gallery->geometry().right() < 0);
    }

    // The hidden bars' pictures are read when first drawn: each is the theme's picture at the
    // bars' size, as one read while the window was built was.
    void theHiddenBarsDrawTheThemesPictures_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("picture");
        QTest::newRow("edit: cut") << int(ACT_EDIT_CUT) << QStringLiteral("cut.png");
        QTest::newRow("edit: sort, last of its bar") << int(ACT_EDIT_SORT) << QStringLiteral("sort.png");
        QTest::newRow("select: all") << int(ACT_SEL_ALL) << QStringLiteral("select_all.png");
        QTest::newRow("zoom: in") << int(ACT_VIEW_ZOOMIN) << QStringLiteral("zoom_in.png");
        QTest::newRow("align: vertical spread") << int(ACT_ALIGN_VDIST) << QStringLiteral("align_verarrange.png");
        QTest::newRow("sort bar: first") << int(ACT_SORT_BL_UP) << QStringLiteral("sort_ver_leftbottom.png");
    }

    void theHiddenBarsDrawTheThemesPictures()
    {
        QFETCH(int, id);
        QFETCH(QString, picture);
        QAction* action = nullptr;
        const QList<QWidget*> holders = hiddenActionHolders(window());
        QCOMPARE(holders.size(), 5);
        for (QWidget* bar : holders) {
            QVERIFY(bar->isHidden());
            for (QAction* entry : bar->actions()) {
                auto* carrier = qobject_cast<CAction*>(entry);
                if (carrier != nullptr && !carrier->isSeparator() && carrier->getValue().toInt() == id)
                    action = entry;
            }
        }
        QVERIFY(action != nullptr);
        const int side = barPictureSide();
        const QImage theme = themePicture(picture, side);
        QVERIFY(!theme.isNull());
        QCOMPARE(action->icon().pixmap(side, side).toImage().convertToFormat(QImage::Format_ARGB32), theme);
        // Drawn into a button's square as a shown bar draws it: as the theme's picture is.
        const auto drawnBy = [side](const QIcon& icon) {
            QImage image(side, side, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            icon.paint(&painter, QRect(0, 0, side, side));
            return image;
        };
        QCOMPARE(drawnBy(action->icon()),
                 drawnBy(ternvale::createScaledIcon(side, side, ternvale::Theme_ImageFilePath(picture))));
    }

    // The node-edit bar shows beside the draw tools with the node tool, its pictures read when
    // it first shows: each is the theme's picture.
    void theNodeBarShowsWithTheNodeToolWithItsPictures_data()
    {
        QTest::addColumn<int>("bit");
        QTest::addColumn<QString>("picture");
        QTest::newRow("add a node") << 1 << QStringLiteral("node_add.png");
        QTest::newRow("sharp, checkable") << 128 << QStringLiteral("node_sharp.png");
        QTest::newRow("align, the last") << 4096 << QStringLiteral("node_align.png");
    }

    void theNodeBarShowsWithTheNodeToolWithItsPictures()
    {
        QFETCH(int, bit);
        QFETCH(QString, picture);
        QToolBar* nodeBar = nullptr;
        QAction* action = nullptr;
        for (QToolBar* bar : window()->findChildren<QToolBar*>()) {
            for (QAction* entry : bar->actions()) {
                auto* carrier = qobject_cast<CAction*>(entry);
                if (carrier != nullptr && carrier->toolTip() == Translate::nodeEditTypeString(4096))
                    nodeBar = bar;
                if (carrier != nullptr && carrier->toolTip() == Translate::nodeEditTypeString(bit))
                    action = entry;
            }
        }
        QVERIFY(nodeBar != nullptr && action != nullptr);
        QVERIFY(!nodeBar->isVisible());
        // The window has no button of the node tool: it is taken as the canvas takes it.
        DrawToolInteractive::instance()->setCurrentToolType(Tool_Edit);
        auto pick = qScopeGuard([] { DrawToolInteractive::instance()->setCurrentToolType(Tool_Pick); });
        QTRY_VERIFY(nodeBar->isVisible());
        QWidget* button = nodeBar->widgetForAction(action);
        QVERIFY(button != nullptr && button->isVisible());
        const int side = barPictureSide();
        const QImage theme = themePicture(picture, side);
        QVERIFY(!theme.isNull());
        QCOMPARE(action->icon().pixmap(side, side).toImage().convertToFormat(QImage::Format_ARGB32), theme);
    }

    // Operators' screens are often 1280 or 1366 pixels wide: the window fits such a screen, the
    // marking buttons stay inside it, and the top bar's last fields are reached by scrolling the
    // bar sideways.
    void theWindowFitsASmallScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("scrolls");
        QTest::addColumn<bool>("chinese");
        for (const bool chinese : {false, true}) {
            const char* language = chinese ? ", Chinese" : "";
            QTest::addRow("1280 x 720%s", language) << QSize(1280, 720) << true << chinese;
            QTest::addRow("1366 x 768%s", language) << QSize(1366, 768) << true << chinese;
            QTest::addRow("3000 x 1000: no scroll bar%s", language) << QSize(3000, 1000) << false << chinese;
        }
    }

    void theWindowFitsASmallScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, scrolls);
        QFETCH(bool, chinese);
        MainWindow* w = window();
        const QRect before = w->geometry();
        // The Chinese texts are set in a font with taller lines: the window's least height grows
        // with them.
        CUiPropertyObj::setCurrentLanguage(chinese ? QStringLiteral("tr_chs") : QStringLiteral("tr_en"));
        auto english = qScopeGuard([] { CUiPropertyObj::setCurrentLanguage(QStringLiteral("tr_en")); });
        // With an object selected the panels show their most rows: the pen's settings on the right,
        // the object's page on the left.
        DocScene* scene = w->currentDoc().data();
        QVERIFY(scene != nullptr && !scene->objList().empty());
        scene->setItemsSelected({scene->objList().front()}, true);
        auto unselect = qScopeGuard([scene] { scene->setItemsSelected({}, true); });
        QTest::qWait(0);
        w->resize(screen);
        QTRY_COMPARE(w->size(), screen);

        // Every marking button is inside the window.
        for (const char* name : {"btn_RedRight", "btnMark", "pbtn_Focus"}) {
            auto* button = w->findChild<QWidget*>(name);
            QVERIFY2(button != nullptr && button->isVisible(), name);
            const QRect where(button->mapTo(w, QPoint(0, 0)), button->size());
            QVERIFY2(w->rect().contains(where),
                     qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 in a window of %6x%7")
                                    .arg(name)
                                    .arg(where.x())
                                    .arg(where.y())
                                    .arg(where.width())
                                    .arg(where.height())
                                    .arg(w->width())
                                    .arg(w->height())));
        }

        auto* strip = w->findChild<StripScrollArea*>();
        auto* bar = w->findChild<TopEditTool*>();
        QVERIFY(strip != nullptr && bar != nullptr);
        QScrollBar* scroll = strip->horizontalScrollBar();
        QTRY_COMPARE(scroll->isVisible(), scrolls);
        // The scroll bar takes room of its own: the fields above it are not cut.
        QTRY_COMPARE(bar->height(), strip->viewport()->height());
        // The bar is drawn on the window's background (a translucent bar in a scroll area can come
        // out black).
        const QImage shot = strip->viewport()->grab().toImage();
        int black = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                black += QColor(shot.pixel(x, y)) == Qt::black ? 1 : 0;
        QVERIFY2(black < shot.width() * shot.height() / 20, qPrintable(QString::number(black)));
        if (!scrolls) {
            QCOMPARE(bar->width(), strip->viewport()->width());
            w->setGeometry(before);
            return;
        }
        QVERIFY(w->rect().contains(QRect(scroll->mapTo(w, QPoint(0, 0)), scroll->size())));
        // Clicks on the scroll bar's track, right of the handle, page to the bar's end.
        for (int page = 0; page < 20 && scroll->value() < scroll->maximum(); ++page)
            QTest::mouseClick(scroll, Qt::LeftButton, {}, QPoint(scroll->width() - 3 * scroll->height(), scroll->height() / 2));
        QCOMPARE(scroll->value(), scroll->maximum());
        QCOMPARE(bar->mapTo(strip->viewport(), QPoint(bar->width(), 0)).x(), strip->viewport()->width());

        w->setGeometry(before);
    }

    void actionsAreFoundByIdInTheHiddenBarsWithTheirPictures()
    {
        CAction* cut = window()->mainAction(ACT_EDIT_CUT, true);
        QVERIFY(cut != nullptr);
        QCOMPARE(cut->getValue().toInt(), int(ACT_EDIT_CUT));
        QCOMPARE(cut->toolTip(), Translate::mainActString(ACT_EDIT_CUT));
        QVERIFY(window()->mainAction(ACT_EDIT_TRANSFORM, true) == nullptr);  // in no bar
        QVERIFY(window()->mainAction(ACT_EDIT_CUT, false) == nullptr);       // the menus hold none
        QVERIFY(window()->mainAction(ACT_EDIT_SORT, true)->isCheckable());
        QVERIFY(window()->mainAction(ACT_VIEW_PATHORDER, true)->isCheckable());
        for (QWidget* bar : hiddenActionHolders(window())) {
            for (QAction* action : bar->actions()) {
                if (!action->isSeparator())
                    QVERIFY2(!action->icon().isNull(), qPrintable(action->toolTip()));
            }
        }
        // An action no bar shows has no button made for it: its holder is its only widget.
        QCOMPARE(cut->associatedWidgets().size(), 1);
        QVERIFY(cut->associatedWidgets().first()->isHidden());
        QVERIFY(qobject_cast<QAbstractButton*>(cut->associatedWidgets().first()) == nullptr);
    }

    void aTriggeredActionIsHandedOnWithItsId()
    {
        QSignalSpy spy(window(), &MainWindow::signal_mainAct);
        window()->mainAction(ACT_VIEW_ZOOMIN, true)->trigger();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), int(ACT_VIEW_ZOOMIN));
    }

    void enableRulesFollowTheSelection_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QList<int>>("enabled");
        const QList<int> single{ACT_EDIT_CUT,     ACT_EDIT_COPY, ACT_SEL_DELETE, ACT_EDIT_TOORIGIN, ACT_EDIT_HMIRROR,
                                ACT_EDIT_VMIRROR, ACT_EDIT_FILL, ACT_SEL_BYPEN,  ACT_SEL_LOCK,      ACT_EDIT_HIDE};
        const QList<int> align{ACT_EDIT_GROUP,  ACT_EDIT_COMBINE, ACT_ALIGN_LEFT,    ACT_ALIGN_RIGHT,  ACT_ALIGN_TOP,
                               ACT_ALIGN_BOTTOM, ACT_ALIGN_CENTER, ACT_ALIGN_VCENTER, ACT_ALIGN_HCENTER};
        const QList<int> many{ACT_EDIT_CUT,     ACT_EDIT_COPY, ACT_SEL_DELETE, ACT_EDIT_TOORIGIN,
                              ACT_EDIT_HMIRROR, ACT_EDIT_VMIRROR, ACT_SEL_BYPEN, ACT_SEL_LOCK, ACT_EDIT_HIDE};
        QTest::newRow("no document") << "none" << QList<int>{};
        QTest::newRow("nothing selected") << "empty" << QList<int>{ACT_SEL_BYPEN};
        QTest::newRow("one rectangle") << "a" << single;
        QTest::newRow("one group") << "g" << (single + QList<int>{ACT_EDIT_UNGROUP, ACT_EDIT_SPLIT});
        QTest::newRow("two rectangles") << "ab" << (many + align);
        QTest::newRow("three objects") << "abg"
                                       << (many + align + QList<int>{ACT_ALIGN_VDIST, ACT_ALIGN_HDIST});
        // A locked object is left out of the count but unlocks.
        QTest::newRow("one locked rectangle") << "a locked" << QList<int>{ACT_SEL_BYPEN, ACT_SEL_UNLOCK};
        QTest::newRow("locked and unlocked")
            << "ab a-locked" << QList<int>{ACT_EDIT_CUT,      ACT_EDIT_COPY,    ACT_SEL_DELETE,   ACT_EDIT_TOORIGIN,
                                           ACT_EDIT_HMIRROR,  ACT_EDIT_VMIRROR, ACT_EDIT_FILL,    ACT_SEL_BYPEN,
                                           ACT_SEL_LOCK,      ACT_SEL_UNLOCK,   ACT_EDIT_HIDE};
        QTest::newRow("one hidden rectangle")
            << "a hidden" << QList<int>{ACT_EDIT_CUT,     ACT_EDIT_COPY, ACT_SEL_DELETE, ACT_EDIT_TOORIGIN,
                                        ACT_EDIT_HMIRROR, ACT_EDIT_VMIRROR, ACT_EDIT_FILL, ACT_SEL_BYPEN,
                                        ACT_SEL_LOCK,     ACT_EDIT_SHOW};
        QTest::newRow("after an edit, nothing selected") << "empty edited" << QList<int>{ACT_SEL_BYPEN, ACT_EDIT_UNDO};
    }

    void enableRulesFollowTheSelection()
    {
        QFETCH(QString, setup);
        QFETCH(QList<int>, enabled);
        editor_test::SceneFixture fixture;
        auto a = editor_test::rect(0, 0, 10, 10, "a");
        auto b = editor_test::rect(20, 0, 10, 10, "b");
        std::shared_ptr<ShapeEntity> group =
            std::make_shared<GroupEntity>(ShapeList{editor_test::rect(40, 0, 5, 5), editor_test::rect(50, 0, 5, 5)}, "g");
        group->generateLogicPath();
        fixture.add({a, b, group});
        QCoreApplication::processEvents();  // the scene follows the document's notice
        DocScene* scene = fixture.scene;
        QCOMPARE(scene->objList().size(), size_t(3));
        // The objects in document order: a, b, then the group g.
        auto objectOf = [scene](char name) { return scene->objList().at(std::string("abg").find(name)); };
        const QString picks = setup.section(' ', 0, 0);
        fixture.doc->actionMgr().clearHistory();
        const DocSceneHandle current = window()->currentDoc();
        const DocSceneHandle handle = picks == "none" ? DocSceneHandle() : DocSceneHandle(scene, [](DocScene*) {});
        emit window()->signal_currentDoc_changed(handle);

        // The selection changes after the document became current: the window follows the
        // scene's change notices.
        InteractiveObjectList selection;
        if (picks != "none" && picks != "empty")
            for (QChar c : picks)
                selection.push_back(objectOf(c.toLatin1()));
        scene->setItemsSelected(selection, true);
        if (setup.contains("locked"))
            scene->lockObjs({objectOf('a')});
        if (setup.contains("hidden"))
            scene->setSelectedObjsVisible(false);
        if (setup.contains("edited"))
            fixture.doc->addShape(ShapeList{editor_test::rect(70, 0, 5, 5, "late")});
        QCoreApplication::processEvents();
        scene->postDocChangedMsg();
        const QList<int> shown = enabledRuleActions(window());
        emit window()->signal_currentDoc_changed(current);
        QCOMPARE(shown, sorted(enabled));
    }

    void withoutADocumentThePanelsAreOffAndTheRightPanelCollapses()
    {
        const DocSceneHandle current = window()->currentDoc();
        const int width = window()->rightPanel()->width();
        emit window()->signal_currentDoc_changed(DocSceneHandle());
        QVERIFY(!window()->rightPanel()->isEnabled());
        QVERIFY(!window()->markPanel()->isEnabled());
        QCOMPARE(window()->rightPanel()->maximumWidth(), 0);
        emit window()->signal_currentDoc_changed(current);
        QCOMPARE(window()->rightPanel()->maximumWidth(), width);
        QVERIFY(window()->rightPanel()->isEnabled());
    }

    void recentFilesPutTheLatestFirstOnceAndKeepTheRest()
    {
        QSignalSpy opened(window(), &MainWindow::signal_docOpen);
        window()->setRecentlyFiles({}, true);
        QVERIFY(window()->recentMenu()->actions().isEmpty());  // no Clear entry on an empty list

        for (const char* path : {"/w/c.qazt", "/w/b.qazt", "/w/a.qazt"})
            window()->addRecentlyFile(path);
        QCOMPARE(UiParamMgr::instance()->get().historyDocuments, (std::vector<std::string>{"/w/a.qazt", "/w/b.qazt", "/w/c.qazt"}));
        // The third again: first, the others keep their order; no duplicate.
        window()->addRecentlyFile("/w/c.qazt");
        QCOMPARE(UiParamMgr::instance()->get().historyDocuments, (std::vector<std::string>{"/w/c.qazt", "/w/a.qazt", "/w/b.qazt"}));
        // The list has no upper bound here, and paths that do not exist stay.
        for (int i = 0; i < 30; ++i)
            window()->addRecentlyFile(QString("/gone/%1.qazt").arg(i).toStdString());
        QCOMPARE(UiParamMgr::instance()->get().historyDocuments.size(), size_t(33));

        const QList<QAction*> entries = window()->recentMenu()->actions();
        QCOMPARE(entries.size(), 2 + 33);  // Clear, separator, the paths
        QVERIFY(entries[0]->property("RecentFile").isValid());
        QVERIFY(entries[1]->isSeparator());
        QCOMPARE(entries[2]->text(), QString("/gone/29.qazt"));
        QCOMPARE(entries.last()->text(), QString("/w/b.qazt"));

        {
            // Opening a path that is gone is the document area's to refuse.
            ScriptedMessages messages;
            window()->recentMenu()->triggered(entries.last());
        }
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.at(0).at(0).toString(), QString("/w/b.qazt"));

        window()->recentMenu()->triggered(entries[0]);  // Clear
        QVERIFY(window()->recentMenu()->actions().isEmpty());
        QVERIFY(UiParamMgr::instance()->get().historyDocuments.empty());
        QCOMPARE(opened.count(), 1);
    }

    // Typing the workpiece diameter in roller marking resizes the document's work area to
    // the workpiece's circumference at once.
    void theWorkpieceDiameterReachesTheDocumentViews()
    {
        const UiParam saved = UiParamMgr::instance()->get();
        const QovParam savedSet = QovParamMgr::instance()->getQovParam(0);
        QovParam set = savedSet;
        set.extMarkerPar.rollerPar.nProjectType = 1;
        QCOMPARE(QovParamMgr::instance()->setQovParam(set, 0), SdkError(0));
        UiParam roller = saved;
        roller.markType = 1;
        UiParamMgr::instance()->set(roller);

        auto* diameter = window()->markSet()->findChild<QLineEdit*>("leClamp");
        QVERIFY(diameter != nullptr);
        diameter->clear();
        QTest::keyClicks(diameter, "40");
        DocView* view = window()->currentDoc()->view();
        QCOMPARE(view->workRect().width(), double(int(40 * M_PI)));
        QCOMPARE(view->axisDirection()->m_direction, 1);

        QCOMPARE(QovParamMgr::instance()->setQovParam(savedSet, 0), SdkError(0));
        UiParamMgr::instance()->set(saved);
        window()->setDocViewWorkArea();
    }

    void snappingAtStartComesFromTheUiCacheOnly()
    {
        ternvale::UiCache_Set("UI", "SnapGrid", QString());
        UiParam settings = UiParamMgr::instance()->get();
        settings.isSnapGrid = true;
        UiParamMgr::instance()->set(settings);
        window()->loadUiConfig();
        QVERIFY(!window()->isSnapGrid());
        window()->setSnapGrid(true, true);
        QCOMPARE(ternvale::UiCache_GetI("UI", "SnapGrid", 0), 1);
        window()->setSnapGrid(false, false);
        window()->loadUiConfig();
        QVERIFY(window()->isSnapGrid());
        window()->setSnapGrid(false, true);
    }

    void theRightPanelWidth_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<double>("initialEm");
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("expected");
        // em = 19 pixels.
        QTest::newRow("nothing stored: 20 em") << 0 << 20.0 << 1600 << 380;
        QTest::newRow("capped at a third of the window") << 0 << 20.0 << 1050 << 350;
        QTest::newRow("never below 16 em") << 0 << 20.0 << 600 << 304;
        QTest::newRow("a stored width") << 350 << 20.0 << 1050 << 350;
        QTest::newRow("a stored width too wide") << 500 << 20.0 << 1050 << 350;
        QTest::newRow("the OEM's initial width") << 0 << 17.5 << 1600 << 332;
    }

    void theRightPanelWidth()
    {
        QFETCH(int, stored);
        QFETCH(double, initialEm);
        QFETCH(int, windowWidth);
        QFETCH(int, expected);
        QCOMPARE(MainWindow::rightPanelWidth(stored, initialEm, windowWidth, 19), expected);
    }

    void theSplitBarDragsTheRightPanelWithinItsBoundsAndStoresItsSize()
    {
        QWidget* panel = window()->rightPanel();
        auto* bar = panel->findChild<SplitWidget*>();
        QVERIFY(bar != nullptr);
        QWidget* area = panel->parentWidget();
        const int before = panel->width();
        const QPoint left = area->mapToGlobal(panel->geometry().topLeft());
        emit bar->signal_mousemove(SplitWidget::Pressed, left);
        // 30 pixels to the left: the panel's right edge stays, the bar's middle follows the pointer.
        emit bar->signal_mousemove(SplitWidget::Dragged, left - QPoint(30, 0));
        const int dragged = panel->geometry().right() - (panel->geometry().left() - 30 - bar->width() / 2) - 1 +
                            (panel->geometry().left() - panel->x());
        Q_UNUSED(dragged);
        QVERIFY(panel->width() >= before + 29 && panel->width() <= before + 31 + bar->width() / 2);
        const int widened = panel->width();
        // Narrower than 200, or wider than half of the area: left as it was.
        const int right = area->mapToGlobal(panel->geometry().topRight()).x();
        emit bar->signal_mousemove(SplitWidget::Dragged, QPoint(right - 150, left.y()));
        QCOMPARE(panel->width(), widened);
        emit bar->signal_mousemove(SplitWidget::Dragged, QPoint(area->mapToGlobal(QPoint(0, 0)).x() + 10, left.y()));
        QCOMPARE(panel->width(), widened);
        emit bar->signal_mousemove(SplitWidget::Released, QPoint());
        QCOMPARE(panel->property("orgsize").toInt(), widened);
        QCOMPARE(ternvale::UiCache_Get("MainWindow", "RightPanel_size", QString()).section(',', 0, 0).toInt(),
                 widened);
    }

    void theTransformShortcutAndActionShowOneDialog()
    {
        window()->slot_signale_mainAct(0x3012);
        QList<MatrixDialog*> dialogs;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<MatrixDialog*>(w))
                dialogs << d;
        QCOMPARE(dialogs.size(), 1);
        QVERIFY(dialogs[0]->isVisible());
        dialogs[0]->hide();
        emit window()->signal_mainAct(ACT_EDIT_TRANSFORM);
        int count = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            count += qobject_cast<MatrixDialog*>(w) != nullptr ? 1 : 0;
        QCOMPARE(count, 1);
        QVERIFY(dialogs[0]->isVisible());
        dialogs[0]->hide();
        window()->slot_signale_mainAct(ACT_EDIT_CUT);  // anything else shows nothing
        QVERIFY(dialogs[0]->isHidden());
    }

    void thePresetPensGetTheirMaterialNames_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("default name") << 0 << "Default" << "Eco-Friendly Paper";
        QTest::newRow("the Chinese name of its row") << 3 << "木质" << "Wooden";
        QTest::newRow("the English name of its row") << 15 << "Stainless Steel" << "Stainless Steel";
        QTest::newRow("another row's name") << 3 << "Fur" << "Fur";
        QTest::newRow("a user's name") << 7 << "My acrylic" << "My acrylic";
        QTest::newRow("letter case differs") << 11 << "stone" << "stone";
        QTest::newRow("beyond the sixteen") << 16 << "Default" << "Default";
    }

    void thePresetPensGetTheirMaterialNames()
    {
        QFETCH(int, position);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QovPenArray pens(32);
        pens[position].setName(before.toStdString());
        MainWindow::applyMaterialNames(pens);
        QCOMPARE(QString::fromUtf8(pens[position].penName), after);
        QVERIFY(!MainWindow::applyMaterialNames(pens));  // twice is once: nothing left to rename
        QCOMPARE(QString::fromUtf8(pens[position].penName), after);
    }

    // A start that finds the names and the settings in place writes parameter set 0 not again.
    void aStartWithTheSetInPlaceDoesNotWriteIt()
    {
        const QString file = configFile(QovParamMgr::kSet0File);
        QVERIFY(QFileInfo::exists(file));
        QFile stored(file);
        QVERIFY(stored.open(QIODevice::ReadWrite));
        const QByteArray before = stored.readAll();
        const QDateTime past = QDateTime::currentDateTime().addDays(-1);
        QVERIFY(stored.setFileTime(past, QFileDevice::FileModificationTime));
        stored.close();
        MainWindow::InitMaterialParam();
        window()->systemSetting();
        QCOMPARE(QFileInfo(file).lastModified().toSecsSinceEpoch(), past.toSecsSinceEpoch());
        QFile after(file);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), before);
        QCOMPARE(QString::fromUtf8(QovParamMgr::instance()->getQovParam(0).penPars[0].penName),
                 QString("Eco-Friendly Paper"));
    }

    void aNameFillingTheWholeFieldIsReadSafely()
    {
        QovPenArray pens(2);
        std::memset(pens[1].penName, 'x', sizeof(pens[1].penName));
        MainWindow::applyMaterialNames(pens);
        QCOMPARE(pens[1].penName[0], 'x');
        QCOMPARE(QString::fromUtf8(pens[0].penName), QString("Eco-Friendly Paper"));
    }

    void theStoreHoldsTheMaterialNamesInBothTables()
    {
        const QovParam set = QovParamMgr::instance()->getQovParam(0);
        QCOMPARE(QString::fromUtf8(set.penPars[10].penName), QString("Coke Can"));
        QCOMPARE(QString::fromUtf8(set.defalutPenPars[10].penName), QString("Coke Can"));
        QCOMPARE(QString::fromUtf8(set.penPars[20].penName), QString("Default"));
        // The start keeps the stored smoothing level (here the default) instead of forcing one.
        QCOMPARE(set.sysPar.smoothLevel, uint8_t(1));
    }

    // The window's signals slide the left panels in and out; leaving a placing tool hides its own.
    void leavingAPlacingToolSlidesItsPanelOut()
    {
        DocViewDock* dock = window()->docViewDock();
        DrawToolInteractive* tools = DrawToolInteractive::instance();
        tools->setCurrentToolType(Tool_Material);
        emit window()->signal_setMaterialDlgVisible(true);
        QVERIFY(dock->isMaterialDlgVisible());
        tools->setCurrentToolType(Tool_Pick);
        QVERIFY(!dock->isMaterialDlgVisible());
        // The panel ends out of sight, left of the page area.
        auto* material = dock->findChild<MaterialDlg*>();
        QVERIFY(material != nullptr);
        QTRY_VERIFY(material->geometry().right() < 0);

        tools->setCurrentToolType(Tool_Pdf);
        emit window()->signal_setPdfDlgVisible(true);
        QVERIFY(dock->isPdfDlgVisible());
        tools->setCurrentToolType(Tool_Pick);
        QVERIFY(!dock->isPdfDlgVisible());
        auto* pdf = dock->findChild<PdfDlg*>();
        QVERIFY(pdf != nullptr);
        QTRY_VERIFY(pdf->geometry().right() < 0);
    }

    void theQuitQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("quit");
        QTest::newRow("yes") << 1 << true;
        QTest::newRow("no") << 2 << false;
        QTest::newRow("closed") << 0 << false;
    }

    void theQuitQuestion()
    {
        QFETCH(int, answer);
        QFETCH(bool, quit);
        ScriptedMessages messages({answer});
        QCOMPARE(window()->confirmExitApp(), quit);
        QCOMPARE(messages.asked().size(), 1);
        QCOMPARE(messages.asked()[0].text, MainWindow::tr("确定要退出吗"));
        QCOMPARE(messages.asked()[0].mask, 3);
    }

    void theScreenshotsInBothLanguages()
    {
        const QStringList wrong = AppScreens::saveInBothLanguages(
            "MainWindow", [] { return std::make_unique<WindowHolder>(MainWindow::instance()); });
        window()->show();
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("\n")));
    }

    void closingWithOnlyTheHomeTabAsksAndNoKeepsEverything()
    {
        DocViewDock* area = window()->docViewDock();
        QVERIFY(area->removeDoc(sceneIdOf(area->titlePairs().last().scene)));
        QCOMPARE(area->titlePairs().size(), 1);
        UiParam settings = UiParamMgr::instance()->get();
        settings.lastDocuments = {"/earlier.qazt"};
        UiParamMgr::instance()->set(settings);

        ScriptedMessages messages({CMessageBox::No});
        QVERIFY(!window()->close());
        QCOMPARE(messages.asked().size(), 1);
        QVERIFY(window()->isVisible());
        QCOMPARE(UiParamMgr::instance()->get().lastDocuments, std::vector<std::string>{"/earlier.qazt"});
    }

    // Last: the exit road shuts the SDK down.
    void closingWithADocumentAsksNoQuitQuestionAndRecordsIt()
    {
        emit window()->signal_docOpen(m_docPath);
        QCOMPARE(window()->docViewDock()->titlePairs().size(), 2);
        QPointer<MainWindow> w = window();
        ScriptedMessages messages;
        QVERIFY(w->close());
        QVERIFY(messages.asked().isEmpty());
        const std::vector<std::string> last = UiParamMgr::instance()->get().lastDocuments;
        QCOMPARE(last.size(), size_t(1));
        QCOMPARE(QFileInfo(QString::fromStdString(last[0])).canonicalFilePath(), QFileInfo(m_docPath).canonicalFilePath());
        // Written to uiparam.cfg as well.
        UiParamMgr::instance()->set(UiParam());
        QCOMPARE(UiParamMgr::instance()->load(), SdkError(0));
        QCOMPARE(UiParamMgr::instance()->get().lastDocuments.size(), size_t(1));
        QTRY_VERIFY(w.isNull());  // deleted later
    }
};

APP_TEST_MAIN(MainWindowTest)
#include "mainWindowTest.moc"
