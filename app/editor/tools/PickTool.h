// The tool in force whenever no drawing tool is: selects by click or rubber band, shows the
// handle under the mouse with its cursor, and drives the move, scale, rotate, shear and
// object-specific handle drags of the selection. The transformation itself is the object's
// (the one selected object, or the selection box of several); the tool only decides which
// gesture runs and feeds it the mouse positions.
#pragma once

#include "editor/DrawTool.h"

#include <QPointF>
#include <QPointer>
#include <QSharedPointer>

class InteractiveObject;
class RubberCollisionItem;
class VertexCollisionItem;

class PickTool : public DrawTool {
public:
    enum PickType : int {
        PickNone = 0,
        PickRubberBand = 1,
        PickMove = 2,
        PickScale = 3,
        PickShear = 4,
        PickRotate = 5,
        PickCustom = 6,
    };

    PickTool();
    ~PickTool() override;

    void quit() override;
    bool mousePressEvent(QGraphicsSceneMouseEvent* event, Scene* scene) override;
    bool mouseMoveEvent(QGraphicsSceneMouseEvent* event, Scene* scene) override;
    bool mouseReleaseEvent(QGraphicsSceneMouseEvent* event, Scene* scene) override;
    // Hovering and area selection follow the mouse exactly; moving and shaping snap.
    bool snapsToGrid() const override { return s_pickType != PickNone && s_pickType != PickRubberBand; }

    static void setPickType(PickType type) { s_pickType = type; }
    static PickType pickType() { return s_pickType; }

    // The object whose handles are live, null when there is none; for tests and the view.
    InteractiveObject* liveObject() const;
    RubberCollisionItem* rubber() const { return m_rubber; }

private:
    // Takes the selection box, or the one visible unlocked selected object, as the live object.
    void acquireObject(Scene* scene);
    void releaseObject();
    void hover(Scene* scene);

    // The single selected object is shared with the scene; the selection box belongs to the
    // scene and is only watched, so a scene that goes away takes it along safely.
    QSharedPointer<InteractiveObject> m_obj;
    QPointer<InteractiveObject> m_box;
    RubberCollisionItem* m_rubber = nullptr;
    VertexCollisionItem* m_snapMarker = nullptr;
    QPointF m_anchor;
    // From the press to the frame point the scale handle stands for: the handle is drawn
    // outside the frame, and the frame edge follows the pointer by what it moved since the press.
    QPointF m_grabOffset;

    static PickType s_pickType;
};
