// The canvas object of a text shape.
#pragma once

#include "ReadableObject.h"
#include "TextRecords.h"
#include "shape/textEntity.h"

class TextObject : public ReadableObject {
    Q_OBJECT
public:
    explicit TextObject(QGraphicsItem* parent = nullptr);
    ~TextObject() override;

    int type() const override { return UserType + 7; }
    void sdk_setShape(std::shared_ptr<ShapeEntity> shape) override;
    std::shared_ptr<ShapeEntity> sdk_shape() override { return m_shape; }

    DS_Text prop();
    // Writes the record into entity; with an anchor the rebuilt text's reference point is
    // moved onto it (document millimetres).
    static void setProp(std::shared_ptr<TextEntity> entity, DS_Text record, PointF2d* anchor);
    // The record, with its data sources, applied to the document as one undoable edit.
    void setPropertyApplyToDoc(DS_Text record, PointF2d* anchor);
    // The same, with a last step on the edited copy (switching its fill off, keeping its
    // centre) that belongs to the same undoable edit.
    void setPropertyApplyToDoc(DS_Text record, PointF2d* anchor, const std::function<void(TextEntity&)>& finish);

    void changeText(QString text) override;
    QString getText() override;

private:
    std::shared_ptr<TextEntity> m_shape;
};
