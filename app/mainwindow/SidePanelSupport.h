// What the material library and PDF pages panels share: the width their handle drags them to,
// the width kept from the last run, and deleting a picture from the list and from disk.
#pragma once

#include "widgets/ImageListView.h"

#include <QModelIndex>
#include <QPoint>
#include <QString>

class QWidget;

namespace side_panel {

// The width a drag of the handle to the global point `pointer` gives the panel (its left edge
// to the pointer, plus half the handle); 0 when the width is to stay: unchanged, below 200
// pixels or above half the parent's width.
int draggedWidth(const QWidget* panel, const QWidget* handle, QPoint pointer);

// The width saved under the configuration name, no wider than the parent; 0 when none is saved.
int savedWidth(const QWidget* panel, const QString& configName);

// The right-button menu of a thumbnail: one entry, deleteText; choosing it deletes the file and,
// only when that worked, its thumbnail. Other buttons do nothing.
void offerDelete(QWidget* panel, ImageListView* list, const ImageListView::Image& image,
                 Qt::MouseButton button, const QModelIndex& index, const QString& deleteText);

}  // namespace side_panel
