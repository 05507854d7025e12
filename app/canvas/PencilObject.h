// The object the pencil tool keeps for a freehand drawing in progress: an image entity that
// receives the tool's picture settings. It is never put into a scene; a finished drawing
// becomes a picture shape.
#pragma once

#include "InteractiveObject.h"
#include "PictureRecords.h"
#include "shape/imageEntity.h"

#include <QImage>

class PencilObject : public InteractiveObject {
    Q_OBJECT
public:
    explicit PencilObject(QGraphicsItem* parent = nullptr);
    ~PencilObject() override;

    int type() const override { return UserType + 11; }
    void sdk_setShape(std::shared_ptr<ShapeEntity> shape) override;
    std::shared_ptr<ShapeEntity> sdk_shape() override { return m_entity; }
    void buildPath() override;
    int tellBeignTransformDrawing() override { return 1; }
    int tellResetTransformDrawing() override;
    int tellScale(QPointF, float, float) override { return 1; }
    int tellRotate(QPointF, float) override { return 1; }
    int tellTranslate(QPointF, QPointF) override { return 1; }
    int tellShear(QPointF, float, float) override { return 2; }
    // Draws nothing: the view draws the strokes of a drawing in progress.
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

    // As a picture's settings, except that flag bit 3 follows fixedDpi.
    static void setProp(std::shared_ptr<ImageEntity> entity, DS_Pencil record);
    // fixedDpi holds the index of the horizontal resolution: 2 for 600, 1 for 400, else 0.
    DS_Picture prop() const;
    void setPropertyApplyToDoc(DS_Pencil record);
    QImage getOriginalImage() const;
    void clearDrawing();

    static DS_Pencil ds_pencil;

private:
    std::shared_ptr<ImageEntity> m_entity;
    QGraphicsItem* m_preview = nullptr;
};
