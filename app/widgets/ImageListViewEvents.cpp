// Drop filter for thumbnails dragged onto another widget.
#include "ImageListViewEvents.h"

#include "ImageListModel.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

// The filter only marks events as accepted or ignored. The base class returns false, so the event
// still reaches the watched widget, whose own handler can change that mark.
bool ImageListViewEvents::eventFilter(QObject* watched, QEvent* event)
{
    // The type tells which event class is behind the pointer; each static_cast below relies on its
    // own case label.
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto* drag = static_cast<QDragEnterEvent*>(event);
        if (drag->mimeData()->hasFormat(ImageListModel::mimeType))
            drag->accept();
        else
            drag->ignore();
        break;
    }
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // A drag of another type keeps the state it came with, whereas on entry it is explicitly
        // ignored.
        if (drag->mimeData()->hasFormat(ImageListModel::mimeType)) {
            drag->setDropAction(Qt::MoveAction);
            drag->accept();
        }
        break;
    }
    case QEvent::DragLeave:
        event->accept();
        break;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // The receiving widget imports the files in its own drop handling.
        if (drop->mimeData()->hasUrls())
            drop->acceptProposedAction();
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
