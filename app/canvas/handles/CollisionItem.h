// The common part of the canvas's handle items: the handle id, the hovered, selected and
// enabled states, the two colours and the logical position a handle stands for. Each
// concrete item derives from this first and from a toolkit graphics item second.
#pragma once

#include <QColor>
#include <QObject>
#include <QPointF>

#include <map>

class QGraphicsItem;
class CollisionItem;

// A handle as a canvas object keeps it: the pivot recorded when it was built and the item.
struct CollisionNode {
    QPointF pivot;
    CollisionItem* item = nullptr;
};

class CollisionItem : public QObject {
    Q_OBJECT
public:
    explicit CollisionItem(int id);
    ~CollisionItem() override;

    virtual QGraphicsItem* item() = 0;
    virtual void setLogicPos(double x, double y) { m_logicPos = QPointF(x, y); }
    virtual void move(double x, double y, bool setLogic) = 0;
    // The handle id while the item is enabled, visible and hovered; -1 otherwise.
    virtual int collisionId();
    virtual void hoverEnterNotify() {}
    virtual void hoverLeaveNotify() {}
    virtual void prepareChange() = 0;

    int id() const { return m_id; }
    void setId(int id) { m_id = id; }
    QPointF logicPos() const { return m_logicPos; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }
    bool isHovered() const { return m_hovered; }
    void setHovered(bool on) { m_hovered = on; }
    bool isItemSelected() const { return m_selected; }
    void setItemSelected(bool selected, bool update);
    int nodeEditBits() const { return m_nodeEditBits; }
    void setNodeEditBits(int bits) { m_nodeEditBits = bits; }
    QColor colorA() const { return m_colorA; }
    QColor colorB() const { return m_colorB; }
    void setColorA(const QColor& c) { m_colorA = c; }
    void setColorB(const QColor& c) { m_colorB = c; }

    static CollisionItem* collidesWithId(int id, const std::map<int, CollisionItem*>& items);
    static CollisionItem* collidesWithId(int id, const std::map<int, CollisionNode>& items);
    static int collidesWithObject(const QPointF& point, const std::map<int, CollisionItem*>& items);

signals:
    void mouseRightClicked(int id);
    void mouseLeftClicked(int id);
    void mouseLeftDoubleClicked(int id);

protected:
    // The click handling of every concrete item: reports left and right clicks by id.
    void emitClick(Qt::MouseButton button);

    QColor m_colorA = Qt::black;
    QColor m_colorB = QColor(0, 0, 0);
    int m_id;
    bool m_enabled = true;
    bool m_hovered = false;
    int m_nodeEditBits = 0;
    bool m_selected = false;
    QPointF m_logicPos;
};
