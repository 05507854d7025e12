// The picture editor on pictures whose pixels the tests know: history and zoom of the view, the
// crop frame, eraser, magic wand, filters and annotation tools, Finish and Save as, screenshots.
#include "canvas/PictureObject.h"
#include "dialog/Filerobot/AdjustTool.h"
#include "dialog/Filerobot/AnnotateTool_Pen.h"
#include "dialog/Filerobot/AnnotateTool_Rect.h"
#include "dialog/Filerobot/Filerobot.h"
#include "dialog/Filerobot/FiltersTool.h"
#include "dialog/Filerobot/FinetuneComponent.h"
#include "dialog/Filerobot/FinetuneTool.h"
#include "dialog/Filerobot/MyQGraphicsView.h"
#include "dialog/Filerobot/WatermarkTool.h"
#include "editor/tests/editorTestSupport.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/screenLanguages.h"
#include "ui_Filerobot.h"
#include "widgets/CAction.h"
#include "widgets/FileDialogProxy.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QImageReader>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolBar>
#include <QWheelEvent>

using editor_test::SceneFixture;

namespace {

// The format is not premultiplied, so a half-transparent colour reads back exactly: QColor(0, 128,
// 0, 100) still gives green 128, which the eraser tests compare without a tolerance.
QImage solid(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// A view showing the image, without a dialog.
struct ViewFixture {
    explicit ViewFixture(const QImage& image) { view.displayImg(image); }
    MyQGraphicsView view;
};

// A grey picture entity whose rectangle measures w by h units, one unit per pixel. It is given a
// file path so that a test can see whether an edit takes the path away.
std::shared_ptr<ImageEntity> pictureEntity(uint32_t w, uint32_t h, uint8_t grey)
{
    auto e = std::make_shared<ImageEntity>("picture");
    GreyImage g;
    g.width = w;
    g.height = h;
    g.pixels.assign(size_t(w) * h, grey);
    e->setImage(g);
    e->setFilePath("/some/where/picture.png");
    e->setImageRect(RectF2d(0, 0, w, h));
    e->generateLogicPath();
    return e;
}

// Finds a tool bar action by the page number it carries as its value, skipping actions of other
// classes. The result is null when no action carries the page, and callers trigger it without a
// check, so they must ask only for pages that exist.
CAction* toolAction(Filerobot& dialog, int page)
{
    for (QAction* a : dialog.toolBar()->actions()) {
        auto* c = qobject_cast<CAction*>(a);
        if (c != nullptr && c->getValue().toInt() == page)
            return c;
    }
    return nullptr;
}

// A press at from, a first step of one pixel (the grab), the move to to, the release.
void drag(AdjustTool* tool, QPoint from, QPoint to)
{
    // The sign of the distance on each axis: a drag from (0, 100) to (50, 100) first steps to (1,
    // 100), and a drag to the left steps by -1. An axis without movement stays at 0.
    const QPoint step = from + QPoint(to.x() > from.x() ? 1 : to.x() < from.x() ? -1 : 0,
                                      to.y() > from.y() ? 1 : to.y() < from.y() ? -1 : 0);
    // The tool takes the current point first and the previous one second, so each move below
    // starts where the last one ended. The move without a button comes before the press, as it
    // does with a real mouse.
    tool->MouseMove(from, from, Qt::NoButton);
    tool->MouseDown(from, from, Qt::LeftButton);
    tool->MouseMove(step, from, Qt::LeftButton);
    tool->MouseMove(to, step, Qt::LeftButton);
    tool->MouseUp(to, to, Qt::NoButton);
}

// Sends a wheel event with only a vertical angle, where 120 is one notch. It goes to the viewport
// because a scroll area receives its wheel events there and not on the view itself.
void wheel(MyQGraphicsView& view, int delta)
{
    QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view.viewport(), &event);
}

}  // namespace

// Each test builds its own view or dialog, so the order of the tests does not matter. The one
// thing set outside those objects is the answer function of the file dialogs, which the test that
// sets it also clears.
class FilerobotTest : public QObject {
    Q_OBJECT
private slots:
    void historyOfTheView()
    {
        ViewFixture f(solid({4, 4}, Qt::red));
        // The picture shown first is the starting point and not an undo entry; only the commits
        // after it count.
        QCOMPARE(f.view.undoCount(), size_t(0));
        f.view.RefreshImg(solid({4, 4}, Qt::green), false);
        f.view.RefreshImg(solid({4, 4}, Qt::blue), false);
        f.view.undo();
        f.view.undo();
        QCOMPARE(f.view.currentImage().pixelColor(0, 0), QColor(Qt::red));
        f.view.undo();  // nothing left: no change
        QCOMPARE(f.view.currentImage().pixelColor(0, 0), QColor(Qt::red));
        f.view.redo();
        f.view.redo();
        QCOMPARE(f.view.currentImage().pixelColor(0, 0), QColor(Qt::blue));
        f.view.undo();
        f.view.RefreshImg(solid({4, 4}, Qt::yellow), false);  // a commit empties redo
        QCOMPARE(f.view.redoCount(), size_t(0));
        // The undo before the commit left green on show with red below it. Committing yellow puts
        // green on top of red, which makes two entries.
        QCOMPARE(f.view.undoCount(), size_t(2));
        // A new picture keeps the undo entries and empties redo.
        f.view.undo();
        // The undo above leaves one entry on each side, red to undo and yellow to redo, so this
        // call shows that the two are treated differently.
        f.view.displayImg(solid({6, 6}, Qt::black));
        QCOMPARE(f.view.undoCount(), size_t(1));
        QCOMPARE(f.view.redoCount(), size_t(0));
    }

