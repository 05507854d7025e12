// The canvas objects' view of their scene.
#include "CanvasSceneLink.h"

#include <QGraphicsScene>
#include <QGraphicsView>

#include <cmath>

// Finds the link behind a plain scene by run-time cast and derives the pixel size from its view.
CanvasSceneLink* CanvasSceneLink::of(QGraphicsScene* scene)
{
    return dynamic_cast<CanvasSceneLink*>(scene);
}

double CanvasSceneLink::pixelSize(QGraphicsScene* scene)
{
    CanvasSceneLink* link = of(scene);
    QGraphicsView* view = link ? link->linkedView() : nullptr;
    if (view == nullptr)
        return 0;
    const double m11 = std::fabs(view->transform().m11());
    // At 4 pixels per unit this gives 0.25.
    return m11 > 0 ? 1.0 / m11 : 0;
}
