// The view of a document scene: millimetres with the y axis pointing up, the pixel size at
// the current zoom, snapping to the fixed grid, the tool's cursor and dropped files.
#pragma once

#include "ToolType.h"
#include "param/shapePath.h"

#include <QGraphicsView>

class DocView : public QGraphicsView {
    Q_OBJECT
public:
    explicit DocView(QWidget* parent = nullptr, bool anchorUnderMouse = false);

    void setToolType(ToolType type);
    ToolType toolType() const { return m_toolType; }
    // A horizontal length of pixels in millimetres at the current zoom.
    double sizeMapToScene(int pixels) const;
    // The grid point nearest to point; false when there is no grid to snap to.
    bool closestToGrid(QPointF point, QPointF& result) const;
    void setFixedGridInterval(int millimetres) { m_fixedGridInterval = millimetres; }
    int fixedGridInterval() const { return m_fixedGridInterval; }
    // Pixels per millimetre.
    void zoom(float factor);

signals:
    void signal_dropFile(QString sFile, PointF2d p);

private:
    ToolType m_toolType = Tool_Pick;
    int m_fixedGridInterval = 10;
};
