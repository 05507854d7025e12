// The main window's client area: frame painting, title-bar commands and edge resizing.
#include "MainWindowClientArea.h"

#include "foundation/themeResources.h"
#include "widgets/AppTitleWidget.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDebug>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The window the title bar acts on: the client area's own main window, else the first
// top-level main window.
QWidget* topMainWindow(QWidget* self)
{
    // The cast fails while the client area is not yet inside a QMainWindow, since window() then
    // returns another top-level widget or the area itself; only then are the application's
    // top-level widgets searched. The result is null when no main window exists.
    if (qobject_cast<QMainWindow*>(self->window()) != nullptr)
        return self->window();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(widget) != nullptr)
            return widget;
    }
    return nullptr;
}

Qt::CursorShape cursorOf(MainWindowClientArea::HitRegion region)
{
    switch (region) {
    case MainWindowClientArea::HitTop:
    case MainWindowClientArea::HitBottom:
        return Qt::SizeVerCursor;
    case MainWindowClientArea::HitLeft:
    case MainWindowClientArea::HitRight:
        return Qt::SizeHorCursor;
    case MainWindowClientArea::HitTopLeft:
    case MainWindowClientArea::HitBottomRight:
        return Qt::SizeFDiagCursor;
    case MainWindowClientArea::HitBottomLeft:
    case MainWindowClientArea::HitTopRight:
        return Qt::SizeBDiagCursor;
    case MainWindowClientArea::HitNone:
        break;
    }
    return Qt::ArrowCursor;
}

}  // namespace

MainWindowClientArea::MainWindowClientArea(QWidget* parent)
    : QWidget(parent)
{
    // Neither attribute lets a click on the frame take the keyboard focus away from the widget
    // being worked in.
    setAttribute(Qt::WA_X11DoNotAcceptFocus);
    setFocusPolicy(Qt::NoFocus);
    m_borderColor = ternvale::ColorFromString(ternvale::QSS_Get("$MainWindowBorderColor", "#eeeeee"));
    // A theme text that does not parse into a colour falls back here, so paintEvent has a valid
    // colour to fill with.
    if (!m_borderColor.isValid())
        m_borderColor = QColor("#eeeeee");
}

// Run this once the area sits in its window and before the window is shown. The target window is
// looked up for both values of enable, because the title commands act on m_topWidget with the
// system frame too and do nothing while it is null. The border starts at 0 and gets its width from
// the first title command, which MainWindow::showEvent sends.
void MainWindowClientArea::CustomizeTitleBar(bool enable)
{
    m_topWidget = topMainWindow(this);
    m_borderWidth = 0;
    if (enable) {
        const QString height = ternvale::QSS_Get("$TitleBarHeight", "0");
        const bool frameless = !height.isEmpty() && height != "0";
        if (frameless && m_topWidget != nullptr) {
            // Changing a window flag makes Qt hide the window, so it has to be shown afterwards.
            m_topWidget->setWindowFlag(Qt::FramelessWindowHint, true);
            // Without tracking, Qt sends moves only while a button is held, and the hover test in
            // mouseMoveEvent would not see a free pointer reach a band.
            setAttribute(Qt::WA_MouseTracking);
            m_titleWidget = new AppTitleWidget(this);
            m_titleWidget->setObjectName("app_title_widget");
            m_titleWidget->SetContainer(this);
            // Index 0 puts the title bar ahead of everything already in the layout. With another
            // kind of layout, or none, the bar is still a child but is not placed.
            if (auto* box = qobject_cast<QBoxLayout*>(layout()))
                box->insertWidget(0, m_titleWidget);
        }
    }
    applyBorderWidth(m_borderWidth);
}

// The margins equal the frame width, so the children leave free exactly the strip that paintEvent
// fills. Change the width through here, or the two drift apart.
void MainWindowClientArea::applyBorderWidth(int width)
{
    m_borderWidth = width;
    if (layout() != nullptr)
        layout()->setContentsMargins(width, width, width, width);
    update();
}