    // The board is twice the size of the image and is shifted back by half the image size in whole
    // numbers: for 3 x 5 it measures 6 x 10 and lies at (-1, -2), not at (-1.5, -2.5).
    void checkerboardFollowsTheImage()
    {
        const struct {
            QSize image;
            QSize board;
            QPointF pos;
        } cases[] = {{{1, 1}, {2, 2}, {0, 0}}, {{3, 5}, {6, 10}, {-1, -2}}, {{40, 40}, {80, 80}, {-20, -20}}};
        for (const auto& c : cases) {
            ViewFixture f(solid(c.image, Qt::white));
            QCOMPARE(f.view.backgroundItem()->pixmap().size(), c.board);
            QCOMPARE(f.view.backgroundItem()->pos(), c.pos);
        }
        ViewFixture f(solid({40, 40}, Qt::white));
        const QImage board = f.view.backgroundItem()->pixmap().toImage();
        // The three points lie in different squares: one step across changes the colour to grey,
        // one further step down changes it back to white.
        QCOMPARE(board.pixel(5, 5), QColor(Qt::white).rgb());
        QCOMPARE(board.pixel(35, 5), qRgb(0xEE, 0xEE, 0xEE));
        QCOMPARE(board.pixel(35, 35), QColor(Qt::white).rgb());
    }

    void zoomStepsStayWithinLimits()
    {
        ViewFixture f(solid({10, 10}, Qt::white));
        float reported = 0;
        // Keeps the last zoom that the view reports, to be compared with the view's own factor
        // after both loops.
        f.view.m_zoomCallback = [&](float z) { reported = z; };
        f.view.resetTransform();
        int accepted = 0;
        for (int i = 0; i < 60; ++i) {
            // A refused step leaves the transform as it was, so counting the changes counts the
            // accepted steps.
            const qreal before = f.view.transform().m11();
            f.view.zoom(1.1f);
            accepted += f.view.transform().m11() != before ? 1 : 0;
        }
        // From scale 1, 48 steps of 1.1 reach about 97 and the next would reach about 107, so the
        // count fixes the upper limit between these. A changed limit or step factor changes the
        // count.
        QCOMPARE(accepted, 48);
        f.view.resetTransform();
        accepted = 0;
        for (int i = 0; i < 40; ++i) {
            const qreal before = f.view.transform().m11();
            f.view.zoom(0.9f);
            accepted += f.view.transform().m11() != before ? 1 : 0;
        }
        // Downwards, 25 steps of 0.9 reach about 0.072 and the next would give about 0.065, so the
        // lower limit lies between them.
        QCOMPARE(accepted, 25);
        QCOMPARE(reported, f.view.zoomFactor());

        // The wheel zooms once per event of a full notch or more.
        f.view.resetTransform();
        const float start = f.view.zoomFactor();
        wheel(f.view, 60);
        QCOMPARE(f.view.zoomFactor(), start);
        wheel(f.view, 120);
        QVERIFY(qAbs(f.view.zoomFactor() - start * 1.1f) < 1e-5f);
        // Two notches in one event still make a single step of 1.1, not two.
        wheel(f.view, 240);
        QVERIFY(qAbs(f.view.zoomFactor() - start * 1.1f * 1.1f) < 1e-5f);
        // A notch back multiplies by 0.9, which is not the inverse of 1.1: one step up and one
        // down end at 0.99 of the start. The comparisons allow a small error because the factors
        // are floats.
        wheel(f.view, -120);
        QVERIFY(qAbs(f.view.zoomFactor() - start * 1.1f * 1.1f * 0.9f) < 1e-5f);
    }

