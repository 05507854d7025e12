// The freehand tool: every left-button drag adds one stroke, undo and redo take back and
// restore whole strokes, and saving renders the strokes at 10 pixels per millimetre into one
// new picture of the document (discarding drops them).
#pragma once

#include "canvas/PencilObject.h"
#include "canvas/PictureRecords.h"
#include "editor/DrawTool.h"

#include <QImage>
#include <QPointer>
#include <QRectF>

class VertexCollisionItem;

class PencilTool : public DrawTool {
public:
    PencilTool();
    ~PencilTool() override;

    void quit() override;
    bool mousePressEvent(QGraphicsSceneMouseEvent* event, Scene* scene) override;
    bool mouseMoveEvent(QGraphicsSceneMouseEvent* event, Scene* scene) override;
    bool mouseReleaseEvent(QGraphicsSceneMouseEvent* event, Scene* scene) override;

    // One stroke back or forward; false when there was none.
    bool unDo();
    bool reDo();
    void saveClose();
    void noSaveClose();
    void setProp(PencilObject* object, bool);
    void setLineWidthIndex(int index) { m_lineWidthIndex = index; }
    int lineWidthIndex() const { return m_lineWidthIndex; }
    const DS_Pencil& pencil() const { return m_dsPencil; }
    bool isFinished() const { return m_finished; }

    // Pixels per millimetre of the saved drawing, and the margin around the strokes.
    static constexpr double kPixelsPerMm = 10.0;
    static constexpr double kMarginMm = 5.0;
    // The strokes' extent grown by the margin; empty when there is no point at all.
    static QRectF drawingBounds(const DS_Pencil& pencil);
    // The strokes drawn black on white at kPixelsPerMm, y turned over; null for no point.
    static QImage renderDrawing(const DS_Pencil& pencil);

private:
    DS_Pencil m_dsPencil;
    bool m_drawing = false;
    int m_lineWidthIndex = 0;
    bool m_finished = true;
    // The scene of the last press; it may close while the tool keeps its strokes.
    QPointer<Scene> m_scene;
    PencilObject m_pencilObject;
    VertexCollisionItem* m_downHandle = nullptr;
    VertexCollisionItem* m_currentHandle = nullptr;
};