// MainWindow::showEvent also calls this with the code matching the state the window is shown in.
// The border is changed before the state, and only the normal state keeps the 2-pixel frame.
// Closing is a request: the main window's closeEvent can still refuse it.
void MainWindowClientArea::OnTitleButtonClicked(TITLEBAR_BUTTON button)
{
    if (m_topWidget == nullptr)
        return;
    switch (button) {
    case TITLEBAR_MIN:
        applyBorderWidth(0);
        m_topWidget->showMinimized();
        break;
    case TITLEBAR_MAX:
        applyBorderWidth(0);
        m_topWidget->showMaximized();
        break;
    case TITLEBAR_RESTORE:
        applyBorderWidth(kNormalBorderWidth);
        m_topWidget->showNormal();
        break;
    case TITLEBAR_CLOSE:
        m_topWidget->close();
        break;
    }
}

void MainWindowClientArea::OnTitleMouseDrag(const QPoint& pos)
{
    // The position is the new top-left corner of the window, not a distance to move by.
    if (m_topWidget != nullptr)
        m_topWidget->move(pos);
}

// With kBandWidth 6, an area whose left edge is at x 100 and whose width is 800 has its left band
// at 100 to 105 and its right band at 894 to 899. Each flag checks one axis only, so the corners,
// where two flags meet, must be tested before the plain edges; otherwise left or right would hide
// them.
MainWindowClientArea::HitRegion MainWindowClientArea::hitTestPos(const QPoint& globalPos) const
{
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    const QPoint bottomRight = mapToGlobal(QPoint(width() - 1, height() - 1));
    const int x = globalPos.x();
    const int y = globalPos.y();
    const int inside = kBandWidth - 1;
    const bool left = x >= topLeft.x() && x <= topLeft.x() + inside;
    const bool right = x >= bottomRight.x() - inside && x <= bottomRight.x();
    const bool top = y >= topLeft.y() && y <= topLeft.y() + inside;
    const bool bottom = y >= bottomRight.y() - inside && y <= bottomRight.y();
    if (left && top)
        return HitTopLeft;
    if (right && bottom)
        return HitBottomRight;
    if (left && bottom)
        return HitBottomLeft;
    if (left)
        return HitLeft;
    if (right && top)
        return HitTopRight;
    if (right)
        return HitRight;
    if (top)
        return HitTop;
    if (bottom)
        return HitBottom;
    return HitNone;
}

bool MainWindowClientArea::onTestCursorPos(const QPoint& globalPos)
{
    // The stored band is what a later drag works with: resizedGeometry reads it, and the press
    // does not set it.
    m_hitRegion = hitTestPos(globalPos);
    if (m_hitRegion == HitNone) {
        releaseCapture();
        return false;
    }
    // The grab keeps moves coming here even when the pointer passes on to a child widget, which is
    // how the next test notices that the band was left and lets go.
    setCapture(cursorOf(m_hitRegion));
    return true;
}

bool MainWindowClientArea::setCapture(Qt::CursorShape shape)
{
    // m_captured keeps grabMouse and releaseMouse paired: a repeated request changes nothing and
    // returns false.
    if (m_captured)
        return false;
    m_captured = true;
    grabMouse();
    if (shape != m_cursorShape) {
        m_cursorShape = shape;
        setCursor(QCursor(shape));
    }
    qDebug() << "MainWindowClientArea::setCapture()";
    return true;
}

// m_hitRegion keeps its value here; the next hover move tests it anew.
bool MainWindowClientArea::releaseCapture()
{
    if (!m_captured)
        return false;
    m_captured = false;
    releaseMouse();
    if (m_cursorShape != Qt::ArrowCursor) {
        m_cursorShape = Qt::ArrowCursor;
        setCursor(QCursor(Qt::ArrowCursor));
    }
    qDebug() << "MainWindowClientArea::releaseCapture()";
    return true;
}

