// The document view (zoom with 100 % at real size, fit, presets, wheel, panning, keys, the page
// per marking mode, drops, the pencil bar), the auxiliary view and the document tab title.
#include "editorTestSupport.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/screenLanguages.h"

#include "canvas/handles/AxisOriginalCollisionItem.h"
#include "editor/DocTitle.h"
#include "editor/DocView.h"
#include "editor/DrawToolInteractive.h"
#include "editor/VideoView.h"
#include "editor/ViewScale.h"
#include "editor/ruler/AxisBar.h"
#include "editor/ruler/AxisPerview.h"
#include "editor/ruler/GeneralAxisRuler.h"
#include "foundation/UiParamMgr.h"
#include "foundation/themeResources.h"
#include "qovlink/qovDirMgr.h"
#include "qovlink/qovParamMgr.h"
#include "widgets/AxisDirection.h"
#include "widgets/CAction.h"
#include "widgets/ImageZoomComponent.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace editor_test;

namespace {

// The tolerance is relative to b once |b| exceeds 1 and absolute below that: with the default
// 1e-4, b = 500 allows 0.05 and b = 0.2 allows 0.0001. The expected value therefore belongs in b.
bool close(double a, double b, double tolerance = 1e-4) { return std::fabs(a - b) <= tolerance * std::max(1.0, std::fabs(b)); }

// Delivers the event synchronously to w itself, so any effect that is not queued can be checked on
// return. The position is in w's own coordinates, and held is the button state after the event.
void sendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A press, two moves and a release with one button held.
void drag(QWidget* w, Qt::MouseButton button, QPoint from, QPoint to)
{
    // Moves name no changed button and carry the held one in the button state; the release names
    // its button but no longer lists it as held. The midpoint splits the path, e.g. 200 to 175 to
    // 150, so a handler that adds up steps must still reach the full 50 pixels.
    sendMouse(w, QEvent::MouseButtonPress, from, button, button);
    sendMouse(w, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, button);
    sendMouse(w, QEvent::MouseMove, to, Qt::NoButton, button);
    sendMouse(w, QEvent::MouseButtonRelease, to, button, Qt::NoButton);
}

// One vertical wheel turn over the point at. Delta is in Qt's eighths of a degree, so 120 is one
// notch away from the user and -120 one notch back.
void wheel(QWidget* w, QPoint at, int delta, Qt::KeyboardModifiers modifiers)
{
    // The pixel delta stays empty, as with an ordinary mouse wheel, so a handler has to work from
    // the angle delta.
    QWheelEvent e(QPointF(at), QPointF(w->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

// Finds an entry of the zoom menu by its exact caption. It gives nullptr when no caption matches,
// and the callers trigger the result directly, so a renamed preset must be renamed in these tests
// too.
QAction* menuAction(DocView& v, const QString& text)
{
    for (QAction* a : v.zoomComponent()->menu()->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

// What a view reported for a drop. If the view emits nothing, file stays empty, which a comparison
// with the expected path then shows.
struct Drop {
    QString file;
    PointF2d at;
};

// The views' drop handlers, reached directly: a synthetic drop has no drag behind it.
template <class Base>
struct DropView : Base {
    using Base::dragEnterEvent;
    using Base::dropEvent;
};

// Drops the text at the fixed viewport point (50, 60) and returns what signal_dropFile carried.
// The connection is direct, so got is filled in before dropEvent returns; dropsKeepTheLeadingSlash
// maps the same point to check the position.
template <class View>
Drop dropText(DropView<View>& view, const QString& text)
{
    Drop got;
    QObject::connect(&view, &View::signal_dropFile, [&](QString f, PointF2d p) {
        got.file = f;
        got.at = p;
    });
    QMimeData mime;
    mime.setText(text);
    QDropEvent drop(QPointF(50, 60), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    view.dropEvent(&drop);
    return got;
}

// Records the keys its child did not keep.
class KeyParent : public QWidget {
public:
    // In order of arrival. Qt passes a key on to the parent when the focused child ignores it, so
    // an entry here means that the child let the key go.
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* e) override { keys.append(e->key()); }
};

// A view that owns a document scene with a few shapes, one of them selected.
template <class View>
struct SceneView : View {
    // Builds the whole chain in the order it depends on: scene over document, scene into view,
    // document read, shapes added, one selected. It does not call connectDocumentNotices, so
    // initTestCase must have run first.
    SceneView()
    {
        // The scene takes a DocView pointer. For an auxiliary view there is none to give, and the
        // compile-time branch is needed because the assignment would not compile for a View that
        // is no DocView.
        DocView* own = nullptr;
        if constexpr (std::is_base_of_v<DocView, View>)
            own = this;
        scene = std::make_unique<DocScene>(doc, own, nullptr);
        this->setScene(scene.get());
        scene->readDocumentObject({});
        auto selected = rect(-30, -20, 40, 25, "frame");
        doc->addShape({selected, rect(15, 10, 30, 30, "square"), line(-50, -50, 50, 50)});
        doc->actionMgr().clearHistory();
        // Events left pending by addShape run before the selected shape's scene object is looked
        // up by findObjectByShape.
        QCoreApplication::processEvents();
        scene->setItemsSelected({DocScene::findObjectByShape(scene->objList(), selected)}, true);
        QCoreApplication::processEvents();
    }
    // Members are destroyed before the View base, so the view lets go of the scene while both are
    // still whole.
    ~SceneView() override { this->setScene(nullptr); }
    // Declared before the scene and thus destroyed after it: the scene works on this document
    // until its own end.
    std::shared_ptr<QovDoc> doc = std::make_shared<QovDoc>();
    std::unique_ptr<DocScene> scene;
};

// Makes the picture content for the screenshots. The view is sized and shown first and gets its
// page last, so the page is laid out for the 900 x 650 window and not for a default size.
std::unique_ptr<QWidget> viewOfDocument(const UiParam& u)
{
    auto v = std::make_unique<SceneView<DocView>>();
    v->resize(900, 650);
    v->show();
    QTest::qWait(10);
    v->setFixedGrid(false);
    v->setWorkRect(u);
    return v;
}

}  // namespace

// Qt Test runs the private slots in the order they are declared. The parameter managers and the
// draw tool are singletons, so what one test stores there is still in place for the next; tests
// that depend on such values set them themselves.
class DocViewTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests; if it fails, Qt Test runs none of them.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // Settings and parameter sets written by the tests stay in a folder of their own.
        QovDirMgr::setUserPath(utils::path(m_home.path().toStdString()));
        // The config folder is made before connectDocumentNotices initialises the user store, so
        // the folder is in place under the new user path.
        QDir().mkpath(m_home.path() + "/config");
        // SceneFixture calls this as well, but its static flag turns later calls into no-ops. The
        // SceneView tests rely on this call.
        connectDocumentNotices();
    }

    // Checks that factor 1 means real size on the current screen, however the view got to its
    // present scale, and that the transform, the scale signal and the zoom bar's text agree on it.
    void hundredPercentIsRealSize()
    {
        DocView v;
        v.resize(800, 600);
        const double real = v.realSizeScale();
        // Bounds for a plausible screen, 48 to 600 dpi written as pixels per millimetre: about 1.9
        // to 23.6.
        QVERIFY(real > 48 / 25.4 && real < 600 / 25.4);
        QCOMPARE(real, ternvale::realSizePixelsPerMm(&v));
        QSignalSpy scale(&v, &DocView::signal_scale);
        v.zoom(1);
        QVERIFY(close(v.transform().m11(), real));
        // The vertical scale is negative because scene y grows upwards while widget y grows
        // downwards.
        QVERIFY(close(v.transform().m22(), -real));
        QCOMPARE(scale.last().at(0).toFloat(), 100.0f);
        QCOMPARE(v.zoomComponent()->text(), QString("100%"));
        // Whatever a fit did to the transform, 100 % is real size again, and the percentage the
        // fit stands for is the share of real size it shows.
        v.zoomRect(QRectF(-10, -10, 20, 20), 20);
        // The fit's own scale is read back and compared as a share: a fit at twice the real-size
        // scale has to report 200 percent.
        const double fitted = v.transform().m11();
        QVERIFY(close(v.zoomPercent(), fitted / real * 100, 1e-3));
        v.zoom(1.25f);
        QVERIFY(close(v.transform().m11(), 1.25 * real));
        QCOMPARE(scale.last().at(0).toFloat(), 125.0f);
        // The view is made smaller first, to show that the 100 % preset depends on the screen and
        // not on the size of the view.
        v.resize(300, 200);
        menuAction(v, "Actual Size(100%)")->trigger();
        QVERIFY(close(v.transform().m11(), real));
        QCOMPARE(v.zoomFactor(), 1.0f);
    }

    // A fit derives the zoom factor from the view's height and the page's height. The page ends up
    // with 96 / 25.4 / 5, about 0.756, of the view height whatever the screen's resolution.
    void fitFillsThreeQuartersOfTheHeight()
    {
        DocView v;
        v.resize(800, 1000);
        v.setWorkRect(QRectF(-100, -100, 200, 200));
        // 1000 / (5 x 200) = 1 on a 96 dpi screen; on any screen the page keeps its share.
        const double want = 1000.0 / (5 * 200) * (96 / 25.4) / v.realSizeScale();
        // Dividing by the real-size scale cancels the screen out: zoomFactor times realSizeScale
        // gives the same pixels per millimetre everywhere, here 96 / 25.4 = 3.78.
        QVERIFY(close(v.zoomFactor(), want));
        // The zoom bar keeps the fitted factor, which the "Fit Size" entry later applies again.
        QCOMPARE(v.zoomComponent()->m_fitScale, v.zoomFactor());
        // The percentage is cut off, not rounded: a factor of 0.999 reads 99%.
        QCOMPARE(v.zoomComponent()->text(), QString::number(int(v.zoomFactor() * 100)) + "%");
        const double pagePixels = 200 * v.transform().m11();
        // With these numbers 200 mm x 3.78 gives about 756 of the 1000 pixels; the slack of one
        // pixel covers rounding.
        QVERIFY(std::fabs(pagePixels - 1000 * 96 / 25.4 / 5) < 1);
        // Centred on the page.
        const QPointF centre = v.mapToScene(v.viewport()->rect().center());
        QVERIFY(std::fabs(centre.x()) < 1 && std::fabs(centre.y()) < 1);
    }

    // Two independent limits stop the steps: the zoom factor is held between 0.5 and 10, and the
    // transform's own scale blocks steps at its extremes. The factor is set through the zoom bar's
    // signal, the way the bar itself drives the view.
    void zoomStepLimits()
    {
        DocView v;
        v.resize(600, 400);
        ImageZoomComponent* z = v.zoomComponent();
        emit z->signal_zoomAct(9.5f);
        // A step is a ratio of 1.1, so 9.5 would become 10.45 and is held at 10. The second step
        // shows that the limit is stable.
        v.zoomIn();
        QCOMPARE(v.zoomFactor(), 10.0f);
        v.zoomIn();
        QCOMPARE(v.zoomFactor(), 10.0f);
        QVERIFY(close(v.transform().m11(), 10 * v.realSizeScale()));
        emit z->signal_zoomAct(0.52f);
        // 0.52 / 1.1 is about 0.47, below the lower limit, so the step lands on 0.5 and stays
        // there.
        v.zoomOut();
        QCOMPARE(v.zoomFactor(), 0.5f);
        v.zoomOut();
        QCOMPARE(v.zoomFactor(), 0.5f);
        // At 500 pixels per millimetre no step zooms in, whatever the factor.
        emit z->signal_zoomAct(2);
        // setTransform bypasses the factor, which stays 2. That is how the scale limit is tested
        // apart from the factor limit; a refused step must leave both values alone.
        v.setTransform(QTransform::fromScale(500, -500));
        v.zoomIn();
        QCOMPARE(v.zoomFactor(), 2.0f);
        QCOMPARE(v.transform().m11(), 500.0);
        // The same at the other end: at 0.5 pixels per millimetre no step zooms out, although
        // factor 2 is far from its own lower limit.
        v.setTransform(QTransform::fromScale(0.5, -0.5));
        v.zoomOut();
        QCOMPARE(v.zoomFactor(), 2.0f);
        QCOMPARE(v.transform().m11(), 0.5);
    }

    // Checks the menu's presets and the bar's two buttons against the same zoom factor. A scene is
    // set because centerOn and the centre checks need one.
    void zoomMenuAndButtons()
    {
        DocView v;
        QGraphicsScene scene;
        v.setScene(&scene);
        v.resize(600, 500);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        const QList<QAction*> actions = v.zoomComponent()->menu()->actions();
        // The menu runs from the largest preset down to the fit entry. Callers find entries by
        // caption, but the count and both ends are fixed here.
        QCOMPARE(actions.size(), 9);
        QCOMPARE(actions.first()->text(), QString("1000%"));
        QCOMPARE(actions.last()->text(), QString("Fit Size"));
        for (QAction* a : actions)
            QVERIFY(a->icon().isNull());
        // A preset ignores the step limits.
        v.setTransform(QTransform::fromScale(600, -600));
        menuAction(v, "1000%")->trigger();
        QCOMPARE(v.zoomFactor(), 10.0f);
        QVERIFY(close(v.transform().m11(), 10 * v.realSizeScale()));
        // "Fit Size" repeats the last fit factor where the view stands, without centring.
        v.zoomArea(20);
        // The fitted factor is noted, then zoom(3) and centerOn move away from it. "Fit Size" must
        // bring back the factor and leave the centre at (30, 20), within two scene units.
        const float fit = v.zoomFactor();
        v.zoom(3);
        v.centerOn(30, 20);
        menuAction(v, "Fit Size")->trigger();
        QCOMPARE(v.zoomFactor(), fit);
        const QPointF centre = v.mapToScene(v.viewport()->rect().center());
        QVERIFY(std::fabs(centre.x() - 30) < 2 && std::fabs(centre.y() - 20) < 2);
        // The zoom bar's buttons step about the middle of the view.
        auto* in = v.findChild<QAction*>("zoom_in_button");
        auto* out = v.findChild<QAction*>("zoom_out_button");
        QVERIFY(in && out);
        QVERIFY(v.findChild<QWidget*>("floatToolBar"));
        QVERIFY(v.findChild<QToolBar*>("ScaleToolBar"));
        // Starts the button steps from a known factor: 1 to 1.1 and back to about 1. The way back
        // is compared with a tolerance because dividing a float need not give exactly 1.
        emit v.zoomComponent()->signal_zoomAct(1);
        in->trigger();
        QCOMPARE(v.zoomFactor(), 1.1f);
        out->trigger();
        QVERIFY(close(v.zoomFactor(), 1.0));
        // The scene is declared after the view and so is destroyed first; the view lets go of it
        // beforehand.
        v.setScene(nullptr);
    }

    // Ctrl alone hands the wheel on through signal_zoom and leaves the transform as it is. Any
    // other case tried here, Ctrl with Shift included, zooms the view itself.
    void wheelZoomsUnlessCtrl()
    {
        DocView v;
        v.resize(600, 500);
        QSignalSpy ctrlZoom(&v, &DocView::signal_zoom);
        const double before = v.transform().m11();
        wheel(v.viewport(), QPoint(100, 100), 120, Qt::ControlModifier);
        QCOMPARE(ctrlZoom.count(), 1);
        // True stands for a turn with a positive delta.
        QCOMPARE(ctrlZoom.last().at(0).toBool(), true);
        QCOMPARE(v.transform().m11(), before);
        wheel(v.viewport(), QPoint(100, 100), 120, Qt::ControlModifier | Qt::ShiftModifier);
        // The count stays at 1: with Shift added the turn is no longer passed on by signal.
        QCOMPARE(ctrlZoom.count(), 1);
        QVERIFY(v.transform().m11() > before);
        // The scene point under the wheel stays under it.
        const QPointF under = v.mapToScene(QPoint(150, 120));
        wheel(v.viewport(), QPoint(150, 120), -120, Qt::NoModifier);
        const QPointF after = v.mapToScene(QPoint(150, 120));
        QVERIFY(std::fabs(after.x() - under.x()) < 1 && std::fabs(after.y() - under.y()) < 1);
    }

    // Panning moves the scroll bar by the pointer's distance in the opposite direction, so the
    // content follows the pointer: dragging 50 pixels to the left adds 50 to the scroll value.
    void panning()
    {
        SceneFixture f;
        f.view.resize(500, 400);
        f.view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        QWidget* vp = f.view.viewport();
        QScrollBar* h = f.view.horizontalScrollBar();
        int x = h->value();
        // The middle button pans with any tool.
        drag(vp, Qt::MiddleButton, QPoint(200, 200), QPoint(150, 200));
        QCOMPARE(h->value(), x + 50);
        // The left button pans only with the drag tool.
        x = h->value();
        // The tool has not been set yet in this view, so this left drag belongs to the tool in
        // force and must not scroll.
        drag(vp, Qt::LeftButton, QPoint(200, 200), QPoint(150, 200));
        QCOMPARE(h->value(), x);
        f.view.setToolType(Tool_Drag);
        drag(vp, Qt::LeftButton, QPoint(200, 200), QPoint(150, 200));
        QCOMPARE(h->value(), x + 50);
        f.view.setToolType(Tool_Pick);
        // The ruler follows the pan.
        QCOMPARE(f.view.ruler()->m_xStart, f.view.mapToScene(QPoint(f.view.ruler()->rulerSize(), 0)).x());
    }

    // The main view zooms about the pointer; a resize (the window re-laid out after a language
    // switch) must keep the centre even when the pointer last left the view over a menu, so
    // the view's last mouse position is stale.
    void aResizeKeepsTheCentreAfterThePointerLeftOverAMenu()
    {
        SceneView<DocView> v;
        // Anchoring under the mouse is what makes a stale pointer position matter: a resize that
        // used that anchor would shift the page.
        v.setAnchorsUnderMouse(true);
        v.resize(900, 650);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        // The last position the view sees is (30, 30), near a corner and far from the centre, so
        // an anchor there would give a clear shift.
        QTest::mouseMove(v.viewport(), QPoint(40, 40));
        QTest::mouseMove(v.viewport(), QPoint(30, 30));
        QMenu menu;
        menu.addAction(QStringLiteral("Language"));
        menu.addAction(QStringLiteral("English"));
        menu.popup(v.viewport()->mapToGlobal(QPoint(30, 30)));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        // These moves go to the menu, not to the view, which therefore still holds (30, 30) when
        // the menu closes.
        QTest::mouseMove(&menu, menu.rect().center());
        QTest::mouseMove(&menu, menu.rect().bottomRight() - QPoint(2, 2));
        menu.close();
        QCoreApplication::processEvents();

        // The centre is taken once and compared after all three resizes, so small shifts would add
        // up. The last size equals the first one, where the view must be back where it began.
        const QPointF centre = v.mapToScene(v.viewport()->rect().center());
        for (const QSize size : {QSize(700, 500), QSize(1100, 760), QSize(900, 650)}) {
            v.resize(size);
            QCoreApplication::processEvents();
            const QPoint shown = v.mapFromScene(centre);
            const QPoint want = v.viewport()->rect().center();
            // The horizontal and vertical errors together may reach 3 pixels, which leaves room
            // for the whole-pixel steps of the scroll bars.
            QVERIFY2((shown - want).manhattanLength() <= 3,
                     qPrintable(QString("%1x%2: centre at %3,%4, want %5,%6")
                                    .arg(size.width()).arg(size.height())
                                    .arg(shown.x()).arg(shown.y()).arg(want.x()).arg(want.y())));
        }
    }

    // A graphics view would normally scroll on arrow keys. Here both keys must reach the parent
    // widget, in order, and leave the scroll bar where it was.
    void arrowKeysBypassTheView()
    {
        KeyParent parent;
        auto* layout = new QVBoxLayout(&parent);
        auto* v = new DocView(&parent);
        layout->addWidget(v);
        QGraphicsScene scene;
        v->setScene(&scene);
        parent.resize(500, 400);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        const int before = v->verticalScrollBar()->value();
        QTest::keyClick(v, Qt::Key_Down);
        QTest::keyClick(v, Qt::Key_Left);
        QCOMPARE(v->verticalScrollBar()->value(), before);
        QCOMPARE(parent.keys, (QList<int>{Qt::Key_Down, Qt::Key_Left}));
        v->setScene(nullptr);
    }

    // Rows of marking mode and saved size with the page they must give. In the flat row the halves
    // are cut to whole numbers: 101 / 2 = 50 and 75 / 2 = 37, hence a corner at (-50, -37).
    void workRectPerMarkingMode_data()
    {
        QTest::addColumn<int>("markType");
        QTest::addColumn<int>("savedWidth");
        QTest::addColumn<int>("savedHeight");
        QTest::addColumn<int>("projectType");
        QTest::addColumn<QRectF>("page");
        QTest::addColumn<int>("strip");        // -1 hidden, else the direction
        QTest::addColumn<int>("originMode");

        QTest::newRow("flat, odd sizes") << 0 << 101 << 75 << 0 << QRectF(-50, -37, 101, 75) << -1 << 0;
        // (int)(30 x pi) = 94 mm developed.
        QTest::newRow("roller along x") << 1 << 110 << 110 << 0 << QRectF(-55, -47, 110, 94) << 0 << 0;
        // Project type 1 puts the developed length on x instead of y, so the page becomes 94 wide
        // and starts at -47.
        QTest::newRow("roller along y") << 1 << 110 << 110 << 1 << QRectF(-47, -55, 94, 110) << 1 << 0;
        QTest::newRow("clamp along y") << 3 << 110 << 110 << 1 << QRectF(-47, -55, 94, 110) << 1 << 0;
        // This page starts at x = 0 and is 350 wide, although the saved width is 110; the height
        // still follows the saved size. It is also the row that expects the other origin mode.
        QTest::newRow("expanded") << 2 << 110 << 110 << 0 << QRectF(0, -55, 350, 110) << 1 << 1;
    }
    void workRectPerMarkingMode()
    {
        QFETCH(int, markType);
        QFETCH(int, savedWidth);
        QFETCH(int, savedHeight);
        QFETCH(int, projectType);
        QFETCH(QRectF, page);
        QFETCH(int, strip);
        QFETCH(int, originMode);

        QovParam set = QovParamMgr::instance()->getQovParam(0);
        // The parameter group of the mode under test gets the row's project type and the other
        // group the opposite. In the clamp row clampPar gets 1 and rollerPar 0, so reading the
        // wrong group would turn the page and fail.
        set.extMarkerPar.rollerPar.nProjectType = markType == 1 ? projectType : 1 - projectType;
        set.extMarkerPar.clampPar.nProjectType = markType == 3 ? projectType : 1 - projectType;
        QovParamMgr::instance()->setQovParam(set, 0);

        SceneFixture f;
        f.view.resize(600, 500);
        UiParam u = UiParamMgr::instance()->get();
        u.markType = markType;
        u.workAreaWidth = savedWidth;
        u.workAreaHeight = savedHeight;
        // The diameter behind the developed length of 94 in the roller and clamp rows.
        u.leClamp = 30;
        f.view.setWorkRect(u);
        QCOMPARE(f.view.workRect(), page);
        QCOMPARE(f.view.axisDirection()->isHidden(), strip < 0);
        if (strip >= 0) {
            QCOMPARE(f.view.axisDirection()->m_direction, strip);
            // A 40-pixel strip along the left (vertical) or the top.
            const QRect g = f.view.axisDirection()->geometry();
            // Direction 0 is the strip along the top, so its height is checked; otherwise it
            // stands on the left and its width is.
            QCOMPARE(strip != 0 ? g.width() : g.height(), 40);
        }
        QCOMPARE(f.scene->m_axisOriginal->mode(), originMode);
        // The effective size goes back into the settings; the saved size stays.
        const UiParam stored = UiParamMgr::instance()->get();
        // In the first roller row the view area is stored as 110 x 94 while the work area keeps
        // its 110. If the effective size replaced the saved one, the next call would start from an
        // already developed page.
        QCOMPARE(stored.viewAreaWidth, int(page.width()));
        QCOMPARE(stored.viewAreaHeight, int(page.height()));
        QCOMPARE(stored.workAreaWidth, savedWidth);
        // A mode out of range changes nothing.
        u.markType = 7;
        u.workAreaWidth = 20;
        f.view.setWorkRect(u);
        QCOMPARE(f.view.workRect(), page);
    }

    void dropsKeepTheLeadingSlash()
    {
        DropView<DocView> v;
        v.resize(400, 300);
        v.setToolType(Tool_Rect);
        const Drop d = dropText(v, "file:///home/user/drawing.svg");
        QCOMPARE(d.file, QString("/home/user/drawing.svg"));
        QCOMPARE(v.toolType(), Tool_Pick);
        const QPointF at = v.mapToScene(QPoint(50, 60));
        QVERIFY(close(d.at.x, at.x()) && close(d.at.y, at.y()));

        DropView<VideoView> aux;
        aux.resize(400, 300);
        QCOMPARE(dropText(aux, "file:///home/user/drawing.svg").file, QString("/home/user/drawing.svg"));

        // A drag without text is refused.
        QMimeData empty;
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &empty, Qt::LeftButton, Qt::NoModifier);
        v.dragEnterEvent(&enter);
        QVERIFY(!enter.isAccepted());
        QMimeData withText;
        withText.setText("file:///tmp/a.dxf");
        QDragEnterEvent enterText(QPoint(10, 10), Qt::CopyAction, &withText, Qt::LeftButton, Qt::NoModifier);
        // The event starts out refused, so the acceptance checked below can only come from the
        // handler.
        enterText.setAccepted(false);
        v.dragEnterEvent(&enterText);
        QVERIFY(enterText.isAccepted());
    }

    // Follows the bar from the view's side: hidden at first, shown with the pencil, closed by OK,
    // and gone for good after delLineWidget.
    void pencilBarFollowsTheTool()
    {
        int widthIndex = -1, saved = 0;
        // The hooks are static and hold references to the two locals, so empty ones replace them
        // at the end of the test.
        DocView::setPencilHooks({[&](int i) { widthIndex = i; }, [&] { ++saved; }, [] {}, nullptr});
        DocView v;
        v.resize(600, 400);
        QWidget* bar = v.lineWidthBar();
        QVERIFY(bar && bar->isHidden());
        auto* tools = DrawToolInteractive::instance();
        tools->setCurrentToolType(Tool_Pencil);
        QVERIFY(!bar->isHidden());
        // Taking the pencil reports its default width through the first hook, with no click: index
        // 1, the second width.
        QCOMPARE(widthIndex, 1);
        // OK keeps the strokes and hands over to the pick tool.
        auto buttons = bar->findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 2);
        // The OK button is taken by position, so this depends on the order in which the bar
        // creates its two buttons.
        buttons[0]->click();
        QCOMPARE(saved, 1);
        QCOMPARE(tools->currentToolType(), Tool_Pick);
        QVERIFY(bar->isHidden());
        // A preview view carries no bar, and the pencil leaves it alone.
        v.delLineWidget();
        // A removed bar is not made again on request, and the tool changes that follow must cope
        // with a view that has none.
        QVERIFY(v.lineWidthBar() == nullptr);
        tools->setCurrentToolType(Tool_Pencil);
        tools->setCurrentToolType(Tool_Pick);
        DocView::setPencilHooks({});
    }

    void pencilBarIsMadeAtThePencilsFirstUse()
    {
        // The strip is made when the pencil is first taken, not with the view: it then shows at
        // its place with its captions and the second width chosen, and goes with the pencil.
        int widthIndex = -1;
        DocView::setPencilHooks({[&](int i) { widthIndex = i; }, [] {}, [] {}, nullptr});
        DocView v;
        v.resize(600, 400);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        auto* tools = DrawToolInteractive::instance();
        // The pencil is taken before lineWidthBar is asked for, so the bar must already be visible
        // through the tool change itself.
        tools->setCurrentToolType(Tool_Pencil);
        QWidget* bar = v.lineWidthBar();
        QVERIFY(bar != nullptr);
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->pos(), QPoint(20, 20));
        QCOMPARE(widthIndex, 1);
        QStringList captions;
        for (const QLabel* label : bar->findChildren<QLabel*>())
            captions << label->text();
        for (const QPushButton* button : bar->findChildren<QPushButton*>())
            captions << button->text();
        QVERIFY2(captions.contains("width:") && captions.contains("Ok") && captions.contains("Cancel"),
                 qPrintable(captions.join('|')));
        tools->setCurrentToolType(Tool_Pick);
        QVERIFY(!bar->isVisible());
        // The bar is hidden and not deleted, so the next use of the pencil finds the same widget.
        QCOMPARE(v.lineWidthBar(), bar);
        DocView::setPencilHooks({});
    }

