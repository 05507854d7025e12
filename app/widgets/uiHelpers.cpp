// Helpers shared by the panels and dialogs.
#include "uiHelpers.h"

#include "CComboBox.h"
#include "datafeed/dateData.h"
#include "foundation/Translate.h"
#include "qovlink/qovParamMgr.h"

#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>

#include <algorithm>
#include <array>

namespace {
// Upper bound for initPenBox; a parameter set with fewer pens gives a shorter list.
constexpr int kPenCount = 32;
constexpr int kSwatchSize = 16;

// Display colours of the pens 0 to 15; the pens after them share one grey.
const std::array<QRgb, 16> kPenColours = {
    qRgb(0, 0, 0),     qRgb(0, 0, 255),   qRgb(255, 0, 0),     qRgb(0, 255, 0),
    qRgb(208, 208, 0), qRgb(255, 128, 0), qRgb(0, 244, 244),   qRgb(255, 0, 255),
    qRgb(0, 125, 125), qRgb(205, 125, 0), qRgb(0, 125, 195),   qRgb(255, 0, 125),
    qRgb(255, 125, 255), qRgb(145, 145, 0), qRgb(125, 125, 255), qRgb(125, 0, 125)};
const QRgb kOtherPenColour = qRgb(125, 125, 125);

constexpr int kClosedPort = -1;

// N is deduced from the array passed in, so each table's declared size sets the loop. The default
// text function gets the zero-based index.
template <size_t N>
void fillEmpty(std::string (&table)[N], std::string (*defaultText)(size_t))
{
    for (size_t i = 0; i < N; ++i) {
        if (table[i].empty())
            table[i] = defaultText(i);
    }
}

constexpr const char* kWholeText = "wholeText";

// The width a read-only field gives its text (it keeps two pixels on either side).
int fieldTextRoom(const QLineEdit* field)
{
    QStyleOptionFrame option;
    option.initFrom(field);
    option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
    const QRect contents =
        field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field).marginsRemoved(field->textMargins());
    // Contents 100 pixels wide leave 96 for text. A very narrow field can give a negative result,
    // which elide raises to 0.
    return contents.width() - 4;
}

// Starts from the stored whole text, not the displayed one, so a field that grows gets its hidden
// characters back.
void elide(QLineEdit* field)
{
    const QString whole = field->property(kWholeText).toString();
    field->setText(field->fontMetrics().elidedText(whole, Qt::ElideMiddle, std::max(0, fieldTextRoom(field))));
    // setText leaves the cursor at the end, which could scroll the start of the text out of sight.
    field->setCursorPosition(0);
}

// Shortens the field's whole text again when the field changes size.
class ElideOnResize : public QObject {
public:
    using QObject::QObject;
    // The cast in here relies on showElided installing this filter on a QLineEdit. Returning false
    // lets the field go on to handle the event itself.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange ||
            event->type() == QEvent::StyleChange)
            elide(static_cast<QLineEdit*>(watched));
        return false;
    }
};

std::string countedFromOne(size_t i)
{
    return std::to_string(i + 1);
}

// Sunday first: "07" for Sunday, then "01" to "06".
std::string weekdayNumber(size_t i)
{
    // Index 3 gives "03"; the single leading zero suits the indexes 1 to 6 of a week.
    return i == 0 ? "07" : "0" + std::to_string(i);
}
}  // namespace

void initComboGPO(CComboBox* box, int count)
{
    box->insert(kClosedPort, Translate::gpoIndexString(kClosedPort));
    // The value is one less than the number in the label: value 0 carries the text for port 1.
    for (int i = 0; i < count; ++i)
        box->insert(i, Translate::gpoIndexString(i + 1));
}

void initComboGPI(CComboBox* box, int count)
{
    // Counts of -1 and 0 pass this check and give a list with just the closed entry, since the
    // loop below then adds nothing.
    if (count < -1)
        return;
    box->insert(kClosedPort, Translate::gpiIndexString(kClosedPort));
    // Input port p is input number p - 1 of the port records, as for the outputs.
    for (int port = 1; port <= count; ++port)
        box->insert(port - 1, Translate::gpiIndexString(port));
}

QColor penColor(int pen)
{
    // Negative pen numbers also fall through to the shared grey instead of indexing the table.
    if (pen >= 0 && pen < int(kPenColours.size()))
        return QColor(kPenColours[size_t(pen)]);
    return QColor(kOtherPenColour);
}

void fitSectionsToTitles(QHeaderView* header)
{
    for (int i = 0; i < header->count(); ++i) {
        // A hidden section reports size 0 and would otherwise count as too narrow.
        if (!header->isSectionHidden(i) && header->sectionSize(i) < header->sectionSizeHint(i))
            header->resizeSection(i, header->sectionSizeHint(i));
    }
}

