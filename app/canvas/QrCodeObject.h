// The canvas object of a two-dimensional code shape.
#pragma once

#include "CodeRecords.h"
#include "ReadableObject.h"
#include "shape/qrcodeEntity.h"

class QrCodeObject : public ReadableObject {
    Q_OBJECT
public:
    explicit QrCodeObject(QGraphicsItem* parent = nullptr);
    ~QrCodeObject() override;

    int type() const override { return UserType + 9; }
    void sdk_setShape(std::shared_ptr<ShapeEntity> shape) override;
    std::shared_ptr<ShapeEntity> sdk_shape() override { return m_shape; }

    DS_QrCode prop();
    // Writes the record into entity, telling it about every value that differs; with an
    // anchor the rebuilt code's reference point is moved onto it.
    static void setProp(std::shared_ptr<QRcodeEntity> entity, DS_QrCode record, PointF2d* anchor);
    // 0 when a code can be made from the record (and text, when given, in place of its
    // text), otherwise the shape library's error code. The document is not touched.
    static int checkProp(DS_QrCode record, const wchar_t* text);
    // The record applied to the document as one undoable edit; the object's data sources
    // go with it when the record takes its text from them.
    void setPropertyApplyToDoc(DS_QrCode record, PointF2d* anchor);

    void changeText(QString text) override;
    QString getText() override;

private:
    std::shared_ptr<QRcodeEntity> m_shape;
};