void MainWindowClientArea::paintEvent(QPaintEvent* event)
{
    const int b = m_borderWidth;
    if (b <= 0) {
        QWidget::paintEvent(event);
        return;
    }
    const int w = width();
    const int h = height();
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Four strips form the frame, and the clip keeps the fill out of the middle. For b 2 and an
    // area of 800 by 600 the bottom strip starts at (2, 598) and is 796 wide; the top and right
    // strips run past the area, where Qt cuts them off.
    QRegion frame(0, 0, b, h);
    frame += QRegion(b, 0, w, b);
    frame += QRegion(w - b, b, b, h);
    frame += QRegion(b, h - b, w - 2 * b, b);
    painter.setClipRegion(frame);
    painter.fillRect(QRect(0, 0, w, h), QBrush(m_borderColor, Qt::SolidPattern));
}

void MainWindowClientArea::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && hitTestPos(event->globalPos()) != HitNone) {
        m_pressed = true;
        // After a hover this has no effect, because the grab is already held and the resize cursor
        // stays. Without one it takes the grab with the plain arrow.
        setCapture(Qt::ArrowCursor);
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

// Starts from the area's present screen rectangle and moves only the edges of the stored band. The
// left and top edges carry the window's origin, so a move that would go below the minimum falls
// back to the present edge. With L 100, R 899 and a minimum of 400, gx 300 gives 899 - 300 = 599
// and is taken; gx 600 leaves 299, so x1 stays 100.
QRect MainWindowClientArea::resizedGeometry(const QPoint& globalPos) const
{
    const QPoint tl = mapToGlobal(QPoint(0, 0));
    const QPoint br = mapToGlobal(QPoint(width() - 1, height() - 1));
    const int L = tl.x(), T = tl.y(), R = br.x(), B = br.y();
    const int gx = globalPos.x(), gy = globalPos.y();
    const int minW = minimumSize().width();
    const int minH = minimumSize().height();
    int x1 = L, y1 = T, x2 = R, y2 = B;
    switch (m_hitRegion) {
    case HitTop:
        y1 = B - gy > minH ? gy : T;
        break;
    case HitBottom:
        y2 = gy - 1;
        break;
    case HitLeft:
        x1 = R - gx > minW ? gx : L;
        break;
    case HitRight:
        // QRect corners are inclusive: with L 100 and gx 950 the right edge is 949 and the width
        // 850, that is gx - L.
        x2 = gx - 1;
        break;
    case HitTopLeft:
        x1 = R - gx > minW ? gx : L;
        y1 = B - gy > minH ? gy : T;
        break;
    case HitBottomLeft:
        x1 = R - gx >= minW ? gx : L;
        y2 = gy - T >= minH ? gy - 1 : B;
        break;
    case HitBottomRight:
        x2 = gx - 1;
        y2 = gy - 1;
        break;
    case HitTopRight:
        y1 = B - gy >= minH ? gy : T;
        x2 = gx - L >= minW ? gx - 1 : R;
        break;
    case HitNone:
        break;
    }
    return QRect(QPoint(x1, y1), QPoint(x2, y2));
}

void MainWindowClientArea::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->globalPos();
    if (!m_pressed) {
        if (onTestCursorPos(pos))
            event->accept();
        else
            QWidget::mouseMoveEvent(event);
        return;
    }
    // The band is not tested again during a drag, so the same edge follows the pointer however far
    // it moves from it.
    if (m_hitRegion == HitNone) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // The rectangle is measured on this area in screen coordinates but set on the parent, so the
    // area has to fill its parent and the parent has to be a top-level window.
    if (parentWidget() != nullptr)
        parentWidget()->setGeometry(resizedGeometry(pos));
    event->accept();
}

void MainWindowClientArea::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing another button goes to the base class and leaves a running drag as it is.
    if (event->button() == Qt::LeftButton) {
        const bool wasPressed = m_pressed;
        m_pressed = false;
        if (m_hitRegion != HitNone) {
            releaseCapture();
            event->accept();
            return;
        }
        // A press in a band without the hover test (system frame) took the grab: let it go.
        if (wasPressed)
            releaseCapture();
    }
    QWidget::mouseReleaseEvent(event);
}
