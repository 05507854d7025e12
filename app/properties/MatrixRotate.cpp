#include "MatrixRotate.h"

#include "AnchorWidget.h"
#include "DocHandleGroupEditorBlock.h"
#include "DocScene.h"
#include "matrixForm.h"

#include <QCheckBox>

#include <cmath>

using namespace matrix_form;

MatrixRotate::MatrixRotate(QWidget* parent) : MatrixBase(parent)
{
    resize(232, 279);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->addWidget(label(this, "label_9", tr("角度")), 0, 1, 1, 3);
    m_angle = doubleSpin(this, "spin_rotate_angle", -360, 360, 2, 30);
    grid->addWidget(m_angle, 1, 2);
    grid->addWidget(label(this, "label_12", QStringLiteral("°")), 1, 3);
    grid->addWidget(label(this, "label_6", tr("中心")), 2, 1, 1, 2);
    m_cx = doubleSpin(this, "spin_rotate_cx", -99999999, 99999999, 2, 0);
    m_cy = doubleSpin(this, "spin_rotate_cy", -99999999, 99999999, 2, 0);
    grid->addWidget(label(this, "label_7", QStringLiteral("X")), 3, 1);
    grid->addWidget(m_cx, 3, 2);
    grid->addWidget(label(this, "label_10", QStringLiteral("mm")), 3, 3);
    grid->addWidget(label(this, "label_8", QStringLiteral("Y")), 4, 1);
    grid->addWidget(m_cy, 4, 2);
    grid->addWidget(label(this, "label_11", QStringLiteral("mm")), 4, 3);
    m_relative = new QCheckBox(tr("相对中心"), this);
    m_relative->setObjectName(QStringLiteral("check_rotate_relative"));
    grid->addWidget(m_relative, 5, 1, 1, 3);

    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("widget_5"));
    auto* outer = new QGridLayout(box);
    outer->setObjectName(QStringLiteral("gridLayout_3"));
    auto* inner = new QGridLayout();
    inner->setObjectName(QStringLiteral("gridLayout_2"));
    outer->addLayout(inner, 0, 0);
    m_anchor = new AnchorWidget(box);
    m_anchor->setObjectName(QStringLiteral("anchor_rotate"));
    inner->addWidget(m_anchor, 0, 0);
    inner->setColumnStretch(0, 1);
    inner->addWidget(picture(box, "btn_move_pic_2", QStringLiteral("plain/bitmap_a.bmp")), 0, 1);
    grid->addWidget(box, 6, 0, 1, 5);
    grid->setRowStretch(7, 1);

    connect(m_anchor, &AnchorWidget::signal_anchor_changed, this, &MatrixRotate::slot_anchorChanged);
    connect(m_relative, &QCheckBox::stateChanged, this, &MatrixRotate::slot_relative_stateChanged);
    present();
}

void MatrixRotate::fetchCenter(float& cx, float& cy) const
{
    QPointF p(m_cx->value(), m_cy->value());
    if (m_relative->isChecked() && isObjValid())
        p += getAnchor(boundary(), m_anchor->getAnchorType());
    cx = float(p.x());
    cy = float(p.y());
}

void MatrixRotate::present()
{
    setEnabled(isObjValid());
    if (!isObjValid() || m_relative->isChecked())
        return;
    const QPointF a = getAnchor(boundary(), m_anchor->getAnchorType());
    m_cx->setValue(a.x());
    m_cy->setValue(a.y());
}

// Apply turns by the entered angle, as Apply to copy does: a second Apply turns again.
void MatrixRotate::apply()
{
    if (!isObjValid())
        return;
    float cx = 0, cy = 0;
    fetchCenter(cx, cy);
    const float angle = float(m_angle->value());
    DocHandleGroupEditorBlock block(m_doc, m_objs);
    for (auto& o : m_objs)
        o->rotate(QPointF(cx, cy), angle);
}

void MatrixRotate::applyToCopy()
{
    if (!isObjValid())
        return;
    float cx = 0, cy = 0;
    fetchCenter(cx, cy);
    const float theta = float(m_angle->value()) * 0.017453292f;
    const float s = std::sin(theta), c = std::cos(theta);
    ShapeList copies = copyShapes();
    for (auto& shape : copies)
        shape->rotate(cx, cy, s, c);
    addCopies(copies);
}

void MatrixRotate::slot_anchorChanged(AnchorType) { present(); }

void MatrixRotate::slot_relative_stateChanged(int state)
{
    if (state != Qt::Unchecked) {
        m_cx->setValue(0);
        m_cy->setValue(0);
    }
    present();
}
