#include "widgets/StripScrollArea.h"

#include <QEvent>
#include <QScrollBar>

#include <algorithm>

StripScrollArea::StripScrollArea(QWidget* parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The bar coming or going changes the height the strip needs.
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { updateGeometry(); });
}

void StripScrollArea::setContent(QWidget* content)
{
    setWidget(content);
    // The viewport paints the background. A translucent content (as the top tool bar is) that
    // filled its own, as the scroll area makes it, would paint black under a style sheet.
    content->setAutoFillBackground(false);
    content->installEventFilter(this);
}

int StripScrollArea::contentHeight() const
{
    const QWidget* content = widget();
    if (content == nullptr)
        return 0;
    int height = std::max(content->minimumSizeHint().height(), content->sizeHint().height());
    if (horizontalScrollBar()->maximum() > 0)
        height += horizontalScrollBar()->sizeHint().height();
    return height;
}

QSize StripScrollArea::sizeHint() const
{
    const QWidget* content = widget();
    const int width = content != nullptr ? content->sizeHint().width() : 0;
    return {width, contentHeight()};
}

QSize StripScrollArea::minimumSizeHint() const { return {0, contentHeight()}; }

bool StripScrollArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}
