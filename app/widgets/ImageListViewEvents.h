// Event filter for widgets that take thumbnails dragged out of a list: it accepts drags of the
// thumbnail type and drops that carry URLs; the receiving widget imports the files itself.
#pragma once

#include "ImageListView.h"

#include <QObject>

class ImageListViewEvents : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void imageDropped(ImageListView::Image& img, QWidget* widget);
};
