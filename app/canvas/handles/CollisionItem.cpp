// The common part of the handle items.
#include "CollisionItem.h"

#include <QGraphicsItem>

// Answers which handle is under the mouse from hover flags kept by the concrete items, not from
// coordinates, and turns their presses into signals that carry the id.
CollisionItem::CollisionItem(int id) : m_id(id) {}

CollisionItem::~CollisionItem() = default;

int CollisionItem::collisionId()
{
    QGraphicsItem* it = item();
    if (it == nullptr || !m_enabled || !it->isVisible() || !m_hovered)
        return -1;
    return m_id;
}

void CollisionItem::setItemSelected(bool selected, bool update)
{
    // Setting the same state again costs no repaint; a caller that passes update as false has to
    // repaint the item itself.
    if (m_selected == selected)
        return;
    m_selected = selected;
    if (update && item() != nullptr)
        item()->update();
}

CollisionItem* CollisionItem::collidesWithId(int id, const std::map<int, CollisionItem*>& items)
{
    auto it = items.find(id);
    return it == items.end() ? nullptr : it->second;
}

CollisionItem* CollisionItem::collidesWithId(int id, const std::map<int, CollisionNode>& items)
{
    auto it = items.find(id);
    return it == items.end() ? nullptr : it->second.item;
}

int CollisionItem::collidesWithObject(const QPointF&, const std::map<int, CollisionItem*>& items)
{
    // Runs from the highest id down, so of two hovered handles the larger id wins: with 3 and 9
    // both hovered the result is 9.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->second == nullptr)
            continue;
        const int id = it->second->collisionId();
        if (id != -1)
            return id;
    }
    return -1;
}

void CollisionItem::emitClick(Qt::MouseButton button)
{
    // Buttons other than left and right fall through without a signal.
    if (item() == nullptr || !m_enabled)
        return;
    if (button == Qt::RightButton)
        emit mouseRightClicked(m_id);
    else if (button == Qt::LeftButton)
        emit mouseLeftClicked(m_id);
}
