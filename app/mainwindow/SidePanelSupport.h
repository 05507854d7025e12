// What the material library and PDF pages panels share: their background, the width their handle
// drags them to, the width kept from the last run, and deleting a picture from the list and from
// disk.
#pragma once

#include "widgets/ImageListView.h"

#include <QModelIndex>
#include <QPoint>
#include <QString>

class QWidget;

namespace side_panel {

// The panel lies over the canvas: it paints the window's background, so the canvas never shows
// between its rows and pictures.
void paintOwnBackground(QWidget* panel);

// The width a drag of the handle to the global point `pointer` gives the panel (its left edge
// to the pointer, plus half the handle); 0 when the width is to stay: unchanged, below the
// panel's least width or above half the parent's width.
int draggedWidth(const QWidget* panel, const QWidget* handle, QPoint pointer);

// The narrowest the panel can be: 200 pixels, or what its contents need to show their texts
// whole in the language shown when that is more.
int leastWidth(const QWidget* panel);

// Widens the panel (its width is fixed) to its least width when it is narrower. Its push
// buttons first ask for the room their text takes.
void keepWhole(QWidget* panel);

// The width saved under the configuration name, no wider than the parent; 0 when none is saved.
int savedWidth(const QWidget* panel, const QString& configName);

// The right-button menu of a thumbnail: one entry, deleteText; choosing it deletes the file and,
// only when that worked, its thumbnail. Other buttons do nothing.
void offerDelete(QWidget* panel, ImageListView* list, const ImageListView::Image& image,
                 Qt::MouseButton button, const QModelIndex& index, const QString& deleteText);

}  // namespace side_panel
