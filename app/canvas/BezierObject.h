// The canvas object of a Bezier curve: keeps the curve as a record in document coordinates,
// shows node, control-point and segment handles while node-edited, turns handle drags into
// live changes of the shape and carries out the node-edit commands, each one undoable
// document edit.
#pragma once

#include "NodeEditableObject.h"
#include "geometry/EditablePathRecords.h"
#include "shape/bezierEntity.h"

class BezierObject : public NodeEditableObject {
    Q_OBJECT
public:
    explicit BezierObject(QGraphicsItem* parent = nullptr);
    ~BezierObject() override;

    int type() const override { return UserType + 2; }
    void customCollisionControl(int id, QPointF from, QPointF to, void* data) override;
    void colisionMouseEvent(int id, QGraphicsSceneMouseEvent* event, void* data) override;
    // Control-point modes, reverse and closed apply whatever handle is selected.
    int nodeEditMask() const override { return 3968; }
    void sdk_setShape(std::shared_ptr<ShapeEntity> shape) override;
    std::shared_ptr<ShapeEntity> sdk_shape() override { return m_entity; }
    void buildCollisions() override;
    void updateCollisionsPosition() override;

    void nodeEditAdd(void* position) override;
    void nodeEditRemove(void*) override;
    void nodeEditFusion(void*) override {}
    void nodeEditSeperate(void*) override;
    void nodeEditToArc(void*) override;
    void nodeEditToLine(void*) override;
    void nodeEditToBezier(void*) override;
    void nodeEditReverse(void*) override;
    void nodeEditClosed(void*) override;
    void nodeEditSmooth(void*) override;
    void nodeEditSymmetry(void*) override;

    static DS_Bezier prop(std::shared_ptr<BezierEntity> entity);
    DS_Bezier prop() const { return m_bezier; }
    // The record (already in document coordinates) becomes the entity's curve.
    static void setProp(std::shared_ptr<BezierEntity> entity, DS_Bezier record);
    void setPropertyApplyToDoc(DS_Bezier record);
    // A drawing tool shows its record, current node included, on its preview.
    void showDrawingRecord(const DS_Bezier& record);

    // Moves control point 1 or 2 of the current handle's segment to *position (a QPointF, or
    // null to keep it) and couples the neighbour's control point at the same node by mode.
    bool nodeEditControlPoint(int type, ControlPointEditMode mode, void* position);
    // Drags the current segment body by to - from.
    bool nodeEditLine(PointF2d from, PointF2d to);

public slots:
    void on_controlMouseLeftClicked(int id);

private:
    // The segment of the current handle and the handle's role; -1 without one.
    int currentSegment(int* type) const;
    void rebuildFromEntity();
    // The commit of setPropertyApplyToDoc; false when nothing was applied.
    bool applyToDoc(const DS_Bezier& record);

    DS_Bezier m_bezier;
    std::shared_ptr<BezierEntity> m_entity;
};

// Where the neighbour's control point goes when ctrl moves at node: mirrored (symmetric), on
// the far side at its own distance (smooth), or left (sharp).
void calcuteControlPoint(PointF2d ctrl, PointF2d node, ControlPointEditMode mode, PointF2d& other);
