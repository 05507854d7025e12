// Pen names between the toolkit's text and the pen record's fixed 32-byte UTF-8 field, and the
// pen colour table the pen windows paint with.
#pragma once

#include "param/penParam.h"

#include <QColor>
#include <QString>

namespace pentext {

// The name field read as UTF-8 up to its terminating zero.
QString name(const PenParam& pen);
// Stores text in the name field: at most 31 bytes, cut before a character that would not fit
// whole, so that the stored name is always valid UTF-8, and terminated with a zero.
void setName(PenParam& pen, const QString& text);
// The UTF-8 bytes that setName would store.
QByteArray storedName(const QString& text);

// Colour index of the UI settings → colour; 16-31 grey, outside 0-31 the colour of index 0.
QColor penColor(int colorIndex);

}  // namespace pentext
