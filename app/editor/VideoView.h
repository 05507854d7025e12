// A plainer canvas view that can show any scene: millimetres with the y axis up, rulers, grid,
// page with a shadow, zoom, middle-button panning and file drops, without theme, tool bars,
// pencil or marking-mode handling. 100 % is real size, as in the document view.
#pragma once

#include "ToolType.h"
#include "param/shapePath.h"
#include "ruler/ViewElements.h"

#include <QColor>
#include <QGraphicsView>
#include <QPoint>
#include <QRectF>

#include <array>

class DocScene;
class GeneralAxisRuler;

class VideoView : public QGraphicsView {
    Q_OBJECT
public:
    explicit VideoView(QWidget* parent = nullptr, bool anchorUnderMouse = false);
    ~VideoView() override;

    void setAnchorsUnderMouse(bool underMouse);
    void zoomRect(QRectF rect, int margin);
    // Stores the page only; no fit.
    void setWorkRect(QRectF rect) { m_workRect = rect; }
    QRectF workRect() const { return m_workRect; }
    void zoom(float factor);
    void scaleChanged();
    void zoomIn();
    void zoomOut();
    void zoom(QPoint viewportPos, bool in);
    // Back to 100 %, centred on the page.
    void zoomArea(int margin = 20);
    double sizeMapToScene(int pixels) const;
    DocScene* docScene() const;
    void setViewColor(EN_View_ColorType type, QColor colour);
    QColor viewColor(EN_View_ColorType type) const;
    void setViewElementVisible(EN_View_Element element, bool visible);
    void setToolType(ToolType type);
    bool closestToGrid(QPointF point, QPointF& result) const;
    void setFixedGrid(bool on);
    void setFixedGridInterval(int millimetres);
    void regenerateView();

    float zoomPercent() const { return m_zoomPercent; }
    float zoomFactor() const { return m_zoomFactor; }
    void setZoomFactor(float factor) { m_zoomFactor = factor; }
    GeneralAxisRuler* ruler() const { return m_ruler; }

signals:
    void signal_scale(float scale);
    void signal_dropFile(QString sFile, PointF2d p);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& exposed) override;

private:
    bool stepIn();
    bool stepOut();

    std::array<QColor, kViewColorCount> m_colors;
    GeneralAxisRuler* m_ruler = nullptr;
    QRectF m_workRect{-50, -50, 100, 100};
    QPoint m_lastDragPos;
    bool m_dragging = false;
    float m_zoomPercent = 100;
    float m_zoomFactor = 1;
};
