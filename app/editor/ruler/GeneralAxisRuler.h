// The ruler component every canvas view uses: bars and corner box as children of the view, the
// grid, adaptive or fixed grid lines, and the rebuild on every zoom, scroll and resize.
#pragma once

#include "AxisRuler.h"

class AxisBar;
class AxisCornerBox;
class AxisGrid;

class GeneralAxisRuler : public AxisRuler {
public:
    GeneralAxisRuler(QGraphicsView* view, int thickness);
    ~GeneralAxisRuler() override;

    void updateMousePosition(const QPoint& p) override;
    bool closestToGrid(QPointF p, QPointF& result) override;
    void paintGrid(QPainter* painter, const QRectF& rect, unsigned int flags) override;
    void viewSizeChanged() override { viewScaleChanged(); }
    void viewScaleChanged() override;
    void generate() override;
    void setViewColor(EN_View_ColorType type, QColor colour) override;
    void setViewElementVisible(EN_View_Element element, bool visible) override;

    // The bars' thickness while they are shown, else 0.
    int rulerSize() const;
    void paintGridImg(QPainter* painter);
    void setFixedGrid(bool on) { m_fixedGrid = on; }
    void setFixedGridInterval(int millimetres) { m_fixedGridInterval = millimetres; }
    bool fixedGrid() const { return m_fixedGrid; }
    int fixedGridInterval() const { return m_fixedGridInterval; }
    // The selection's extent shaded on both bars (the document scene sets it).
    void setShade(const QRectF& extent);

    AxisBar* horizontalBar() const { return m_hBar; }
    AxisBar* verticalBar() const { return m_vBar; }
    AxisCornerBox* cornerBox() const { return m_corner; }
    AxisGrid* grid() const { return m_grid; }

private:
    AxisBar* m_hBar;
    AxisBar* m_vBar;
    AxisCornerBox* m_corner;
    AxisGrid* m_grid;
    bool m_fixedGrid = true;
    int m_fixedGridInterval = 10;
    int m_rulerThickness;
};