void fitTableToTitles(QTableView* table)
{
    // Example: fixed columns of size 80 (title 60) and 50 (title 70) add 80 + 70 = 150; two
    // stretching ones with titles 40 and 90 add 2 * 90 = 180. The table then needs 330 plus its
    // frame, scroll bar and row header.
    QHeaderView* header = table->horizontalHeader();
    int fixed = 0;
    int stretching = 0;
    int widestStretching = 0;
    for (int i = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i))
            continue;
        const int hint = header->sectionSizeHint(i);
        if (header->sectionResizeMode(i) == QHeaderView::Stretch) {
            // Stretching sections share the room equally: each needs the widest title's room.
            ++stretching;
            widestStretching = std::max(widestStretching, hint);
        } else {
            fixed += std::max(header->sectionSize(i), hint);
        }
    }
    // The scroll bar's width is reserved even while the bar is not showing, so its appearance does
    // not cut into the titles.
    int need = fixed + stretching * widestStretching + 2 * table->frameWidth() +
               table->verticalScrollBar()->sizeHint().width();
    if (!table->verticalHeader()->isHidden())
        need += table->verticalHeader()->sizeHint().width();
    // The minimum is raised but not lowered: a later call with shorter titles keeps the earlier
    // width.
    table->setMinimumWidth(std::max(table->minimumWidth(), need));
}

void initPenBox(CComboBox* box)
{
    const QovParam set = QovParamMgr::instance()->getQovParam(0);
    // The smaller count keeps the index within penPars.
    const int pens = std::min(kPenCount, int(set.penPars.size()));
    for (int i = 0; i < pens; ++i) {
        QPixmap swatch(kSwatchSize, kSwatchSize);
        swatch.fill(penColor(i));
        box->insert(QIcon(swatch), i, Translate::penNameString(i, QString::fromUtf8(set.penPars[size_t(i)].penName)));
    }
}

void retranslatePenBox(CComboBox* box)
{
    const QovParam set = QovParamMgr::instance()->getQovParam(0);
    // Entry i is taken to be pen i, which holds when initPenBox filled an empty box. Entries put
    // in front of the pens would shift the names.
    const int pens = std::min(box->count(), int(set.penPars.size()));
    for (int i = 0; i < pens; ++i)
        box->setItemText(i, Translate::penNameString(i, QString::fromUtf8(set.penPars[size_t(i)].penName)));
}

void initializeVariantDateSign(std::shared_ptr<DateDataEntity>& entity)
{
    if (!entity)
        return;
    // The defaults are filled into a copy, which changeParam then hands back as a whole. The cast
    // is unchecked, so the entity's parameters must really be a DateDataParam.
    DateDataParam param = static_cast<const DateDataParam&>(entity->getParam());
    fillEmpty(param.monthStr, countedFromOne);
    fillEmpty(param.weekdayStr, weekdayNumber);
    fillEmpty(param.dayOfMonthStr, countedFromOne);
    fillEmpty(param.dayOfYearStr, countedFromOne);
    fillEmpty(param.weekOfYearStr, countedFromOne);
    entity->changeParam(param);
}

QPointF getAnchor(const QRectF& rect, AnchorType type)
{
    // Share of the width and of the height from the bottom-left corner, by anchor type.
    static constexpr qreal kShares[9][2] = {{0, 1},   {0.5, 1},   {1, 1},  // top row
                                            {0, 0.5}, {0.5, 0.5}, {1, 0.5},
                                            {0, 0},   {0.5, 0},   {1, 0}};  // bottom row
    // The type is used directly as a row of kShares, so the anchor values must run from 0 to 8 in
    // the table's order. A value outside the range counts as the centre. For a rectangle (10, 20,
    // 100, 40), top right gives (110, 60) and bottom left gives (10, 20).
    const int row = (type >= AnchorTopLeft && type <= AnchorBottomRight) ? type : AnchorCenter;
    return {rect.x() + kShares[row][0] * rect.width(), rect.y() + kShares[row][1] * rect.height()};
}

QPointF getCenterByAnchor(const QRectF& rect, AnchorType type, const QPointF& point)
{
    const QPointF centre(rect.x() + rect.width() / 2, rect.y() + rect.height() / 2);
    // The offset from the anchor to the target is applied to the centre. With the rectangle (10,
    // 20, 100, 40), centre (60, 40), moving top left (10, 60) onto (0, 0) gives (50, -20).
    return centre + (point - getAnchor(rect, type));
}

void showElided(QLineEdit* field, const QString& text)
{
    // The missing property marks the first call, so later calls don't stack up filters; the test
    // must therefore come before the property is set. The field is the filter's parent and deletes
    // it.
    if (field->property(kWholeText).isNull())
        field->installEventFilter(new ElideOnResize(field));
    // Must be set before elide, which reads the text from this property.
    field->setProperty(kWholeText, text);
    field->setToolTip(text);
    elide(field);
}

QString wholeText(const QLineEdit* field)
{
    const QVariant whole = field->property(kWholeText);
    // Once the text has been shortened, text() would return the form with the ellipsis.
    return whole.isNull() ? field->text() : whole.toString();
}
