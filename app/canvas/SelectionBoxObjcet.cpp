// The selection box.
#include "SelectionBoxObjcet.h"

#include "CanvasSceneLink.h"
#include "doc/actionMgr.h"
#include "qovlink/qovDoc.h"

SelectionBoxObjcet::SelectionBoxObjcet(QGraphicsItem* parent) : InteractiveObject(parent) {}

void SelectionBoxObjcet::setProp(QRectF rect, std::vector<QSharedPointer<InteractiveObject>> objects)
{
    appendDirty(4);
    m_rect = rect;
    if (&objects != &m_objects)
        m_objects = std::move(objects);
    doRedraw(true);
}

void SelectionBoxObjcet::buildPath()
{
    QPainterPath path;
    path.addRect(m_rect);
    pushPath(path, -1, 1);
    generatePainterPath();
}

bool SelectionBoxObjcet::inDocScene()
{
    CanvasSceneLink* link = CanvasSceneLink::of(scene());
    return link != nullptr && link->linkedDoc() != nullptr;
}

int SelectionBoxObjcet::scale(QPointF pivot, float sx, float sy)
{
    if (inDocScene())
        for (auto& o : m_objects)
            o->scale(pivot, sx, sy);
    return 0;
}

int SelectionBoxObjcet::rotate(QPointF pivot, float angle)
{
    if (inDocScene())
        for (auto& o : m_objects)
            o->rotate(pivot, angle);
    return 0;
}

int SelectionBoxObjcet::translate(QPointF from, QPointF to)
{
    if (inDocScene())
        for (auto& o : m_objects)
            o->translate(from, to);
    return 0;
}

// The box has no shape of its own: a shear of the box shears every object it carries about
// the box's pivot, like its other handles.
int SelectionBoxObjcet::shear(QPointF pivot, float sh, float sv)
{
    if (inDocScene())
        for (auto& o : m_objects)
            o->shear(pivot, sh, sv);
    return 0;
}

int SelectionBoxObjcet::tellBeignTransformDrawing()
{
    for (auto& o : m_objects)
        o->beignTransformDrawing();
    return 0;
}

int SelectionBoxObjcet::tellEndTransformDrawing()
{
    CanvasSceneLink* link = CanvasSceneLink::of(scene());
    std::shared_ptr<QovDoc> doc = link ? link->linkedDoc() : nullptr;
    if (!doc)
        return 0;
    // Each commit's notice lets the scene rebuild this box, replacing its list: walk a copy.
    const std::vector<QSharedPointer<InteractiveObject>> objects = m_objects;
    link->blockSceneSignals(true);
    doc->actionMgr().startActionGroup();
    for (auto& o : objects)
        o->endTransformDrawing();
    doc->actionMgr().finishActionGroup();
    link->blockSceneSignals(false);
    for (auto& o : objects)
        o->sdk_setShape(o->sdk_shape());
    link->refreshCollisions();
    return 0;
}

int SelectionBoxObjcet::tellResetTransformDrawing()
{
    for (auto& o : m_objects)
        o->resetTransformDrawing();
    return 0;
}
