// The canvas object of a picture shape: the picture drawn in the shape's rectangle, its
// processing settings exchanged with the property page, and a translucent preview while the
// picture is scaled, rotated or moved by mouse. Pictures are never sheared.
#pragma once

#include "InteractiveObject.h"
#include "PictureRecords.h"
#include "shape/imageEntity.h"

#include <QImage>

class QGraphicsPixmapItem;

class PictureObject : public InteractiveObject {
    Q_OBJECT
public:
    explicit PictureObject(QGraphicsItem* parent = nullptr);
    ~PictureObject() override;

    int type() const override { return UserType + 11; }
    void sdk_setShape(std::shared_ptr<ShapeEntity> shape) override;
    std::shared_ptr<ShapeEntity> sdk_shape() override { return m_entity; }
    void buildPath() override;
    int tellBeignTransformDrawing() override;
    int tellResetTransformDrawing() override;
    int tellScale(QPointF pivot, float sx, float sy) override;
    int tellRotate(QPointF pivot, float angle) override;
    int tellTranslate(QPointF from, QPointF to) override;
    int tellShear(QPointF, float, float) override { return 2; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // The picture replaces what is beneath it within its frame, on a surface of its own.
    bool paintsOnOwnSurface() const override { return true; }

    static void setProp(std::shared_ptr<ImageEntity> entity, DS_Picture record);
    DS_Picture prop() const;
    // The record applied to the document as one undoable edit; it becomes the settings of
    // the next new picture.
    void setPropertyApplyToDoc(DS_Picture record);

    QImage getOriginalImage() const;
    QImage rotateImage(QImage& picture) const;
    void setRotate(float angle);
    void applyDotFilter();
    void clearDrawing();
    const QImage& displayImage() const { return m_display; }
    QGraphicsPixmapItem* previewItem() const { return m_preview; }

    // The settings applied last.
    static DS_Picture ds_picture;

    // The settings written into an entity; bit 3 either always set (pictures) or following
    // fixedDpi (pencil drawings).
    static void writeSettings(ImageEntity& entity, const DS_Picture& record, bool fixedDpiFromRecord);
    static DS_Picture readSettings(const ImageEntity& entity);

protected:
    void wheelEvent(QGraphicsSceneWheelEvent* event) override;

private:
    QImage m_processed;
    std::shared_ptr<ImageEntity> m_entity;
    QImage m_display;
    QGraphicsPixmapItem* m_preview = nullptr;
};

// One level down the Gaussian pyramid: half the size, softened (an RGB888 picture); a null image
// for a picture that does not read as three colour channels or without the picture module.
QImage applyDotEffect(const QImage& picture);