    void panWithControlAndLeftButton()
    {
        ViewFixture f(solid({400, 400}, Qt::white));
        f.view.resize(100, 100);
        f.view.resetTransform();
        f.view.scale(4, 4);
        QScrollBar* h = f.view.horizontalScrollBar();
        QScrollBar* v = f.view.verticalScrollBar();
        // With the scroll bars in the middle there is room to pan both ways; at an end of the
        // range the expected shifts could be cut off.
        h->setValue((h->minimum() + h->maximum()) / 2);
        v->setValue((v->minimum() + v->maximum()) / 2);
        auto send = [&](QEvent::Type type, QPoint pos, Qt::MouseButtons buttons) {
            // Qt reports no single button for a move and gives the held ones in the buttons
            // argument, so the event is built differently for moves. Control is down in every
            // event sent here.
            QMouseEvent event(type, pos, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                              Qt::ControlModifier);
            QCoreApplication::sendEvent(f.view.viewport(), &event);
        };
        // A press at the top-left pixel leaves the pan point at (0, 0): no panning.
        const int h0 = h->value();
        const int v0 = v->value();
        send(QEvent::MouseButtonPress, {0, 0}, Qt::LeftButton);
        send(QEvent::MouseMove, {20, 20}, Qt::LeftButton);
        QCOMPARE(h->value(), h0);
        send(QEvent::MouseButtonRelease, {20, 20}, Qt::NoButton);
        // The content follows the pointer.
        send(QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton);
        send(QEvent::MouseMove, {40, 45}, Qt::LeftButton);
        // The pointer goes from 50 to 40 across and from 50 to 45 down. Content that follows it to
        // the left and up means scroll values that grow by the same 10 and 5.
        QCOMPARE(h->value(), h0 + 10);
        QCOMPARE(v->value(), v0 + 5);
        send(QEvent::MouseButtonRelease, {40, 45}, Qt::NoButton);
        // A later move with Control and the button continues from the last pan point.
        send(QEvent::MouseMove, {30, 45}, Qt::LeftButton);
        // The last pan point was 40 and survived the release, so moving to 30 adds another 10
        // although there was no new press.
        QCOMPARE(h->value(), h0 + 20);
    }

    void finetuneComponentValues()
    {
        FinetuneComponent c;
        c.setSliderRange(10, 110);
        // Setting the range alone brings the value to the lower end, 10, so the SetValue(10) below
        // is no change and must emit nothing.
        QCOMPARE(c.GetValue(), 10);
        QSignalSpy spy(&c, &FinetuneComponent::valueChanage);
        c.SetValue(10);
        QCOMPARE(spy.count(), 0);
        c.SetValue(55);
        // One change of the value emits the signal twice, and the first emission already carries
        // the new value. Code connected to it must stand being called more than once per change.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toInt(), 55);
        QCOMPARE(c.GetValue(), 55);
        c.SetValue(500);  // clamped to the range
        QCOMPARE(c.GetValue(), 110);
    }

    void cropFrameAndCrop()
    {
        QImage image = solid({300, 100}, Qt::white);
        // A marker in the very last column and row. A crop that is one pixel short at the right or
        // bottom would lose it.
        image.setPixelColor(299, 99, Qt::red);
        ViewFixture f(image);
        auto* tool = new AdjustTool();
        f.view.setTool(tool);
        tool->DrawModel(AdjustTool::kRectangle);
        QCOMPARE(tool->frame(), QRect(0, 0, 300, 100));
        // The whole frame: an identical image, one undo step.
        tool->Apply();
        QCOMPARE(f.view.currentImage(), image);
        QCOMPARE(f.view.undoCount(), size_t(1));

        // The left edge dragged right past the right edge: 10 pixels wide at the right edge.
        tool->MouseMove({2, 50}, {2, 50}, Qt::NoButton);
        tool->MouseDown({2, 50}, {2, 50}, Qt::LeftButton);
        tool->MouseMove({5, 50}, {2, 50}, Qt::LeftButton);
        tool->MouseMove({400, 50}, {5, 50}, Qt::LeftButton);
        tool->MouseUp({400, 50}, {400, 50}, Qt::NoButton);
        // The pointer at 400 would carry the left edge past the right one at 300. The frame keeps
        // a width of 10 instead, so the left edge stops at 300 - 10 = 290 and the right edge does
        // not move.
        QCOMPARE(tool->frame(), QRect(290, 0, 10, 100));
        // The bottom edge dragged outward stops at the image border.
        tool->MouseMove({295, 99}, {295, 99}, Qt::NoButton);
        tool->MouseDown({295, 99}, {295, 99}, Qt::LeftButton);
        tool->MouseMove({295, 180}, {295, 99}, Qt::LeftButton);
        tool->MouseUp({295, 180}, {295, 180}, Qt::NoButton);
        QCOMPARE(tool->frame(), QRect(290, 0, 10, 100));
        tool->Apply();
        QCOMPARE(f.view.currentImage().size(), QSize(10, 100));
        QCOMPARE(f.view.currentImage().pixelColor(9, 99), QColor(Qt::red));  // the last column stays
        // After a crop the frame starts again over the whole of the new, smaller image, in the
        // coordinates of that image.
        QCOMPARE(tool->frame(), QRect(0, 0, 10, 100));
    }

