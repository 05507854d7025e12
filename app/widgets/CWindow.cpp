// Frameless panel window.
#include "CWindow.h"

// Removes the system frame and keeps a border as equal contents margins on all four sides, so a
// layout inside the window leaves it free.
CWindow::CWindow(QWidget* parent, Qt::WindowFlags flags)
    : CWidget(parent, flags, QString())
{
    setWindowFlags(Qt::FramelessWindowHint);
    setBorderSize(m_borderSize);
}

void CWindow::setBorderSize(int size)
{
    m_borderSize = size;
    setContentsMargins(size, size, size, size);
}

bool CWindow::nativeEvent(const QByteArray& eventType, void* message, long* result)
{
    return QWidget::nativeEvent(eventType, message, result);
}
