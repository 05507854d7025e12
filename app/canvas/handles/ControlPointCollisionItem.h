// A round handle of a node or control point, with the menu of point actions.
#pragma once

#include "CollisionRectItem.h"

#include <QIcon>

class ControlPointCollisionItem : public CollisionRectItem {
    Q_OBJECT
public:
    enum ActType {
        Act_Cancel = 0,
        Act_RemoveNode = 1,
        Act_AddNode = 2,
        Act_MoveHere = 4,
        Act_MoveXYHere = 8,
        Act_SyncPosition = 16,
        Act_SyncZ = 32,
    };
    Q_ENUM(ActType)

    ControlPointCollisionItem(QGraphicsItem* parent, int id);
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Runs the menu of the acts whose bits are set (Cancel always first) at the handle; the
    // chosen act, 0 when dismissed or when the item is not shown in a view.
    int actMenu(int flags);
    void actMenuSignal(int flags);
    static QIcon actTypeIcon(ActType act);

signals:
    void signal_act(ControlPointCollisionItem::ActType type, int id);
};