    void frameDragStopsAtTheBorder()
    {
        ViewFixture f(solid({200, 200}, Qt::white));
        auto* tool = new AdjustTool();
        f.view.setTool(tool);
        // Shrink to 50..150 across and 0..100 down by dragging three edges.
        drag(tool, {0, 100}, {50, 100});
        drag(tool, {200, 100}, {150, 100});
        drag(tool, {100, 200}, {100, 100});
        QCOMPARE(tool->frame(), QRect(50, 0, 100, 100));
        // The whole frame moved: the grab step moves it by (1, 1); the move past the right border
        // loses its horizontal part and keeps its vertical one.
        drag(tool, {100, 50}, {190, 80});
        // The grab step brings the frame to (51, 1). The rest of the move is (89, 29): the right
        // border would land at 51 + 89 + 100 = 240, beyond 200, so the horizontal part is dropped
        // whole and not shortened, while 1 + 29 gives 30.
        QCOMPARE(tool->frame(), QRect(51, 30, 100, 100));
        // 5 pixels inside the left edge grabs the edge, not the frame.
        drag(tool, {56, 80}, {46, 80});
        // The edge moves by the distance of the pointer and does not jump to it: 51 - 10 = 41,
        // though the pointer ends at 46. The right edge stays at 151, hence the width of 110.
        QCOMPARE(tool->frame(), QRect(41, 30, 110, 100));
    }

    void ellipseCropAndFlips()
    {
        QImage image = solid({200, 100}, Qt::blue);
        // The marker touches the left border just below the middle, so each flip moves it to a
        // pixel that can be told apart: across from 0 to 199, down from 50 to 49.
        image.setPixelColor(0, 50, Qt::red);
        ViewFixture f(image);
        auto* tool = new AdjustTool();
        f.view.setTool(tool);
        tool->DrawModel(AdjustTool::kEllipse);
        QCOMPARE(qAlpha(tool->mask().pixel(100, 50)), 0);   // the hole
        QCOMPARE(qAlpha(tool->mask().pixel(0, 0)), 125);    // the corner stays masked
        tool->Apply();
        const QImage oval = f.view.currentImage();
        QCOMPARE(oval.size(), QSize(200, 100));
        QCOMPARE(qAlpha(oval.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(oval.pixel(199, 99)), 0);
        QCOMPARE(oval.pixelColor(100, 50), QColor(Qt::blue));

        f.view.AdjustFlipX();
        QCOMPARE(qAlpha(f.view.currentImage().pixel(100, 50)), 255);
        f.view.undo();
        // A flip is one undo step of its own, and taking it back restores the cropped oval
        // exactly, with its transparent corners.
        QCOMPARE(f.view.currentImage(), oval);
        tool->DrawModel(AdjustTool::kRectangle);
        // The oval crop is replaced by the full picture here, so that the marker is surely there
        // for the flips that follow.
        f.view.RefreshImg(image, false);
        f.view.AdjustFlipX();
        QCOMPARE(f.view.currentImage().pixelColor(199, 50), QColor(Qt::red));
        f.view.AdjustFlipY();
        QCOMPARE(f.view.currentImage().pixelColor(199, 49), QColor(Qt::red));
    }

    void eraserTakesTheMaskAlphaOffTheImage()
    {
        ViewFixture f(solid({40, 40}, Qt::red));
        f.view.FinetuneModel();
        auto* tool = dynamic_cast<FinetuneTool*>(f.view.currentTool());
        QVERIFY(tool != nullptr);
        QCOMPARE(tool->diameter(), 10.0f);
        tool->MouseDown({20, 20}, {20, 20}, Qt::LeftButton);
        tool->MouseUp({20, 20}, {20, 20}, Qt::NoButton);
        // Nothing was moved between press and release, so a plain click already paints one dab and
        // commits it as one undo step.
        QCOMPARE(f.view.undoCount(), size_t(1));
        const QImage erased = f.view.currentImage();
        QCOMPARE(qAlpha(erased.pixel(20, 20)), 0);        // inside the disc
        QCOMPARE(qAlpha(erased.pixel(16, 20)), 0);
        QCOMPARE(qAlpha(erased.pixel(14, 20)), 255);      // outside: the disc spans 15..24
        QCOMPARE(qAlpha(erased.pixel(26, 20)), 255);
        QCOMPARE(qRed(erased.pixel(14, 20)), 255);
        // The centre of pixel (16, 16) lies 3.5 pixels from the disc's centre on each axis, about
        // 4.95 in all, just inside the radius of 5. The circle's rim crosses this pixel, so
        // neither full nor zero alpha is right.
        const int edge = qAlpha(erased.pixel(16, 16));   // the soft edge: partly erased
        QVERIFY2(edge > 0 && edge < 255, qPrintable(QString::number(edge)));
        // A right click paints nothing but still commits.
        tool->MouseDown({5, 5}, {5, 5}, Qt::RightButton);
        tool->MouseUp({5, 5}, {5, 5}, Qt::NoButton);
        QCOMPARE(f.view.undoCount(), size_t(2));
        QCOMPARE(f.view.currentImage(), erased);
        // A dab on every move of a tenth of the diameter: with 100, a 50-pixel move paints once
        // and leaves 40 for the next short moves.
        tool->setDiameter(100);
        tool->MouseDown({0, 0}, {0, 0}, Qt::LeftButton);
        tool->MouseMove({50, 0}, {0, 0}, Qt::LeftButton);
        QCOMPARE(tool->strokeDistance(), 40.0f);
        tool->MouseMove({51, 0}, {50, 0}, Qt::LeftButton);
        // The short move adds 1 to the 40 left over, and the 41 reaches the step of 10, so one
        // more dab is painted and 10 taken off: 31. Only one dab is taken off per move, however
        // much distance is left.
        QCOMPARE(tool->strokeDistance(), 31.0f);
    }

    void eraserSubtractsTheMaskAlpha()
    {
        // Alpha 100 everywhere: under the disc's soft edge the mask's alpha is taken off, not below 0.
        ViewFixture f(solid({30, 30}, QColor(0, 128, 0, 100)));
        f.view.FinetuneModel();
        auto* tool = dynamic_cast<FinetuneTool*>(f.view.currentTool());
        tool->setDiameter(20);
        // Paints the dab straight into the mask, without mouse events, so that the mask can be
        // read before it is applied.
        tool->DrawMaskImg({15, 15});
        // The copy must be taken before Apply, which empties the tool's mask; afterwards there
        // would be nothing to compare the result with.
        const QImage mask = tool->strokeMask();
        tool->Apply();
        const QImage erased = f.view.currentImage();
        int soft = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) {
                const int m = qAlpha(mask.pixel(x, y));
                // With a mask alpha of 40 the pixel keeps 100 - 40 = 60; from 100 upwards it is
                // fully erased. Scaling the alpha instead of subtracting would give 84 for the
                // same 40.
                QCOMPARE(qAlpha(erased.pixel(x, y)), std::max(0, 100 - m));
                if (m < 100)
                    QCOMPARE(qGreen(erased.pixel(x, y)), 128);  // the colour stays
                // Counts the partly erased pixels. Without at least one of them the loop would
                // only have seen untouched and fully erased pixels, which cannot tell subtraction
                // from other ways of erasing.
                soft += m > 0 && m < 100 ? 1 : 0;
            }
        QVERIFY(soft > 0);
        QCOMPARE(qAlpha(tool->strokeMask().pixel(15, 15)), 0);  // the mask starts afresh
    }

