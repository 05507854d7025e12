// What every canvas view shares, and all the scene and its tools know of the view that shows
// them: the millimetre scene with the y axis up, the ruler component with grid and snapping,
// zoom by factor and by step, fitting a rectangle, panning with the mouse, the wheel, the arrow
// keys left to the window, file drops, the cursor of the current tool and the view colours.
// The document view, the picture editor's view and the auxiliary view derive from it.
#pragma once

#include "ToolType.h"
#include "param/shapePath.h"
#include "ruler/ViewElements.h"
#include "widgets/ActionSet.h"

#include <QColor>
#include <QCursor>
#include <QGraphicsView>
#include <QPoint>
#include <QRectF>

#include <array>

class AxisPerview;
class CAction;
class DocView;
class GeneralAxisRuler;
class QToolBar;

class CanvasView : public QGraphicsView {
    Q_OBJECT
public:
    ~CanvasView() override;

    // The cursor a tool shows over a canvas.
    static QCursor toolCursor(ToolType type);

    // The document view behind this view, or null for a view of another kind.
    virtual DocView* docView() { return nullptr; }
    // The rotary modes' side preview of the document's extent; null where the view has none.
    virtual AxisPerview* axisPerview() const { return nullptr; }

    virtual void setAnchorsUnderMouse(bool underMouse);
    // Stores the page only; no fit.
    virtual void setWorkRect(QRectF rect) { m_workRect = rect; }
    QRectF workRect() const { return m_workRect; }

    // Values outside the colour table are ignored.
    void setViewColor(EN_View_ColorType type, QColor colour);
    QColor viewColor(EN_View_ColorType type) const;
    void setViewElementVisible(EN_View_Element element, bool visible);
    void setFixedGrid(bool on);
    void setFixedGridInterval(int millimetres);
    int fixedGridInterval() const;
    GeneralAxisRuler* ruler() const { return m_ruler; }
    void regenerateView();
    void scaleChanged();
    // The rulers shade the selection's extent (the document scene sets it).
    void setRulerShade(const QRectF& extent);

    void setToolType(ToolType type);
    ToolType toolType() const { return m_toolType; }
    // The drag tool arms panning with the left button.
    void SetDraging(bool on) { m_dragging = on; }
    bool isDragging() const { return m_dragging; }

    // Zoom: factor 1 is 100 %, real size: a millimetre of the scene on a millimetre of the screen.
    virtual void zoom(float factor);
    // Steps of 1.1 up to the factor 10 (a step past 11 falls back to 10) and a horizontal scale
    // of 500, down to the factor 0.02 and a horizontal scale of 0.01.
    virtual void zoomIn();
    virtual void zoomOut();
    // One step in or out keeping the scene point under viewportPos in place.
    void zoom(QPoint viewportPos, bool in);
    // Back to 100 %, centred on the page.
    virtual void zoomArea(int margin = 20);
    // Replaces the transform so that rect fits inside the rulers and margin, centred.
    virtual void zoomRect(QRectF rect, int margin);
    float zoomPercent() const { return m_zoomPercent; }
    float zoomFactor() const { return m_zoomFactor; }
    // The factor the zoom steps start from.
    void setZoomFactor(float factor) { m_zoomFactor = factor; }
    // Pixels per millimetre at 100 % on the view's screen.
    double realSizeScale() const;

    // A horizontal length of pixels in millimetres at the current zoom.
    double sizeMapToScene(int pixels) const;
    // The grid point nearest to point; false when no grid lines are visible.
    bool closestToGrid(QPointF point, QPointF& result) const;

    CAction* addToolActionWithSlot(QToolBar* bar, ActionSet set, const QObject* receiver, const char* slot,
                                   bool visible);

signals:
    void signal_scale(float scale);
    void signal_dropFile(QString sFile, PointF2d p);
    void signal_zoom(bool zoom);

protected:
    // How the mouse drives a view. A view that follows the drawing tools pans with the left
    // button under the drag tool (and always with the middle one), repaints while the pencil
    // draws, hands the Ctrl wheel to the window and returns to the pick tool on a drop. A plain
    // view pans with the middle button only and ignores the wheel while it pans.
    enum class MouseMode { FollowsTools, Plain };

    CanvasView(QWidget* parent, int rulerThickness, MouseMode mode);

    // Tells the scene shown that the zoom changed (its handles keep their size on screen).
    virtual void tellSceneScaled() {}
    // The zoom reached percent (called after signal_scale).
    virtual void showZoomPercent(float /*percent*/) {}
    // The transform that fits rect inside the rulers and margin, centred; false (and nothing
    // changed) when the view has no room for it.
    bool fitTransform(QRectF rect, int margin);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

    std::array<QColor, kViewColorCount> m_colors;
    GeneralAxisRuler* m_ruler = nullptr;
    QRectF m_workRect{-50, -50, 100, 100};
    bool m_dragging = false;
    bool m_pencilDrawing = false;
    float m_zoomPercent = 100;
    float m_zoomFactor = 1;
    ToolType m_toolType = Tool_Pick;

private:
    const MouseMode m_mouseMode;
    QPoint m_lastDragPos;
};
