// Node and control-point handles.
#include "ControlPointCollisionItem.h"

#include "foundation/Translate.h"
#include "foundation/themeResources.h"
#include "widgets/CMenu.h"

#include <QAction>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>

// Draws the round handle and runs its menu: actMenu() returns the chosen act and actMenuSignal()
// passes it on with the handle's id. The stacking value lies one above that of the plain rectangle
// handles.
ControlPointCollisionItem::ControlPointCollisionItem(QGraphicsItem* parent, int id)
    : CollisionRectItem(parent, id, 6, 6)
{
    m_colorB = Qt::green;
    m_colorA = Qt::red;
    setZValue(101);
}

void ControlPointCollisionItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(Qt::black, 0));
    painter->setBrush((m_selected || m_hovered) ? m_colorA : m_colorB);
    painter->drawEllipse(rect());
}

QIcon ControlPointCollisionItem::actTypeIcon(ActType act)
{
    switch (act) {
    case Act_RemoveNode:
    case Act_AddNode:
    case Act_MoveHere:
    case Act_MoveXYHere:
    case Act_SyncPosition:
    case Act_SyncZ: return QIcon(ternvale::Theme_ImageFilePath("cursor/cursor_pick.png"));
    default: return QIcon();
    }
}

int ControlPointCollisionItem::actMenu(int flags)
{
    if (scene() == nullptr || scene()->views().isEmpty())
        return 0;
    // With several views on the scene the menu opens over the first one, whichever was clicked.
    QGraphicsView* view = scene()->views().first();
    CMenu menu;
    menu.setupStyle(&menu);
    auto add = [&](int act) {
        QAction* a = act == 0 ? menu.addAction(Translate::controlPointActString(act))
                              : menu.addAction(actTypeIcon(ActType(act)), Translate::controlPointActString(act));
        // The act travels in a property of the action, so the result does not depend on the menu's
        // text or order.
        a->setProperty("act", act);
    };
    add(0);
    // Flags of 5 add acts 1 and 4 after Cancel.
    for (int act : {1, 2, 4, 8, 16, 32})
        if (flags & act)
            add(act);
    const QPoint at = view->viewport()->mapToGlobal(view->mapFromScene(scenePos()));
    QAction* chosen = menu.exec(at);
    // Dismissing the menu and choosing Cancel both give 0.
    return chosen ? chosen->property("act").toInt() : 0;
}

void ControlPointCollisionItem::actMenuSignal(int flags)
{
    // Emitted for 0 as well, so receivers must expect Act_Cancel.
    emit signal_act(ActType(actMenu(flags)), m_id);
}
