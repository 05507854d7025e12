// The common part of the tools that create a shape by dragging its frame (rectangle, circle,
// ellipse, polygon, spiral): a private preview object shown while the mouse drags, the two
// markers that show the snapped press and current points, and the hand-over of the new
// object to the document scene, after which the pick tool is current again. The preview
// never reaches the document; the new shape is one undoable addition.
#pragma once

#include "editor/DrawTool.h"

#include <QRectF>
#include <QSharedPointer>

#include <memory>

class InteractiveObject;
class VertexCollisionItem;

class FrameDragTool : public DrawTool {
public:
    ~FrameDragTool() override;

    void quit() override;
    bool mouseMoveEvent(QGraphicsSceneMouseEvent* event, Scene* scene) override;
    bool mouseReleaseEvent(QGraphicsSceneMouseEvent* event, Scene* scene) override;

    InteractiveObject* preview() const { return m_preview.get(); }

protected:
    // The tool owns the preview; markers are left out where the tool shows none.
    FrameDragTool(ToolType type, std::unique_ptr<InteractiveObject> preview, bool markers);

    // The frame spanned by the press and current positions.
    virtual QRectF frame() const = 0;
    // Writes the frame and the tool's record into the object's entity; an empty frame
    // writes nothing (except where a tool has a size of its own for it).
    virtual void writeFrame(InteractiveObject* object) = 0;
    // A new object of the tool's class, ready for writeFrame.
    virtual QSharedPointer<InteractiveObject> newObject() = 0;
    // Whether the preview shows from the first move with the left button held, or only
    // once the gesture has become a drag.
    virtual bool previewFromFirstMove() const { return true; }

    // With snapping on, the markers show the snapped press and current points.
    void moveMarkers();
    bool previewShown() const;
    // Builds the new object from the gesture and hands it to the scene, selected.
    void createObject(Scene* scene);

    std::unique_ptr<InteractiveObject> m_preview;
    VertexCollisionItem* m_downMarker = nullptr;
    VertexCollisionItem* m_currentMarker = nullptr;
};
