// Trims the empty margins of a picture loaded for a thumbnail.
#pragma once

#include <QPixmap>

// The part of `pixmap` that holds dark pixels (each of red, green and blue in 1..127; pure black
// does not count), transparent parts taken as white. Left and top keep up to 5 pixels of margin;
// right and bottom end one pixel before the last dark column and row. A picture without dark
// pixels, or a null one, comes back whole.
QPixmap PixmapCut(QPixmap& pixmap);
