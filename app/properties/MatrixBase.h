// Base of the transform dialog's pages: the current document scene and the selection the page
// acts on, and the three operations every page implements.
#pragma once

#include "canvas/InteractiveObject.h"
#include "param/anchor.h"
#include "shape/shapeEntity.h"
#include "widgets/CWidget.h"

#include <QRectF>
#include <QSharedPointer>

class DocScene;
using DocSceneHandle = QSharedPointer<DocScene>;

class MatrixBase : public CWidget {
    Q_OBJECT
public:
    explicit MatrixBase(QWidget* parent = nullptr);

    // A null scene resets the page.
    void setCurrentDoc(DocSceneHandle doc);
    DocSceneHandle currentDoc() const { return m_doc; }
    // Stores the objects (the selected, unlocked ones) and presents the page.
    void setObjectList(const InteractiveObjectList& list);
    const InteractiveObjectList& objectList() const { return m_objs; }
    // Forgets scene and objects; the fields stay until the next present().
    void reset();
    bool isObjValid() const;

    // In place, one undo step; nothing without a scene and a selection.
    virtual void apply() {}
    // Transformed copies, added as one undo step and selected.
    virtual void applyToCopy() {}
    // Enables the page when valid and shows the selection's geometry.
    virtual void present() {}
    // Names its texts again in the language now in use.
    virtual void retranslate() {}

protected:
    // Bounding rectangle of the object list; null when empty.
    QRectF boundary() const;
    // Copies of the listed objects' shapes, in list order.
    ShapeList copyShapes() const;
    // Adds the copies to the document as one undoable action and selects them.
    void addCopies(const ShapeList& copies);
    // Scales the selection (one undo step), or copies of it, about the anchor of its boundary.
    void scaleSelection(AnchorType anchor, float sx, float sy);
    void addScaledCopies(AnchorType anchor, float sx, float sy);

    InteractiveObjectList m_objs;
    DocSceneHandle m_doc;
};
