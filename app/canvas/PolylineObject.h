// The canvas object of a polyline: keeps its nodes as a record in document coordinates, shows
// a handle on every node and segment while node-edited, turns handle drags into live changes
// of the shape, and carries out node insertion and removal, separation, conversion of a
// segment to an arc or a Bezier curve, reversal and closing, each one undoable edit.
#pragma once

#include "NodeEditableObject.h"
#include "geometry/EditablePathRecords.h"
#include "shape/polylineEntity.h"

class PolylineObject : public NodeEditableObject {
    Q_OBJECT
public:
    // Node handle ids from kNodeId, segment handle ids from kSegmentId.
    static constexpr int kNodeId = 1001;
    static constexpr int kSegmentId = 100001000;

    explicit PolylineObject(QGraphicsItem* parent = nullptr);
    ~PolylineObject() override;

    int type() const override { return UserType + 4; }
    void customCollisionControl(int id, QPointF from, QPointF to, void* data) override;
    void colisionMouseEvent(int id, QGraphicsSceneMouseEvent* event, void* data) override;
    // Reverse and closed apply whatever handle is selected.
    int nodeEditMask() const override { return 3072; }
    void sdk_setShape(std::shared_ptr<ShapeEntity> shape) override;
    std::shared_ptr<ShapeEntity> sdk_shape() override { return m_entity; }
    void buildCollisions() override;
    void updateCollisionsPosition() override;

    void nodeEditAdd(void*) override;
    void nodeEditRemove(void*) override;
    void nodeEditFusion(void*) override {}
    void nodeEditSeperate(void*) override;
    void nodeEditToArc(void*) override;
    void nodeEditToBezier(void*) override;
    void nodeEditReverse(void*) override;
    void nodeEditClosed(void*) override;

    static DS_Polyline prop(std::shared_ptr<PolylineEntity> entity);
    DS_Polyline prop() const { return m_polyline; }
    static void setProp(std::shared_ptr<PolylineEntity> entity, DS_Polyline record);
    void setPropertyApplyToDoc(DS_Polyline record);
    // A drawing tool shows its record on its preview.
    void showDrawingRecord(const DS_Polyline& record);

public slots:
    void on_controlMouseLeftClicked(int id);

private:
    static bool isNodeId(int id) { return id >= kNodeId && id < kSegmentId; }
    static bool isSegmentId(int id) { return id >= kSegmentId; }
    // The current handle's id when its item still exists, else -1.
    int currentId() const;
    // Replaces the polyline by a Bezier shape in which the current segment has the degree.
    void convertSegment(int degree);
    void rebuildFromEntity();
    // The commit of setPropertyApplyToDoc; false when nothing was applied.
    bool applyToDoc(const DS_Polyline& record);

    DS_Polyline m_polyline;
    std::shared_ptr<PolylineEntity> m_entity;
};
