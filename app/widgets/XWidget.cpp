// Frameless window resized by its bottom and right edges.
#include "XWidget.h"

#include "ui_XWidget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopWidget>
#include <QGraphicsDropShadowEffect>
#include <QHoverEvent>
#include <QMouseEvent>

namespace {

// Width of the edge bands that resize the window.
constexpr int kEdgeBand = 5;
// Presses in the band above this line (the caption area) or in an edge band go to resizing;
// presses on the content below it are left to the content.
constexpr int kCaptionHeight = 30;
constexpr int kShadowMargin = 9;
constexpr qreal kShadowBlurRadius = 2;

}  // namespace

XWidget::XWidget(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint), ui(std::make_unique<Ui::XWidget>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    // Lets the desktop show through the margin around the content, where the shadow is drawn.
    setAttribute(Qt::WA_TranslucentBackground);
    // Makes Qt send the HoverMove events that event() turns into mouse moves.
    setAttribute(Qt::WA_Hover);
    show();
}

XWidget::~XWidget() = default;

void XWidget::setCentralWidget(QWidget* widget)
{
    widget->setParent(this);
    // Read before the layout takes the widget over and starts setting its geometry itself.
    setGeometry(widget->geometry());
    ui->centralWidget->layout()->addWidget(widget);
    ui->centralWidget->layout()->setContentsMargins(0, 0, 0, 0);
}

void XWidget::createShadow()
{
    if (m_shadow != nullptr)
        return;
    m_shadow = new QGraphicsDropShadowEffect(ui->contentWidget);
    // The content widget takes ownership of the effect; m_shadow only refers to it for later
    // changes.
    ui->contentWidget->setGraphicsEffect(m_shadow);
    m_shadow->setColor(Qt::black);
    m_shadow->setOffset(0, 0);
    m_shadow->setBlurRadius(kShadowBlurRadius);
}

void XWidget::setShadowEffect(QColor color, QPointF offset, double blur)
{
    if (m_shadow == nullptr)
        return;
    m_shadow->setColor(color);
    m_shadow->setOffset(offset);
    m_shadow->setBlurRadius(blur);
}

void XWidget::showNormal()
{
    // Qualified because this method hides the base's one, so a plain call would recurse. The
    // shadow margin is left as it is: after maximizeWidget() it stays 0, unlike with
    // restoreWidget().
    QWidget::showNormal();
    centreOnDesktop();
}

void XWidget::restoreWidget()
{
    ui->verticalLayoutShadow->setContentsMargins(kShadowMargin, kShadowMargin, kShadowMargin, kShadowMargin);
    QWidget::showNormal();
    centreOnDesktop();
}

void XWidget::maximizeWidget()
{
    ui->verticalLayoutShadow->setContentsMargins(0, 0, 0, 0);
    showMaximized();
}

void XWidget::confirmExitApp()
{
    // Must be set before close(), which runs closeEvent() before it returns. The flag is not
    // cleared again, so later closes pass too.
    m_exitConfirmed = true;
    close();
}

void XWidget::centreOnDesktop()
{
    const QRect desktop = QApplication::desktop()->geometry();
    // An 800 x 600 window on a 1920 x 1080 desktop goes to (560, 240).
    move((desktop.width() - width()) / 2, (desktop.height() - height()) / 2);
}

void XWidget::closeEvent(QCloseEvent* event)
{
    if (m_exitConfirmed) {
        QWidget::closeEvent(event);
        return;
    }
    event->ignore();
    emit signal_exit_app();
}

// Hover moves stand in for mouse moves without buttons, so the cursor shows the edge before
// any press.
bool XWidget::event(QEvent* event)
{
    if (event->type() == QEvent::HoverMove && !isMaximized()) {
        const QPoint pos = static_cast<QHoverEvent*>(event)->pos();
        QMouseEvent move(QEvent::MouseMove, pos, mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        mouseMoveEvent(&move);
    }
    return QWidget::event(event);
}

void XWidget::mousePressEvent(QMouseEvent* event)
{
    if (!isMaximized()) {
        // Both corners are inclusive: in an 800 x 600 window the content runs from (5, 30) to
        // (794, 594), so a press at x = 795 is in the right band.
        const QRect inner(QPoint(kEdgeBand, kCaptionHeight), QPoint(width() - kEdgeBand - 1, height() - kEdgeBand - 1));
        if (inner.contains(event->pos()))
            return;
        if (event->button() == Qt::LeftButton) {
            m_pressed = true;
            m_lastPoint = event->globalPos();
        }
    }
    QWidget::mousePressEvent(event);
}

void XWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // m_region stays set here; the next move without a press clears it in resizeStep().
        m_pressed = false;
        m_resizing = false;
    }
    QWidget::mouseReleaseEvent(event);
}

void XWidget::leaveEvent(QEvent* event)
{
    // Ends the drag as a release does, so a pointer that comes back does not resize without a new
    // press.
    m_pressed = false;
    m_resizing = false;
    QWidget::leaveEvent(event);
}

void XWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!isMaximized()) {
        if (m_pressed) {
            // The step is measured before m_lastPoint moves on. A position reported twice, as a
            // hover and as a mouse move, therefore adds nothing the second time.
            m_step = event->globalPos() - m_lastPoint;
            m_lastPoint = event->globalPos();
        }
        if (!(windowState() & Qt::WindowMaximized))
            updateRegion(event->globalPos());
    }
    QWidget::mouseMoveEvent(event);
}

// The edge is chosen when a drag starts and kept until it ends, so a fast pointer that leaves
// the band keeps resizing the same edge.
void XWidget::updateRegion(const QPoint& globalPos)
{
    if (!m_resizing) {
        const QRect g(mapToGlobal(QPoint(0, 0)), size());
        // Counts pixels inwards from 1: with the top at 100 and a height of 600, bottom() is 699,
        // so y = 699 gives 1, y = 695 gives 5 and y = 694 is outside the band. The bottom is
        // tested first and wins in the corner.
        const int dy = g.bottom() - globalPos.y() + 1;
        const int dx = g.right() - globalPos.x() + 1;
        if (dy >= 1 && dy <= kEdgeBand) {
            m_region = kRegionBottom;
            setCursor(Qt::SizeVerCursor);
        } else if (dx >= 1 && dx <= kEdgeBand) {
            m_region = kRegionRight;
            setCursor(Qt::SizeHorCursor);
        } else if (!m_pressed) {
            setCursor(Qt::ArrowCursor);
        }
    }
    // Also reached by a mere hover over a band; resizeStep() then clears both fields again, so
    // only the cursor changes.
    if (m_region != kRegionNone) {
        m_resizing = true;
        resizeStep();
    }
}

void XWidget::resizeStep()
{
    if (!m_pressed) {
        m_resizing = false;
        m_region = kRegionNone;
        return;
    }
    // Only the chosen edge moves and the top left corner stays: a step of (7, 3) on the right edge
    // widens the window by 7 and ignores the 3.
    QRect g = geometry();
    if (m_region == kRegionRight)
        g.setRight(g.right() + m_step.x());
    else if (m_region == kRegionBottom)
        g.setBottom(g.bottom() + m_step.y());
    setGeometry(g);
}
