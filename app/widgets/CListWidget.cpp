// List with press, release and Delete-key signals.
#include "CListWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>

CListWidget::CListWidget(QWidget* parent)
    : QListWidget(parent)
{
}

void CListWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        // The owner shows its menu for the present selection: the press must not change it.
        emit signal_rightMousePressed(event->globalPos());
        return;
    }
    if (event->button() == Qt::LeftButton)
        emit signal_leftMousePressed(event->globalPos());
    QListWidget::mousePressEvent(event);
}

void CListWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit signal_leftMouseReleased(event->globalPos());
    QListWidget::mouseReleaseEvent(event);
}

void CListWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete)
        emit signal_deleteKey_pressed();
    QListWidget::keyPressEvent(event);
}