    // The rulers shade what is selected, while the rotary preview spans all shapes whether they
    // are selected or not.
    void rulersShadeTheSelectionAndThePreviewSpansTheShapes()
    {
        SceneFixture f;
        auto a = rect(-30, -20, 40, 25, "a");
        auto b = rect(15, 10, 30, 30, "b");
        f.add({a, b});
        QCoreApplication::processEvents();
        f.scene->setItemsSelected({DocScene::findObjectByShape(f.scene->objList(), b)}, true);
        QCoreApplication::processEvents();
        const QRectF bRange = DocScene::findObjectByShape(f.scene->objList(), b)->range();
        // Both bars receive the whole rectangle, not just the extent along their own axis.
        QCOMPARE(f.view.ruler()->horizontalBar()->shade(), bRange);
        QCOMPARE(f.view.ruler()->verticalBar()->shade(), bRange);
        // A change notice of named shapes sets the rotary preview's arc over every object.
        f.scene->on_doc_chagned(f.doc, {a});
        QVERIFY(std::fabs(f.view.axisPerview()->m_start - float(f.scene->itemsBoundray(f.scene->objList(), nullptr).x())) < 1e-3f);
        QVERIFY(std::fabs(f.view.axisPerview()->m_length - 75.0f) < 0.5f);
        f.scene->setItemsSelected({}, true);
        QCoreApplication::processEvents();
        // Clearing the selection leaves an empty rectangle at the origin, not the last shade.
        QCOMPARE(f.view.ruler()->horizontalBar()->shade(), QRectF(0, 0, 0, 0));
    }

