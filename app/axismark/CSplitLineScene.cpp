/*
 * Draws cut lines over the document and lets the mouse move, delete and add them. A line exists as
 * a position in m_cutLines and as an item in m_lines: setCutLine() followed by initialize() turns
 * positions into items, and getCutLine() overwrites the positions with what the items show. m_dir
 * picks the coordinate that counts, y for 1 and x for 0, and has to be set before initialize().
 * Moving the mouse without a button chooses m_curLine, on which a drag or a right click then acts.
 */
#include "CSplitLineScene.h"

#include "editor/DocView.h"
#include "foundation/themeResources.h"

#include <QBitmap>
#include <QGraphicsSceneMouseEvent>
#include <QPixmap>

#include <algorithm>

CSplitLineScene::CSplitLineScene(std::shared_ptr<QovDoc> doc, DocView* view, QObject* parent)
    : DocScene(std::move(doc), view, parent)
{
}

CSplitLineScene::~CSplitLineScene() { clearLines(); }

QPen CSplitLineScene::linePen()
{
    // Width 0 and the cosmetic flag keep the line one pixel wide at every zoom.
    QPen pen(QBrush(Qt::blue), 0, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    return pen;
}

// Lines span the view's scene rectangle. A direction other than 0 or 1 adds nothing and returns
// null.
QGraphicsLineItem* CSplitLineScene::addCutLine(float position)
{
    const QRectF r = m_view != nullptr ? m_view->sceneRect() : sceneRect();
    QGraphicsLineItem* item = nullptr;
    if (m_dir == 1)
        item = addLine(r.left(), position, r.right(), position, linePen());
    else if (m_dir == 0)
        item = addLine(position, r.top(), position, r.bottom(), linePen());
    if (item != nullptr)
        m_lines.push_back(item);
    return item;
}

void CSplitLineScene::clearLines()
{
    for (QGraphicsLineItem* item : m_lines) {
        removeItem(item);
        delete item;
    }
    m_lines.clear();
    // The item it pointed to has just been deleted, so a drag in progress has to end as well.
    m_curLine = nullptr;
    m_bDragging = false;
}

void CSplitLineScene::initialize()
{
    clearLines();
    for (float v : m_cutLines)
        addCutLine(v);
}

// Both ends share the coordinate that counts, so the first is enough. The result follows the order
// of m_lines: a line added by double click comes last, wherever it lies.
std::vector<float> CSplitLineScene::getCutLine()
{
    m_cutLines.clear();
    for (QGraphicsLineItem* item : m_lines) {
        const QLineF line = item->line().translated(item->pos());
        m_cutLines.push_back(static_cast<float>(m_dir == 1 ? line.p1().y() : line.p1().x()));
    }
    return m_cutLines;
}

QGraphicsLineItem* CSplitLineScene::getCurrLine(QPointF point) const
{
    const float at = static_cast<float>(m_dir == 1 ? point.y() : point.x());
    for (QGraphicsLineItem* item : m_lines) {
        const QLineF line = item->line().translated(item->pos());
        const float position = static_cast<float>(m_dir == 1 ? line.p1().y() : line.p1().x());
        // A line at 10 is hit between 9.8 and 10.2; if two lines are that close, the earlier one
        // in m_lines wins.
        if (position - 0.2f < at && at < position + 0.2f)
            return item;
    }
    return nullptr;
}

void CSplitLineScene::setViewCursor(const QCursor& cursor)
{
    if (m_view != nullptr && m_view->viewport() != nullptr)
        m_view->viewport()->setCursor(cursor);
}

void CSplitLineScene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_bDragging = true;
    } else if (event->button() == Qt::RightButton && m_curLine != nullptr) {
        // The pointer leaves the list before the item is deleted, and m_curLine is reset so that
        // no later event uses it.
        m_lines.erase(std::remove(m_lines.begin(), m_lines.end(), m_curLine), m_lines.end());
        removeItem(m_curLine);
        delete m_curLine;
        m_curLine = nullptr;
        update();
    }
    DocScene::mousePressEvent(event);
}

void CSplitLineScene::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    // The choice is frozen during a drag: a fast move cannot lose the line, and a drag begun on
    // empty ground does not pick up lines it crosses.
    if (!m_bDragging)
        m_curLine = getCurrLine(event->scenePos());
    if (m_curLine != nullptr) {
        const QPixmap image(ternvale::Theme_ImageFilePath(m_dir == 1 ? "cursor/cursor_size_3.bmp"
                                                                     : "cursor/cursor_size_4.bmp"));
        setViewCursor(QCursor(image, image.width() / 2, image.height() / 2));
        if (m_bDragging) {
            // The shift counts from the previous event, so the steps add up, and only the main
            // coordinate is moved.
            const QPointF delta = event->scenePos() - event->lastScenePos();
            const float shift = static_cast<float>(m_dir == 1 ? delta.y() : delta.x());
            const QLineF line = m_curLine->line();
            if (m_dir == 1)
                m_curLine->setLine(line.translated(0, shift));
            else
                m_curLine->setLine(line.translated(shift, 0));
            update();
        }
    } else {
        setViewCursor(Qt::ArrowCursor);
    }
    DocScene::mouseMoveEvent(event);
}

void CSplitLineScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_bDragging = false;
    DocScene::mouseReleaseEvent(event);
}

void CSplitLineScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPointF p = event->scenePos();
        addCutLine(static_cast<float>(m_dir == 1 ? p.y() : p.x()));
    }
    DocScene::mouseDoubleClickEvent(event);
}
