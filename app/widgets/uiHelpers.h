// Helpers shared by the panels and dialogs: the port and pen combo boxes, the default name
// texts of a date source and the nine reference points of a rectangle.
#pragma once

#include "QObjectBlockSignal.h"
#include "param/anchor.h"

#include <QColor>
#include <QMetaType>
#include <QPointF>
#include <QRectF>

#include <memory>

class CComboBox;
class QHeaderView;
class QLineEdit;
class QTableView;
class DateDataEntity;

// Reference points of a rectangle: the document's own anchor type, so a page and a stored
// anchor agree. Rectangles are in document coordinates, y pointing up: a QRectF (x, y, w, h)
// has its bottom edge at y and its top edge at y + h.
constexpr AnchorType AnchorTopLeft = kAnchorTopLeft;
constexpr AnchorType AnchorTop = kAnchorTop;
constexpr AnchorType AnchorTopRight = kAnchorTopRight;
constexpr AnchorType AnchorLeft = kAnchorLeft;
constexpr AnchorType AnchorCenter = kAnchorCenter;
constexpr AnchorType AnchorRight = kAnchorRight;
constexpr AnchorType AnchorBottomLeft = kAnchorBottomLeft;
constexpr AnchorType AnchorBottom = kAnchorBottom;
constexpr AnchorType AnchorBottomRight = kAnchorBottomRight;

Q_DECLARE_METATYPE(AnchorType)

// Port lists: "Close" (value -1), then ports 1 to `count` labelled OUT1... or IN1..., each with
// its port number from 0 as value (the value a port record's index holds). The box is not
// cleared first; its signals stay quiet.
void initComboGPO(CComboBox* box, int count);
// Adds nothing for a count below -1.
void initComboGPI(CComboBox* box, int count);
// The 32 pens of parameter set 0: a swatch of the pen's colour, the pen number as value and
// the pen's name as text.
void initPenBox(CComboBox* box);
// Gives the entries of a box filled by initPenBox the pen names in the current language.
void retranslatePenBox(CComboBox* box);
// The display colour of a pen number (grey beyond the sixteen coloured pens).
QColor penColor(int pen);

// Widens every section of `header` that is narrower than its title needs; wider ones stay.
void fitSectionsToTitles(QHeaderView* header);
// Gives `table` the least width at which every column of its horizontal header, stretching ones
// included, shows its whole title.
void fitTableToTitles(QTableView* table);

// Shows `text` in the read-only `field` shortened in its middle to the field's width (again
// whenever the field is resized), with the whole text as the field's tip.
void showElided(QLineEdit* field, const QString& text);
// The whole text a field shows through showElided (else the field's own text).
QString wholeText(const QLineEdit* field);

// Fills every empty entry of the source's month, weekday, day, day-of-year and week name
// tables with its default text; entries with text stay. Nothing for an empty pointer.
void initializeVariantDateSign(std::shared_ptr<DateDataEntity>& entity);

QPointF getAnchor(const QRectF& rect, AnchorType type);
// The centre the rectangle gets when its point `type` is moved onto `point`.
QPointF getCenterByAnchor(const QRectF& rect, AnchorType type, const QPointF& point);
