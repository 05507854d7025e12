// The transform window's tests' world: a document scene shared as the window holds it, with one
// 40 x 20 rectangle at (10, 10) selected, and the window following it.
#pragma once

#include "editor/tests/editorTestSupport.h"
#include "properties/AnchorDialog.h"
#include "properties/AnchorWidget.h"
#include "properties/MatrixDialog.h"
#include "properties/MatrixMirror.h"
#include "properties/MatrixSize.h"
#include "themedScreens.h"
#include "widgets/CImageButton.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>

#include <cmath>

namespace transform_test {

// The shape's lower-left corner and size as a QRectF. With y pointing up, QRectF::top() of the
// result is the lower edge.
inline QRectF rangeOf(const std::shared_ptr<ShapeEntity>& s)
{
    return QRectF(s->range.x, s->range.y, s->range.width, s->range.height);
}

// Position and size are compared separately, each within tol inclusive, because transformed ranges
// carry rounding errors.
inline bool nearRect(const QRectF& a, const QRectF& b, double tol = 0.01)
{
    return std::fabs(a.x() - b.x()) <= tol && std::fabs(a.y() - b.y()) <= tol &&
           std::fabs(a.width() - b.width()) <= tol && std::fabs(a.height() - b.height()) <= tol;
}

inline QString show(const QRectF& r)
{
    return QStringLiteral("(%1, %2, %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A document scene, shared as the transform window holds it, with one 40 x 20 rectangle at
// (10, 10) selected, and the transform window following it.
struct TransformFixture {
    TransformFixture()
    {
        editor_test::connectDocumentNotices();
        // 4 pixels per millimetre.
        view.setTransform(QTransform::fromScale(4, -4));
        view.scaleChanged();
        scene = DocSceneHandle(new DocScene(doc, &view, nullptr));
        view.setScene(scene.data());
        scene->readDocumentObject({});
        doc->addShape({shape});
        // Adding the rectangle is not to count, so undoSteps() starts at 0 for the test. The
        // window is attached only afterwards, when the document is complete.
        doc->actionMgr().clearHistory();
        dialog.on_currentDoc_changed(scene);
        select(shape);
    }
    // Makes the dialog let go of the scene before the members are destroyed. They go in reverse
    // order, so the scene handle is released before the view and the document it was built on.
    ~TransformFixture() { dialog.on_currentDoc_changed(DocSceneHandle()); }

    // Replaces the whole selection by this one shape, then notifies the window directly. The id
    // must be this scene's own, since another one resets the pages.
    void select(const std::shared_ptr<ShapeEntity>& s)
    {
        scene->setItemsSelected({DocScene::findObjectByShape(scene->objList(), s)}, true);
        QCoreApplication::processEvents();
        dialog.on_docChanged(QString::fromStdString(scene->uuid()));
    }
    void page(const char* button)
    {
        dialog.setCurrentPage(dialog.findChild<CImageButton*>(QString::fromLatin1(button)));
    }
    // Gives null when the name or the class T does not match; the callers use the result
    // unchecked.
    template <typename T>
    T* field(const char* name)
    {
        return dialog.findChild<T*>(QString::fromLatin1(name));
    }
    void setAnchor(const char* anchorName, int anchor)
    {
        field<AnchorWidget>(anchorName)->setAnchorType(AnchorType(anchor));
    }
    size_t undoSteps() const { return doc->actionMgr().undoListSize(); }

    std::shared_ptr<QovDoc> doc = std::make_shared<QovDoc>();
    DocView view;
    DocSceneHandle scene;
    std::shared_ptr<ShapeEntity> shape = editor_test::rect(10, 10, 40, 20);
    MatrixDialog dialog;
};

}  // namespace transform_test
