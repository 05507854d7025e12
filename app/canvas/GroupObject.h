// The canvas object of a group shape, in particular a vector file imported into the document,
// which keeps its file link ("FileName") and dynamic-load settings ("DynLoad") in the shape's
// property bag so that the file can be loaded again later.
#pragma once

#include "DrawObject.h"
#include "qovlink/dyLoad.h"
#include "shape/groupEntity.h"

#include <string>

struct DS_Vector {
    std::wstring fileName;
    DyLoad dynLoad;
};

class GroupObject : public DrawObject {
    Q_OBJECT
public:
    explicit GroupObject(QGraphicsItem* parent = nullptr);
    ~GroupObject() override;

    int type() const override { return UserType + 22; }
    void sdk_setShape(std::shared_ptr<ShapeEntity> shape) override;
    std::shared_ptr<ShapeEntity> sdk_shape() override { return m_shape; }

    DS_Vector prop();
    // Writes the file name; with a rectangle the group's centre moves onto the rectangle's
    // centre (its size is not used).
    static void setProp(std::shared_ptr<GroupEntity> entity, DS_Vector record, QRectF* rect);
    // The record and its dynamic-load settings applied as one undoable edit.
    void setPropertyApplyToDoc(DS_Vector record, QRectF* rect);
    // Loads record.fileName again in place of the drawing, fitted by the stored settings
    // against the drawing's current extent; one undoable edit. A file that cannot be
    // imported changes nothing (the document logs it).
    void loadDynVector(DS_Vector record);

private:
    std::shared_ptr<GroupEntity> m_shape;
};