    // Unlike the document view, a step here may overshoot the upper limit once: 9.5 x 1.1 gives
    // 10.45, and the next step brings the factor to 10.
    void auxiliaryViewZoomSteps()
    {
        VideoView v;
        QGraphicsScene scene;  // without a scene the view keeps no centre while it scales
        v.setScene(&scene);
        v.resize(500, 400);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        v.setZoomFactor(9.5f);
        v.zoomIn();
        QVERIFY(close(v.zoomFactor(), 10.45));
        v.zoomIn();
        QCOMPARE(v.zoomFactor(), 10.0f);
        // At this factor a step out is refused, and the transform is compared as well to show that
        // nothing was scaled.
        v.setZoomFactor(0.019f);
        const QTransform before = v.transform();
        v.zoomOut();
        QCOMPARE(v.zoomFactor(), 0.019f);
        QCOMPARE(v.transform(), before);
        // Back to 100 %: real size, centred on the page.
        v.setWorkRect(QRectF(0, 0, 40, 30));
        v.zoomArea();
        QCOMPARE(v.zoomFactor(), 1.0f);
        QVERIFY(close(v.transform().m11(), ternvale::realSizePixelsPerMm(&v)));
        const QPointF centre = v.mapToScene(v.viewport()->rect().center());
        // The middle of the 40 x 30 page that starts at the origin.
        QVERIFY(std::fabs(centre.x() - 20) < 1 && std::fabs(centre.y() - 15) < 1);
        v.setScene(nullptr);
    }

