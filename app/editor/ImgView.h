// The picture editor's canvas view: the millimetre scene with the y axis up, the ruler
// component (its bars hidden, the grid's checker pattern behind the scene), zoom steps with
// their limits, panning and file drops; no page, zoom bar or pencil bar.
#pragma once

#include "ToolType.h"
#include "param/shapePath.h"
#include "ruler/ViewElements.h"
#include "widgets/ActionSet.h"

#include <QColor>
#include <QGraphicsView>
#include <QPoint>
#include <QRectF>

#include <array>

class CAction;
class DocScene;
class GeneralAxisRuler;
class QToolBar;

class ImgView : public QGraphicsView {
    Q_OBJECT
public:
    explicit ImgView(QWidget* parent = nullptr, bool anchorUnderMouse = false);
    ~ImgView() override;

    void setAnchorsUnderMouse(bool underMouse);
    void setWorkRect(QRectF rect) { m_workRect = rect; }
    QRectF workRect() const { return m_workRect; }
    DocScene* docScene() const;

    // Factor 1 is the view's scale at construction (100 %).
    void zoom(float factor);
    // Steps of 1.1 up to the factor 10 and a horizontal scale of 500, down to the factor 0.02
    // and a horizontal scale of 0.01.
    void zoomIn();
    void zoomOut();
    void zoom(QPoint viewportPos, bool in);
    void zoomArea(int);
    void zoomRect(QRectF rect, int margin);
    float zoomPercent() const { return m_zoomPercent; }
    float zoomFactor() const { return m_zoomFactor; }

    void scaleChanged();
    void regenerateView();
    double sizeMapToScene(int pixels) const;
    void setToolType(ToolType type);
    ToolType toolType() const { return m_toolType; }
    bool closestToGrid(QPointF point, QPointF& result) const;
    void setViewElementVisible(EN_View_Element element, bool visible);
    void setFixedGridInterval(int millimetres);
    void setFixedGrid(bool on);
    void SetDraging(bool on) { m_dragging = on; }
    GeneralAxisRuler* ruler() const { return m_ruler; }

    CAction* addToolActionWithSlot(QToolBar* bar, ActionSet set, const QObject* receiver, const char* slot,
                                   bool visible);

signals:
    void signal_scale(float scale);
    void signal_zoom(bool zoom);
    void signal_dropFile(QString sFile, PointF2d p);

public slots:
    void slot_drawTool();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void drawBackground(QPainter* painter, const QRectF& exposed) override;

private:
    std::array<QColor, kViewColorCount> m_colors;
    GeneralAxisRuler* m_ruler = nullptr;
    QRectF m_workRect{-50, -50, 100, 100};
    QPoint m_lastDragPos;
    ToolType m_toolType = Tool_Pick;
    bool m_dragging = false;
    bool m_pencilDrawing = false;
    float m_zoomPercent = 100;
    float m_zoomFactor = 1;
};
