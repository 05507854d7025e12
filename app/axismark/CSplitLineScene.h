// The preview scene of rotary split marking: the copied document with the cut lines over it.
// The operator moves a line by dragging it, deletes it with the right button and adds one with
// a double click; the job takes the lines' positions as they are when it starts.
#pragma once

#include "editor/DocScene.h"

#include <QGraphicsLineItem>
#include <QPen>

#include <vector>

class CSplitLineScene : public DocScene {
    Q_OBJECT
public:
    CSplitLineScene(std::shared_ptr<QovDoc> doc, DocView* view, QObject* parent = nullptr);
    ~CSplitLineScene() override;

    void setCutLine(const std::vector<float>& lines) { m_cutLines = lines; }
    // Rebuilds the line items from the positions, across the view's scene rectangle.
    void initialize();
    // The positions of the line items as they are now (moved, added, deleted).
    std::vector<float> getCutLine();
    // The first line within 0.2 mm of the point along the main direction, or null.
    QGraphicsLineItem* getCurrLine(QPointF point) const;
    // Removes and deletes every line item; the positions stay.
    void clearLines();

    int m_dir = 0;

    const std::vector<QGraphicsLineItem*>& lines() const { return m_lines; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    static QPen linePen();
    QGraphicsLineItem* addCutLine(float position);
    void setViewCursor(const QCursor& cursor);

    std::vector<QGraphicsLineItem*> m_lines;
    std::vector<float> m_cutLines;
    bool m_bDragging = false;
    QGraphicsLineItem* m_curLine = nullptr;
};
