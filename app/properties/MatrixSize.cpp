#include "MatrixSize.h"

#include "AnchorWidget.h"
#include "DocHandleGroupEditorBlock.h"
#include "DocScene.h"
#include "QObjectBlockSignal.h"
#include "matrixForm.h"
#include "uiHelpers.h"

#include <QToolButton>

using namespace matrix_form;

MatrixSize::MatrixSize(QWidget* parent) : MatrixBase(parent)
{
    resize(234, 184);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->addWidget(label(this, "label_19", tr("尺寸")), 0, 1, 1, 3);
    m_w = doubleSpin(this, "spin_size_width", 0.001, 99999999, 3, 0.001);
    m_h = doubleSpin(this, "spin_size_height", 0.001, 99999999, 3, 0.001);
    grid->addWidget(label(this, "label_20", QStringLiteral("X")), 1, 1);
    grid->addWidget(m_w, 1, 2);
    grid->addWidget(label(this, "label_23", QStringLiteral("mm")), 1, 3);
    auto* lockBox = new QWidget(this);
    lockBox->setObjectName(QStringLiteral("widget_4"));
    auto* lockGrid = new QGridLayout(lockBox);
    lockGrid->setObjectName(QStringLiteral("gridLayout_14"));
    lockGrid->setContentsMargins(0, 0, 0, 0);
    m_lock = lockButton(lockBox, "tool_size_lock");
    lockGrid->addWidget(m_lock, 0, 0);
    grid->addWidget(lockBox, 1, 4, 2, 1);
    grid->addWidget(label(this, "label_21", QStringLiteral("Y")), 2, 1);
    grid->addWidget(m_h, 2, 2);
    grid->addWidget(label(this, "label_22", QStringLiteral("mm")), 2, 3);

    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("widget_10"));
    auto* inner = new QGridLayout(box);
    inner->setObjectName(QStringLiteral("gridLayout_9"));
    inner->setContentsMargins(0, 0, 0, 0);
    m_anchor = new AnchorWidget(box);
    m_anchor->setObjectName(QStringLiteral("anchor_size"));
    inner->addWidget(m_anchor, 0, 0);
    inner->addWidget(picture(box, "btn_move_pic_4", QStringLiteral("plain/bitmap_p.bmp")), 0, 1);
    grid->addWidget(box, 3, 1, 1, 4);
    grid->setRowStretch(4, 1);

    connect(m_w, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &MatrixSize::slot_x_valueChanged);
    connect(m_h, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &MatrixSize::slot_y_valueChanged);
}

void MatrixSize::fetchSize(float& sx, float& sy) const
{
    const QRectF r = boundary();
    const float w = float(m_w->value()), h = float(m_h->value());
    sx = r.width() > 0 ? float(w / r.width()) : 1.0f;
    sy = r.height() > 0 ? float(h / r.height()) : 1.0f;
}

void MatrixSize::present()
{
    setEnabled(isObjValid());
    const QRectF r = boundary();
    QObjectBlockSignal blockW(m_w);
    QObjectBlockSignal blockH(m_h);
    m_w->setValue(r.width());
    m_h->setValue(r.height());
}

void MatrixSize::apply()
{
    if (!isObjValid())
        return;
    float sx = 1, sy = 1;
    fetchSize(sx, sy);
    const QPointF a = getAnchor(boundary(), m_anchor->getAnchorType());
    DocHandleGroupEditorBlock block(m_doc, m_objs);
    for (auto& o : m_objs)
        o->scale(a, sx, sy);
}

void MatrixSize::applyToCopy()
{
    if (!isObjValid())
        return;
    float sx = 1, sy = 1;
    fetchSize(sx, sy);
    const QPointF a = getAnchor(boundary(), m_anchor->getAnchorType());
    ShapeList copies = copyShapes();
    for (auto& s : copies)
        s->scale(a.x(), a.y(), sx, sy);
    addCopies(copies);
}

// The lock keeps the proportions of the selection, not those of the two fields.
void MatrixSize::slot_x_valueChanged(double w)
{
    QObjectBlockSignal block(m_h);
    const QRectF r = boundary();
    if (isObjValid() && m_lock->isChecked() && r.width() > 0)
        m_h->setValue(float(w * r.height() / r.width()));
}

void MatrixSize::slot_y_valueChanged(double h)
{
    QObjectBlockSignal block(m_w);
    const QRectF r = boundary();
    if (isObjValid() && m_lock->isChecked() && r.height() > 0)
        m_w->setValue(float(h * r.width() / r.height()));
}
