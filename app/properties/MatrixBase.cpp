/*
 * Holds the scene and selection for a transform page and carries out the shared work on them.
 * In-place scaling changes the listed objects inside an editor block, while copying clones their
 * shapes, transforms the clones and adds them to the document. The scene must be set before the
 * object list, and a null scene clears both.
 */
#include "MatrixBase.h"

#include "editor/DocEditorBlock.h"
#include "editor/DocHandleGroupEditorBlock.h"
#include "editor/DocScene.h"
#include "qovlink/qovDoc.h"
#include "widgets/uiHelpers.h"

MatrixBase::MatrixBase(QWidget* parent) : CWidget(parent) {}

void MatrixBase::setCurrentDoc(DocSceneHandle doc)
{
    m_doc = std::move(doc);
    if (m_doc.isNull())
        reset();
}

void MatrixBase::setObjectList(const InteractiveObjectList& list)
{
    m_objs = list;
    present();
}

void MatrixBase::reset()
{
    m_doc.reset();
    m_objs.clear();
}

bool MatrixBase::isObjValid() const { return !m_doc.isNull() && !m_objs.empty(); }

QRectF MatrixBase::boundary() const
{
    if (m_doc.isNull() || m_objs.empty())
        return QRectF();
    return m_doc->itemsBoundray(m_objs, nullptr);
}

ShapeList MatrixBase::copyShapes() const
{
    ShapeList copies;
    for (const auto& o : m_objs) {
        const auto shape = o->sdk_shape();
        if (shape)
            copies.push_back(shape->clone(false));
    }
    return copies;
}

void MatrixBase::addCopies(const ShapeList& copies)
{
    if (m_doc.isNull() || !m_doc->m_doc || copies.empty())
        return;
    // The block spans adding and selecting; the copies are selected only when addShape() returns
    // 0.
    DocEditorBlock block(m_doc.data(), {});
    if (m_doc->m_doc->addShape(copies) == 0)
        m_doc->m_doc->selectShape(copies);
}

void MatrixBase::scaleSelection(AnchorType anchor, float sx, float sy)
{
    if (!isObjValid())
        return;
    // The anchor is taken before the first object changes, so all objects scale about the same
    // point.
    const QPointF a = getAnchor(boundary(), anchor);
    DocHandleGroupEditorBlock block(m_doc, m_objs);
    for (auto& o : m_objs)
        o->scale(a, sx, sy);
}

void MatrixBase::addScaledCopies(AnchorType anchor, float sx, float sy)
{
    if (!isObjValid())
        return;
    const QPointF a = getAnchor(boundary(), anchor);
    ShapeList copies = copyShapes();
    for (auto& s : copies)
        s->scale(a.x(), a.y(), sx, sy);
    addCopies(copies);
}
