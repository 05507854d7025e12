/*
 * Slants the selection, or copies of it, about a chosen anchor of its boundary by the two angles
 * in the spin boxes. In place, the objects receive the angles as entered; for copies, the cloned
 * shapes receive their tangents.
 */
#include "MatrixLean.h"

#include "AnchorWidget.h"
#include "editor/DocHandleGroupEditorBlock.h"
#include "editor/DocScene.h"
#include "matrixForm.h"
#include "ui_MatrixLean.h"
#include "widgets/uiHelpers.h"

#include <cmath>

MatrixLean::MatrixLean(QWidget* parent) : MatrixBase(parent), ui(std::make_unique<Ui::MatrixLean>())
{
    ui->setupUi(this);
    matrix_form::showPicture(ui->btn_move_pic_5, QStringLiteral("plain/bitmap_p.bmp"));
}

MatrixLean::~MatrixLean() = default;

void MatrixLean::present() { setEnabled(isObjValid()); }

void MatrixLean::apply()
{
    if (!isObjValid())
        return;
    // Fixed before the loop, since shearing an object changes the boundary.
    const QPointF a = getAnchor(boundary(), ui->anchor_lean->getAnchorType());
    DocHandleGroupEditorBlock block(m_doc, m_objs);
    for (auto& o : m_objs)
        o->shear(a, float(ui->spin_lean_x->value()), float(ui->spin_lean_y->value()));
}

void MatrixLean::applyToCopy()
{
    if (!isObjValid())
        return;
    const QPointF a = getAnchor(boundary(), ui->anchor_lean->getAnchorType());
    // The factor is pi / 180, as std::tan expects radians: 45 becomes about 0.785 and gives a
    // slope of about 1, and 0 gives no slant.
    const float kx = std::tan(float(ui->spin_lean_x->value()) * 0.017453292f);
    const float ky = std::tan(float(ui->spin_lean_y->value()) * 0.017453292f);
    ShapeList copies = copyShapes();
    for (auto& s : copies)
        s->shear(a.x(), a.y(), kx, ky);
    addCopies(copies);
}

void MatrixLean::retranslate()
{
    ui->retranslateUi(this);
    present();
}