    void magicWandJoinsWithinTheTolerance()
    {
        // Seed (blue, green, red) = (100, 100, 100).
        QImage image = solid({3, 3}, QColor(0, 0, 0));
        // Takes the channels in OpenCV's order, blue first, and hands them to QColor as red,
        // green, blue, so the values below read like the seed's.
        auto bgr = [](int b, int g, int r) { return QColor(r, g, b); };
        image.setPixelColor(0, 0, bgr(100, 100, 100));
        // The differences are 30, 30 and 0, together 60. The pixel joins because each channel is
        // compared by itself, with the tolerance included, and not their sum.
        image.setPixelColor(1, 0, bgr(130, 70, 100));   // within 30 in every channel: joins
        image.setPixelColor(0, 1, bgr(131, 100, 100));  // blue 31 away: stays
        // It has exactly the seed's colour, yet its neighbours above, below and beside it are
        // black. Only pixels that share a side connect, so it must stay.
        image.setPixelColor(2, 1, bgr(100, 100, 100));  // touches the region only at a corner
        ViewFixture f(image);
        f.view.WatermarkModel();
        auto* tool = dynamic_cast<WatermarkTool*>(f.view.currentTool());
        QVERIFY(tool != nullptr);
        QCOMPARE(tool->tolerance(), 30.0f);
        tool->MouseDown({0, 0}, {0, 0}, Qt::LeftButton);
        const QImage cleared = f.view.currentImage();
        // The whole value is zero, so the colour is cleared along with the alpha. The clearing is
        // committed on the press, without waiting for a release.
        QCOMPARE(cleared.pixel(0, 0), 0u);
        QCOMPARE(cleared.pixel(1, 0), 0u);
        QCOMPARE(qAlpha(cleared.pixel(0, 1)), 255);
        QCOMPARE(qAlpha(cleared.pixel(2, 1)), 255);
        QCOMPARE(qAlpha(cleared.pixel(2, 0)), 255);
        QCOMPARE(f.view.undoCount(), size_t(1));
        // Transparent pixels, points outside and other buttons commit nothing.
        tool->MouseDown({0, 0}, {0, 0}, Qt::LeftButton);
        tool->MouseDown({5, 1}, {5, 1}, Qt::LeftButton);
        tool->MouseDown({2, 2}, {2, 2}, Qt::RightButton);
        QCOMPARE(f.view.undoCount(), size_t(1));
    }

