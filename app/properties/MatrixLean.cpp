#include "MatrixLean.h"

#include "AnchorWidget.h"
#include "DocHandleGroupEditorBlock.h"
#include "DocScene.h"
#include "matrixForm.h"
#include "uiHelpers.h"

#include <cmath>

using namespace matrix_form;

MatrixLean::MatrixLean(QWidget* parent) : MatrixBase(parent)
{
    resize(223, 201);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->addWidget(label(this, "label_24", tr("倾斜")), 0, 1, 1, 2);
    m_x = doubleSpin(this, "spin_lean_x", -360, 360, 2, 0);
    m_y = doubleSpin(this, "spin_lean_y", -360, 360, 2, 0);
    grid->addWidget(label(this, "label_25", QStringLiteral("X")), 1, 1);
    grid->addWidget(m_x, 1, 2);
    grid->addWidget(label(this, "label_28", QStringLiteral("°")), 1, 3);
    grid->addWidget(label(this, "label_26", QStringLiteral("Y")), 2, 1);
    grid->addWidget(m_y, 2, 2);
    grid->addWidget(label(this, "label_27", QStringLiteral("°")), 2, 3);

    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("widget_12"));
    auto* inner = new QGridLayout(box);
    inner->setObjectName(QStringLiteral("gridLayout_11"));
    inner->setContentsMargins(0, 0, 0, 0);
    m_anchor = new AnchorWidget(box);
    m_anchor->setObjectName(QStringLiteral("anchor_lean"));
    inner->addWidget(m_anchor, 0, 0);
    inner->addWidget(picture(box, "btn_move_pic_5", QStringLiteral("plain/bitmap_p.bmp")), 0, 1);
    grid->addWidget(box, 3, 1, 1, 3);
    grid->setRowStretch(4, 1);
}

void MatrixLean::present() { setEnabled(isObjValid()); }

void MatrixLean::apply()
{
    if (!isObjValid())
        return;
    const QPointF a = getAnchor(boundary(), m_anchor->getAnchorType());
    DocHandleGroupEditorBlock block(m_doc, m_objs);
    for (auto& o : m_objs)
        o->shear(a, float(m_x->value()), float(m_y->value()));
}

void MatrixLean::applyToCopy()
{
    if (!isObjValid())
        return;
    const QPointF a = getAnchor(boundary(), m_anchor->getAnchorType());
    const float kx = std::tan(float(m_x->value()) * 0.017453292f);
    const float ky = std::tan(float(m_y->value()) * 0.017453292f);
    ShapeList copies = copyShapes();
    for (auto& s : copies)
        s->shear(a.x(), a.y(), kx, ky);
    addCopies(copies);
}
