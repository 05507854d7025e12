// Draggable splitter bar.
#include "SplitWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

SplitWidget::SplitWidget(QWidget* parent) : QWidget(parent, Qt::FramelessWindowHint)
{
    setCursor(Qt::SplitHCursor);
}

void SplitWidget::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    setMouseTracking(true);
    // Global coordinates stay steady while the owner moves the bar under the pointer; local ones
    // would shift with it.
    emit signal_mousemove(Pressed, e->globalPos());
    e->accept();
}

void SplitWidget::mouseMoveEvent(QMouseEvent* e)
{
    // Moves without a preceding left press are not reported, so each Dragged follows a Pressed.
    if (!m_pressed)
        return;
    emit signal_mousemove(Dragged, e->globalPos());
    e->accept();
}

void SplitWidget::mouseReleaseEvent(QMouseEvent* e)
{
    // Releasing another button during a drag leaves m_pressed set, and the drag goes on until the
    // left button is released.
    if (e->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    setMouseTracking(false);
    emit signal_mousemove(Released, e->globalPos());
    e->accept();
}

void SplitWidget::paintEvent(QPaintEvent*)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