    void filtersUseTheRightChannels()
    {
        QImage image = solid({5, 5}, QColor(200, 50, 10));
        image.setPixelColor(0, 0, QColor(255, 0, 0));
        image.setPixelColor(1, 0, QColor(0, 0, 255));
        image.setPixelColor(2, 0, QColor(127, 127, 127));
        image.setPixelColor(3, 0, QColor(128, 128, 128));
        // Transparent but with a colour of its own, so a filter that writes full alpha, or takes
        // the alpha from the colour, shows up.
        image.setPixel(4, 0, qRgba(10, 20, 30, 0));
        ViewFixture f(image);
        QListWidget list;
        f.view.FiltersModel(&list);
        auto* tool = dynamic_cast<FiltersTool*>(f.view.currentTool());
        QVERIFY(tool != nullptr);
        QCOMPARE(list.count(), 8);
        const std::vector<QImage>& r = tool->results();
        QCOMPARE(r[0], image);
        // Grey weights: red 0.299, blue 0.114.
        QCOMPARE(qRed(r[1].pixel(0, 0)), 76);
        QCOMPARE(qRed(r[1].pixel(1, 0)), 29);
        // Two levels: 127 is black, 128 white.
        QCOMPARE(qRed(r[5].pixel(2, 0)), 0);
        QCOMPARE(qRed(r[5].pixel(3, 0)), 255);
        // Transparent pixels stay transparent in every filter.
        for (size_t i = 1; i < r.size(); ++i)
            QCOMPARE(qAlpha(r[i].pixel(4, 0)), 0);
        // Engraving of a uniform area is 128; the border keeps its colour, red still red.
        QCOMPARE(r[6].pixelColor(2, 2), QColor(128, 128, 128));
        QCOMPARE(r[6].pixelColor(0, 4), QColor(200, 50, 10));
        QCOMPARE(r[7].pixelColor(4, 4), QColor(200, 50, 10));
        // Choosing entries commits them, each from the same start.
        list.setCurrentRow(5);
        list.setCurrentRow(1);
        QCOMPARE(f.view.currentImage(), r[1]);
        f.view.undo();
        QCOMPARE(f.view.currentImage(), r[5]);
    }

    void annotationFramesHaveTheirOwnShapes()
    {
        ViewFixture f(solid({100, 100}, Qt::white));
        f.view.AnnotateTool_RectModel(AnnotateTool_Rect::kRectangle);
        auto* rect = dynamic_cast<AnnotateTool_Rect*>(f.view.currentTool());
        rect->MouseDown({50, 50}, {50, 50}, Qt::LeftButton);
        rect->MouseMove({10, 20}, {50, 50}, Qt::LeftButton);
        rect->MouseUp({10, 20}, {10, 20}, Qt::NoButton);
        auto* frame = dynamic_cast<QGraphicsRectItem*>(rect->frameItem());
        QVERIFY(frame != nullptr);
        // The frame keeps the press point as its origin, so a drag up and to the left gives a
        // negative size: 10 - 50 = -40 and 20 - 50 = -30. Code that reads the rectangle must not
        // expect it normalized.
        QCOMPARE(frame->rect(), QRectF(50, 50, -40, -30));
        QCOMPARE(rect->handle(1)->pos(), QPointF(20, 35));
        rect->MouseDown({70, 70}, {70, 70}, Qt::LeftButton);  // one frame per tool
        QCOMPARE(rect->frameItem(), frame);

        f.view.AnnotateTool_RectModel(AnnotateTool_Rect::kEllipse);
        auto* ellipse = dynamic_cast<AnnotateTool_Rect*>(f.view.currentTool());
        ellipse->MouseDown({10, 10}, {10, 10}, Qt::LeftButton);
        ellipse->MouseMove({60, 40}, {10, 10}, Qt::LeftButton);
        ellipse->MouseUp({60, 40}, {60, 40}, Qt::NoButton);
        auto* oval = dynamic_cast<QGraphicsEllipseItem*>(ellipse->frameItem());
        // The cast is the check of the shape: each kind of frame is a different class of graphics
        // item.
        QVERIFY(oval != nullptr);
        QCOMPARE(oval->rect(), QRectF(10, 10, 50, 30));

        f.view.AnnotateTool_RectModel(AnnotateTool_Rect::kPolygon);
        auto* polygon = dynamic_cast<AnnotateTool_Rect*>(f.view.currentTool());
        for (QPoint p : {QPoint(10, 10), QPoint(80, 10), QPoint(50, 70)}) {
            polygon->MouseDown(p, p, Qt::LeftButton);
            polygon->MouseUp(p, p, Qt::NoButton);
        }
        polygon->MouseDown({12, 12}, {12, 12}, Qt::LeftButton);  // near the first vertex: closed
        polygon->MouseDown({90, 90}, {90, 90}, Qt::LeftButton);
        auto* outline = dynamic_cast<QGraphicsPolygonItem*>(polygon->frameItem());
        QVERIFY(outline != nullptr);
        // The closing click at (12, 12) is no vertex of its own, and the click at (90, 90) after
        // it no longer adds one, so the three corners remain.
        QCOMPARE(outline->polygon().size(), 3);
        // No frame reaches the image.
        QCOMPARE(f.view.undoCount(), size_t(0));
    }