    // The title shows its state through dynamic properties: "class" on the title itself for
    // modified, "class" on the background for selected. The scene id set first is what both
    // signals carry.
    void tabTitleStyleAndSignals()
    {
        DocTitle t;
        t.setSceneId("scene-7");
        t.setTitle("drawing.qazt");
        auto* bg = t.findChild<QWidget*>("widget_doctitle_bg");
        auto* icon = t.findChild<QLabel*>("label_Icon");
        auto* mark = t.findChild<QLabel*>("label_ModifiedFlag");
        auto* name = t.findChild<QLabel*>("label_docName");
        auto* closeButton = t.findChild<QToolButton*>("btn_docClose");
        QVERIFY(bg && icon && mark && name && closeButton);
        QCOMPARE(bg->property("class").toString(), QString());
        QVERIFY(icon->isHidden());
        QVERIFY(mark->isHidden());
        QCOMPARE(name->toolTip(), QString("drawing.qazt"));
        QCOMPARE(name->property("label_style").toString(), QString("docName"));

        t.setModifiedFlag(true);
        // Setting the same flag twice must leave the same state, so the flag cannot work as a
        // toggle.
        t.setModifiedFlag(true);
        QCOMPARE(t.property("class").toString(), QString("modified"));
        QVERIFY(!mark->isHidden());
        t.setModifiedFlag(false);
        QCOMPARE(t.property("class").toString(), QString());
        QVERIFY(mark->isHidden());

        t.setCurrentDocFlag(true);
        QVERIFY(t.isCurrentDoc());
        QCOMPARE(bg->property("class").toString(), QString("selected"));
        // Selection is only the look. Making the title current also selects it, but taking the
        // selection away does not end its being the current document.
        t.setSelected(false);
        QCOMPARE(bg->property("class").toString(), QString());
        QVERIFY(t.isCurrentDoc());

        QPixmap home(8, 8);
        t.setIcon(home);
        QVERIFY(!icon->isHidden());

        t.resize(160, 42);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        QSignalSpy clicked(&t, &DocTitle::signal_clicked);
        QSignalSpy closed(&t, &DocTitle::signal_close);
        // The close button must keep its click to itself: one close signal and no clicked signal.
        QTest::mouseClick(closeButton, Qt::LeftButton);
        QCOMPARE(closed.count(), 1);
        QCOMPARE(closed.last().at(0).toString(), QString("scene-7"));
        QCOMPARE(clicked.count(), 0);
        // A press on the name label passes through to the title, which reacts to the press without
        // waiting for a release, and to the right button as well.
        QTest::mousePress(name, Qt::RightButton);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.last().at(0).toString(), QString("scene-7"));
        QCOMPARE(closed.count(), 1);
        t.setCloseButtonVisible(false);
        QVERIFY(!t.isCloseButtonVisible());
    }

    // A QImage is null when its file is missing or cannot be read, so either fails here with the
    // picture's name as the message.
    void everyPictureTheViewsNameIsThere()
    {
        for (const char* name : {"zoom_in.png", "zoom_out.png", "doc_select.png", "doc_delete.png", "home.png",
                                 "axis_h.png", "axis_v.png"})
            QVERIFY2(!QImage(ternvale::Theme_ImageFilePath(name)).isNull(), name);
    }

    // Each entry gives a function that builds its widget, and an empty result list means that
    // nothing went wrong.
    void screenshots()
    {
        // The mode and sizes are set explicitly because earlier tests, such as
        // workRectPerMarkingMode, leave their own values in the stored settings.
        UiParam u = UiParamMgr::instance()->get();
        u.markType = 0;
        u.workAreaWidth = 110;
        u.workAreaHeight = 110;
        u.leClamp = 30;
        // The document view as the operator sees it: page, rulers, grid, zoom bar and a selected
        // shape shaded on the rulers.
        QCOMPARE(AppScreens::saveInBothLanguages("DocView_page", [u] { return viewOfDocument(u); }), QStringList());
        // The roller mode with its direction strip.
        UiParam roller = u;
        roller.markType = 1;
        QCOMPARE(AppScreens::saveInBothLanguages("DocView_roller", [roller] { return viewOfDocument(roller); }),
                 QStringList());
        // setWorkRect writes settings back, so the roller pictures leave the roller mode stored;
        // this restores the flat one.
        UiParamMgr::instance()->set(u);

        // A tab strip: the home page, the current document and a modified one.
        QCOMPARE(AppScreens::saveInBothLanguages("DocTitle",
                                                 [] {
                                                     auto strip = std::make_unique<QWidget>();
                                                     auto* row = new QHBoxLayout(strip.get());
                                                     row->setContentsMargins(0, 0, 0, 0);
                                                     // The home tab has an icon and no close button. The
                                                     // titles belong to the strip, so they go when the
                                                     // strip does.
                                                     auto* home = new DocTitle(strip.get());
                                                     QPixmap icon(ternvale::Theme_ImageFilePath("home.png"));
                                                     home->setIcon(icon);
                                                     home->setCloseButtonVisible(false);
                                                     auto* current = new DocTitle(strip.get());
                                                     current->setTitle("Untitled-1");
                                                     current->setCurrentDocFlag(true);
                                                     auto* modified = new DocTitle(strip.get());
                                                     modified->setTitle("nameplate.qazt");
                                                     modified->setModifiedFlag(true);
                                                     for (auto* t : {home, current, modified})
                                                         row->addWidget(t);
                                                     strip->resize(480, 42);
                                                     return strip;
                                                 }),
                 QStringList());

        // The auxiliary view on a document scene.
        QCOMPARE(AppScreens::saveInBothLanguages("VideoView",
                                                 [] {
                                                     auto aux = std::make_unique<SceneView<VideoView>>();
                                                     aux->resize(600, 450);
                                                     aux->show();
                                                     QTest::qWait(10);
                                                     // The zoom comes after the view is shown and events
                                                     // have run, so it centres the page in the final
                                                     // window size.
                                                     aux->zoomArea();
                                                     return aux;
                                                 }),
                 QStringList());
    }

private:
    // Removes the folder when the test object is destroyed, so the user path stays valid through
    // all tests.
    QTemporaryDir m_home;
};

// The moc include that follows is needed because the Q_OBJECT class is declared in this source
// file and not in a header.
APP_TEST_MAIN(DocViewTest)
#include "docViewTest.moc"
