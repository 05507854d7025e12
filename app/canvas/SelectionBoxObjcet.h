// The frame around several selected objects: its handles scale, rotate, shear and move
// every object it carries, and the release commits all of their document changes in one action
// group, so the whole drag is one undo step. The preview of the drag is one item holding all
// the carried paths, drawn once and then only moved, however many objects the box carries.
#pragma once

#include "InteractiveObject.h"

class QGraphicsPathItem;

class SelectionBoxObjcet : public InteractiveObject {
    Q_OBJECT
public:
    explicit SelectionBoxObjcet(QGraphicsItem* parent = nullptr);
    ~SelectionBoxObjcet() override;

    int type() const override { return UserType + 100; }

    void setProp(QRectF rect, std::vector<QSharedPointer<InteractiveObject>> objects);
    QRectF boxRect() const { return m_rect; }
    const std::vector<QSharedPointer<InteractiveObject>>& objects() const { return m_objects; }

    void buildPath() override;
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
    int scale(QPointF pivot, float sx, float sy) override;
    int rotate(QPointF pivot, float angle) override;
    int translate(QPointF from, QPointF to) override;
    int shear(QPointF pivot, float sh, float sv) override;
    int tellBeignTransformDrawing() override;
    int tellEndTransformDrawing() override;
    int tellResetTransformDrawing() override;

    // The one preview of every carried object that lets the box show it, or null.
    QGraphicsPathItem* previewItem() const { return m_preview; }

private:
    bool inDocScene();
    void clearPreview();
    void setPreviewTransform(const QTransform& t);

    QRectF m_rect;
    std::vector<QSharedPointer<InteractiveObject>> m_objects;
    QGraphicsPathItem* m_preview = nullptr;
};
