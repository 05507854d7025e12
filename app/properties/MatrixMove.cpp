/*
 * Moves the selection, or adds a moved copy, so that its centre lands on the point fetchTranslate
 * works out. In absolute mode the fields hold the anchor point's position, which present()
 * refills; in relative mode they hold an offset and present() leaves them alone.
 */
#include "MatrixMove.h"

#include "AnchorWidget.h"
#include "editor/DocHandleGroupEditorBlock.h"
#include "editor/DocScene.h"
#include "matrixForm.h"
#include "ui_MatrixMove.h"
#include "widgets/uiHelpers.h"

MatrixMove::MatrixMove(QWidget* parent) : MatrixBase(parent), ui(std::make_unique<Ui::MatrixMove>())
{
    ui->setupUi(this);
    matrix_form::showPicture(ui->btn_move_pic_7, QStringLiteral("plain/bitmap_p.bmp"));
    present();
    connect(ui->check_move_relative, &QCheckBox::stateChanged, this, &MatrixMove::slot_relative_stateChanged);
}

MatrixMove::~MatrixMove() = default;

// Relative mode ignores the anchor: a centre of (10, 20) and a typed (5, 0) give (15, 20).
// Otherwise getCenterByAnchor converts the typed anchor position to a centre.
void MatrixMove::fetchTranslate(float& x, float& y) const
{
    const QRectF r = boundary();
    const QPointF typed(ui->spin_move_x->value(), ui->spin_move_y->value());
    const QPointF t = ui->check_move_relative->isChecked()
                          ? r.center() + typed
                          : getCenterByAnchor(r, ui->anchor_move->getAnchorType(), typed);
    x = float(t.x());
    y = float(t.y());
}

void MatrixMove::present()
{
    setEnabled(isObjValid());
    if (!isObjValid() || ui->check_move_relative->isChecked())
        return;
    const QPointF a = getAnchor(boundary(), ui->anchor_move->getAnchorType());
    ui->spin_move_x->setValue(a.x());
    ui->spin_move_y->setValue(a.y());
}

void MatrixMove::apply()
{
    if (!isObjValid())
        return;
    float x = 0, y = 0;
    fetchTranslate(x, y);
    // Both points are fixed before the loop, so each object gets the same shift.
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
    // An absolute position left in the fields would count as an offset, so they start from zero.
    // On unchecking, present() puts the anchor position back.
    if (state != Qt::Unchecked) {
        ui->spin_move_x->setValue(0);
        ui->spin_move_y->setValue(0);
    }
    present();
}

void MatrixMove::retranslate()
{
    ui->retranslateUi(this);
    present();
}
