// The selection box.
#include "SelectionBoxObjcet.h"

#include "CanvasSceneLink.h"
#include "DrawObject.h"
#include "doc/actionMgr.h"
#include "qovlink/qovDoc.h"

#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QPen>

namespace {

// The box's preview is looked at, never hit: mouse and hover queries under the cursor skip its
// (large) path.
class BoxPreviewItem : public QGraphicsPathItem {
public:
    // Passes each step of a drag to every carried object and repeats it on a single preview item
    // by changing that item's transform. tellBeignTransformDrawing() builds the preview, the four
    // transform methods move objects and preview together, and the drag ends in either
    // tellEndTransformDrawing() or tellResetTransformDrawing(). The transform methods act only
    // while the scene is linked to a document. The preview is held by a raw pointer that
    // clearPreview() frees.
    explicit BoxPreviewItem(const QPainterPath& path) : QGraphicsPathItem(path) {}
    bool contains(const QPointF&) const override { return false; }
    QPainterPath shape() const override { return QPainterPath(); }
};

}  // namespace

SelectionBoxObjcet::SelectionBoxObjcet(QGraphicsItem* parent) : InteractiveObject(parent) {}

SelectionBoxObjcet::~SelectionBoxObjcet() { clearPreview(); }

void SelectionBoxObjcet::clearPreview()
{
    if (m_preview == nullptr)
        return;
    // The scene is made to let go of the item before it is deleted. Nulling the pointer afterwards
    // makes a second call, or a late transform step, do nothing.
    if (m_preview->scene() != nullptr)
        m_preview->scene()->removeItem(m_preview);
    delete m_preview;
    m_preview = nullptr;
}

void SelectionBoxObjcet::setPreviewTransform(const QTransform& t)
{
    // setTransform replaces the previous transform, so t has to describe the whole drag so far.
    // With from kept at 10, steps to 15 and then 18 set shifts of 5 and 8, not 5 and 13.
    if (m_preview != nullptr)
        m_preview->setTransform(t);
}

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
    if (inDocScene()) {
        for (auto& o : m_objects)
            o->scale(pivot, sx, sy);
        setPreviewTransform(DrawObject::scalingAbout(pivot, sx, sy));
    }
    return 0;
}

int SelectionBoxObjcet::rotate(QPointF pivot, float angle)
{
    if (inDocScene()) {
        for (auto& o : m_objects)
            o->rotate(pivot, angle);
        setPreviewTransform(DrawObject::rotationAbout(pivot, angle));
    }
    return 0;
}

int SelectionBoxObjcet::translate(QPointF from, QPointF to)
{
    if (inDocScene()) {
        for (auto& o : m_objects)
            o->translate(from, to);
        const QPointF d = to - from;
        setPreviewTransform(QTransform::fromTranslate(d.x(), d.y()));
    }
    return 0;
}

// The box has no shape of its own: a shear of the box shears every object it carries about
// the box's pivot, like its other handles.
int SelectionBoxObjcet::shear(QPointF pivot, float sh, float sv)
{
    if (inDocScene()) {
        for (auto& o : m_objects)
            o->shear(pivot, sh, sv);
        QTransform t;
        // The objects receive the step in any case; when shearingAbout gives no transform, the
        // preview keeps its last one.
        if (DrawObject::shearingAbout(pivot, sh, sv, t))
            setPreviewTransform(t);
    }
    return 0;
}

int SelectionBoxObjcet::tellBeignTransformDrawing()
{
    clearPreview();
    QPainterPath all;
    const bool preview = scene() != nullptr && s_matrixDrawing;
    // Objects are asked before the drag begins for them, and only those that accept add their
    // path. With preview off, the short circuit leaves their setting untouched.
    for (auto& o : m_objects)
        if (preview && o->setPreviewByBox(true))
            all.addPath(o->painterPath());
    for (auto& o : m_objects)
        o->beignTransformDrawing();
    if (preview && !all.isEmpty()) {
        m_preview = new BoxPreviewItem(all);
        m_preview->setZValue(9999);
        // A pen of width 0 is cosmetic: the outline stays one pixel wide at any zoom.
        m_preview->setPen(QPen(QColor(155, 155, 255), 0));
        // Drawn once into a pixmap of its own; each step only sets its transform.
        m_preview->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
        m_preview->setAcceptedMouseButtons(Qt::NoButton);
        scene()->addItem(m_preview);
    }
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
    // The blocking and the action group must both be closed again below; an early return added in
    // between would leave the signals blocked and the group open.
    link->blockSceneSignals(true);
    doc->actionMgr().startActionGroup();
    for (auto& o : objects)
        o->endTransformDrawing();
    doc->actionMgr().finishActionGroup();
    link->blockSceneSignals(false);
    // Runs after the group is closed: each object stops relying on the box's preview and is given
    // its own current shape again, so that it refreshes from the committed state.
    for (auto& o : objects) {
        o->setPreviewByBox(false);
        o->sdk_setShape(o->sdk_shape());
    }
    link->refreshCollisions();
    return 0;
}

int SelectionBoxObjcet::tellResetTransformDrawing()
{
    // Needs no document, unlike the end of a drag, because nothing is committed here.
    clearPreview();
    for (auto& o : m_objects) {
        o->setPreviewByBox(false);
        o->resetTransformDrawing();
    }
    return 0;
}
