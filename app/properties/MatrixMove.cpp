#include "MatrixMove.h"

#include "AnchorWidget.h"
#include "DocHandleGroupEditorBlock.h"
#include "DocScene.h"
#include "matrixForm.h"
#include "uiHelpers.h"

#include <QCheckBox>

using namespace matrix_form;

MatrixMove::MatrixMove(QWidget* parent) : MatrixBase(parent)
{
    resize(242, 211);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout_2"));
    grid->addWidget(label(this, "label_29", tr("位置")), 0, 1, 1, 2);
    m_x = doubleSpin(this, "spin_move_x", -99999999, 99999999, 2, 0);
    m_y = doubleSpin(this, "spin_move_y", -99999999, 99999999, 2, 0);
    grid->addWidget(label(this, "label_30", QStringLiteral("X")), 1, 1);
    grid->addWidget(m_x, 1, 2);
    grid->addWidget(label(this, "label_33", QStringLiteral("mm")), 1, 3);
    grid->addWidget(label(this, "label_31", QStringLiteral("Y")), 2, 1);
    grid->addWidget(m_y, 2, 2);
    grid->addWidget(label(this, "label_32", QStringLiteral("mm")), 2, 3);

    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("widget_6"));
    auto* boxGrid = new QGridLayout(box);
    boxGrid->setObjectName(QStringLiteral("gridLayout"));
    m_relative = new QCheckBox(tr("相对移动"), box);
    m_relative->setObjectName(QStringLiteral("check_move_relative"));
    boxGrid->addWidget(m_relative, 0, 0, 1, 2);
    m_anchor = new AnchorWidget(box);
    m_anchor->setObjectName(QStringLiteral("anchor_move"));
    boxGrid->addWidget(m_anchor, 1, 0);
    boxGrid->addWidget(picture(box, "btn_move_pic_7", QStringLiteral("plain/bitmap_p.bmp")), 1, 1);
    grid->addWidget(box, 3, 0, 1, 5);
    grid->setRowStretch(4, 1);

    present();
    connect(m_relative, &QCheckBox::stateChanged, this, &MatrixMove::slot_relative_stateChanged);
}

void MatrixMove::fetchTranslate(float& x, float& y) const
{
    const QRectF r = boundary();
    const QPointF typed(m_x->value(), m_y->value());
    const QPointF t = m_relative->isChecked() ? r.center() + typed
                                              : getCenterByAnchor(r, m_anchor->getAnchorType(), typed);
    x = float(t.x());
    y = float(t.y());
}

void MatrixMove::present()
{
    setEnabled(isObjValid());
    if (!isObjValid() || m_relative->isChecked())
        return;
    const QPointF a = getAnchor(boundary(), m_anchor->getAnchorType());
    m_x->setValue(a.x());
    m_y->setValue(a.y());
}

void MatrixMove::apply()
{
    if (!isObjValid())
        return;
    float x = 0, y = 0;
    fetchTranslate(x, y);
    const QPointF from = boundary().center();
    const QPointF to(x, y);
    DocHandleGroupEditorBlock block(m_doc, m_objs);
    for (auto& o : m_objs)
        o->translate(from, to);
}

void MatrixMove::applyToCopy()
{
    if (!isObjValid())
        return;
    float x = 0, y = 0;
    fetchTranslate(x, y);
    // The copy goes where Apply would put the selection.
    const QPointF shift = QPointF(x, y) - boundary().center();
    ShapeList copies = copyShapes();
    for (auto& s : copies)
        s->translate(shift.x(), shift.y());
    addCopies(copies);
}

void MatrixMove::slot_relative_stateChanged(int state)
{
    if (state != Qt::Unchecked) {
        m_x->setValue(0);
        m_y->setValue(0);
    }
    present();
}