    void penStrokesAreCommitted()
    {
        ViewFixture f(solid({60, 60}, Qt::white));
        f.view.AnnotateTool_PenModel();
        IDrawTool* pen = f.view.currentTool();
        pen->MouseDown({30, 30}, {30, 30}, Qt::LeftButton);
        pen->MouseUp({30, 30}, {30, 30}, Qt::NoButton);
        QCOMPARE(f.view.undoCount(), size_t(0));  // a click draws nothing
        pen->MouseDown({10, 30}, {10, 30}, Qt::RightButton);
        pen->MouseMove({50, 30}, {10, 30}, Qt::RightButton);
        pen->MouseUp({50, 30}, {50, 30}, Qt::NoButton);
        QCOMPARE(f.view.undoCount(), size_t(0));
        pen->MouseDown({10, 30}, {10, 30}, Qt::LeftButton);
        pen->MouseMove({50, 30}, {10, 30}, Qt::LeftButton);
        pen->MouseUp({50, 30}, {50, 30}, Qt::NoButton);
        QCOMPARE(f.view.undoCount(), size_t(1));
        QCOMPARE(qGray(f.view.currentImage().pixel(30, 30)), 0);
        // The stroke runs along y = 30 and reaches about 5 pixels to each side, so 10 pixels below
        // it the image is still white.
        QCOMPARE(qGray(f.view.currentImage().pixel(30, 40)), 255);  // 10 wide
    }

    void modesStartFromTheirValues()
    {
        Filerobot dialog;
        // The dialog works on a bare image too; the object is only needed to write the result back
        // to a document.
        dialog.setImage(QSharedPointer<InteractiveObject>(), solid({50, 40}, Qt::gray));
        Ui::Filerobot* ui = dialog.form();
        QCOMPARE(ui->stackedWidget->currentIndex(), 6);
        QCOMPARE(ui->label_px->text(), QString("50 x 40 px"));
        QCOMPARE(ui->label_zoom_menu->text(), QString("100%"));
        ui->zoomIn->click();
        QCOMPARE(ui->label_zoom_menu->text(), QString("66%"));

        toolAction(dialog, 1)->trigger();
        QCOMPARE(ui->stackedWidget->currentIndex(), 1);
        ui->widget_Finetune_1->SetValue(60);
        QCOMPARE(dynamic_cast<FinetuneTool*>(dialog.view()->currentTool())->diameter(), 60.0f);
        toolAction(dialog, 3)->trigger();
        ui->widget_Watermark->SetValue(77);
        QCOMPARE(dynamic_cast<WatermarkTool*>(dialog.view()->currentTool())->tolerance(), 77.0f);
        toolAction(dialog, 1)->trigger();
        // Choosing a mode puts its slider and its tool back to the starting values together: the
        // 60 set above is gone from both, and so is the wand's 77 further down.
        QCOMPARE(ui->widget_Finetune_1->GetValue(), 10);
        QCOMPARE(dynamic_cast<FinetuneTool*>(dialog.view()->currentTool())->diameter(), 10.0f);
        toolAction(dialog, 3)->trigger();
        QCOMPARE(dynamic_cast<WatermarkTool*>(dialog.view()->currentTool())->tolerance(), 30.0f);
        int checked = 0;
        for (QAction* a : dialog.toolBar()->actions())
            checked += a->isChecked() ? 1 : 0;
        // Five modes were chosen one after another, so an action that stayed checked when another
        // took over would be counted here.
        QCOMPARE(checked, 1);

        // The flip text outlives the crop tool.
        toolAction(dialog, 0)->trigger();
        ui->FlipX->click();
        // The expected text goes through the dialog's own translation context, so the comparison
        // does not depend on the language in use.
        QCOMPARE(ui->FlipX->text(), dialog.tr("Un-Flip X"));
        toolAction(dialog, 0)->trigger();
        QCOMPARE(ui->FlipX->text(), dialog.tr("Un-Flip X"));
        // The annotation buttons pick their frame shape.
        ui->Ellipse->click();
        QCOMPARE(dynamic_cast<AnnotateTool_Rect*>(dialog.view()->currentTool())->shape(), AnnotateTool_Rect::kEllipse);
        ui->Polygon->click();
        QCOMPARE(dynamic_cast<AnnotateTool_Rect*>(dialog.view()->currentTool())->shape(), AnnotateTool_Rect::kPolygon);
    }

    void everyIconExists()
    {
        Filerobot dialog;
        for (QAction* a : dialog.toolBar()->actions())
            QVERIFY2(!a->icon().pixmap(40, 40).isNull(), qPrintable(a->text()));
        // The buttons are looked up by object name, so renaming one in the form makes this test
        // fail. An icon whose image cannot be loaded gives a null pixmap, which is what the checks
        // catch.
        for (const char* name : {"redo", "undo", "zoomIn", "zoomOut", "FlipX", "FlipY", "Bold", "Italic",
                                 "LeftAlignment", "CenterAlignment", "RightAlignment", "TextDirection", "Opacity",
                                 "LetterSpacing", "Outline", "RoundedCorners", "Text", "Rectangle", "Ellipse",
                                 "Polygon", "Pen"}) {
            auto* button = dialog.findChild<QPushButton*>(name);
            QVERIFY2(button != nullptr, name);
            QVERIFY2(!button->icon().pixmap(22, 22).isNull(), name);
            QCOMPARE(button->property("class").toString(), QString("flatbutton"));
        }
        QCOMPARE(dialog.form()->Adjust_comboBox->count(), 2);
        for (int i = 0; i < 2; ++i)
            QVERIFY(!dialog.form()->Adjust_comboBox->itemIcon(i).pixmap(16, 16).isNull());
    }

