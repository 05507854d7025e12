// The base of the canvas objects whose shape carries a text (texts, barcodes, codes): the text
// operations and the object's copy of the shape's data sources, which the property pages
// replace before they apply and which is committed with the shape.
#pragma once

#include "DrawObject.h"
#include "doc/datafeedEntityList.h"
#include "param/dataRecordParam.h"
#include "param/shapePath.h"

#include <functional>

class ReadableEntity;

class ReadableObject : public DrawObject {
public:
    explicit ReadableObject(QGraphicsItem* parent = nullptr);
    ~ReadableObject() override;

    virtual void changeText(QString text) = 0;
    virtual QString getText() = 0;

    DatafeedEntityList& datafeeds() { return m_datafeeds; }
    void setDatafeeds(const DatafeedEntityList& list) { m_datafeeds = list; }

    // The in-place text editor ("Modify text"): gets the current text, answers true with the
    // new text when the operator accepted it. The text pages install it; without one a double
    // click edits nothing.
    using TextEditHook = std::function<bool(const QString& current, QString& edited)>;
    static void setTextEditHook(TextEditHook hook);

protected:
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    // The object's data sources from its document, after it received the document's entity.
    void refreshDatafeeds(const std::shared_ptr<ShapeEntity>& entity);
    // The entity's reference point moved onto anchor after a rebuild; a failed rebuild
    // leaves the entity where it is.
    static void moveOntoAnchor(ShapeEntity& entity, const PointF2d* anchor);
    // The record-keeping settings handed to the entity only when they differ, so that an
    // unchanged apply leaves the entity untouched.
    static void storeDataRecord(ShapeEntity& entity, const DataRecordParam& record);
    // Commits an edited copy of the shape to its document as one undoable step, with the given
    // data sources; false, and nothing changed, without a document or the editing right.
    bool commitEditedCopy(const std::function<void(const std::shared_ptr<ShapeEntity>&)>& edit,
                          const DatafeedEntityList& sources);

    DatafeedEntityList m_datafeeds;
};