    void finishIsOneDocumentEdit()
    {
        SceneFixture f;
        auto e = pictureEntity(20, 10, 90);
        f.add({e});
        QSharedPointer<InteractiveObject> object = DocScene::findObjectByShape(f.scene->objList(), e);
        auto* picture = dynamic_cast<PictureObject*>(object.data());
        QVERIFY(picture != nullptr);
        Filerobot dialog;
        dialog.setImage(object, picture->getOriginalImage());
        // Clear a region with the magic wand: it comes out white in the grey picture.
        dialog.view()->WatermarkModel();
        // The picture is one even grey, so the region spreads over all of it. The document holds
        // grey values without alpha, and cleared pixels arrive there as 255.
        dialog.view()->currentTool()->MouseDown({3, 3}, {3, 3}, Qt::LeftButton);
        // An unapplied crop frame does not reach the document.
        dialog.view()->AdjustModel();
        dialog.on_save_clicked();
        QCOMPARE(f.undoSteps(), size_t(1));
        QCOMPARE(e->originalImage().width, 20u);
        QCOMPARE(e->originalImage().height, 10u);
        QCOMPARE(int(e->originalImage().at(3, 3)), 255);
        // The edited pixels are no longer those of the file, and the entity has dropped the path
        // set by pictureEntity.
        QVERIFY(e->filePath().empty());
        // Without edits Finish still records one edit.
        Filerobot again;
        again.setImage(object, picture->getOriginalImage());
        again.on_save_clicked();
        QCOMPARE(f.undoSteps(), size_t(2));
        // Without a picture object it only closes.
        Filerobot none;
        none.setImage(QSharedPointer<InteractiveObject>(), solid({4, 4}, Qt::red));
        none.on_save_clicked();
        QCOMPARE(f.undoSteps(), size_t(2));
    }

    void saveAsNamesTheFile()
    {
        QTemporaryDir dir;
        Filerobot dialog;
        dialog.setImage(QSharedPointer<InteractiveObject>(), solid({8, 6}, Qt::red));
        const struct {
            QString answer;
            QString written;
            QByteArray format;
        } cases[] = {{"photo", "photo.png", "png"},
                     {"photo.old.", "photo.png", "png"},
                     {"shot.jpg", "shot.jpg", "jpeg"},
                     {"plain.bmp", "plain.bmp", "bmp"}};
        for (const auto& c : cases) {
            // The first two cases write the same photo.png. Without the removal the second would
            // pass on the file left by the first.
            QFile::remove(dir.filePath(c.written));
            FileDialogProxy::setAnswerFunction(
                [&](bool save, const QString&, const QString&, const QString&) {
                    // Joins the answer to the temporary directory. Names without a suffix get
                    // .png, and "photo.old." ends in an empty suffix and is cut back to its part
                    // before the first dot.
                    return save ? dir.filePath(c.answer) : QString();
                });
            dialog.on_saveAs_clicked();
            QImageReader reader(dir.filePath(c.written));
            QCOMPARE(reader.format(), c.format);
            QCOMPARE(reader.size(), QSize(8, 6));
        }
        // The function holds references to the directory and the loop variable, which end with
        // this test, so it must not stay behind for later dialogs.
        FileDialogProxy::setAnswerFunction({});
    }

    void screenshots()
    {
        for (const auto& [name, page] : {std::pair<QString, int>{"Filerobot", 2}, {"Filerobot_crop", 0},
                                          {"Filerobot_eraser", 1}}) {
        // A lambda cannot capture a structured binding in C++17, so the page is copied into a
        // plain variable first.
        const int shownPage = page;
        // The lambda builds a new dialog on every call, so no state is carried from one picture to
        // the next. An empty list in return means that nothing was found wrong.
        const QStringList wrong = AppScreens::saveInBothLanguages(name, [shownPage] {
            auto dialog = std::make_unique<Filerobot>();
            QImage picture(260, 173, QImage::Format_ARGB32);
            picture.fill(QColor(235, 225, 205));
            QPainter painter(&picture);
            painter.setBrush(QColor(60, 90, 160));
            painter.drawEllipse(QRect(40, 30, 110, 110));
            painter.fillRect(QRect(160, 60, 70, 80), QColor(180, 60, 40));
            // The painter is ended before the image is passed on, so that all drawing is finished
            // and the image is no longer being painted on.
            painter.end();
            dialog->setImage(QSharedPointer<InteractiveObject>(), picture);
            toolAction(*dialog, shownPage)->trigger();
            return std::unique_ptr<QWidget>(std::move(dialog));
        });
        QCOMPARE(wrong, QStringList());
        }
    }
};

APP_TEST_MAIN(FilerobotTest)
#include "filerobotTest.moc"
