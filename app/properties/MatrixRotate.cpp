/*
 * Turns the selection, or copies of it, by the typed angle about one common centre. fetchCenter
 * takes that centre from the fields, adding the anchor point in relative mode. In absolute mode
 * present() fills the fields with the anchor position, and it runs again when the anchor or the
 * mode changes.
 */
#include "MatrixRotate.h"

#include "AnchorWidget.h"
#include "editor/DocHandleGroupEditorBlock.h"
#include "editor/DocScene.h"
#include "matrixForm.h"
#include "ui_MatrixRotate.h"

#include <cmath>

MatrixRotate::MatrixRotate(QWidget* parent) : MatrixBase(parent), ui(std::make_unique<Ui::MatrixRotate>())
{
    ui->setupUi(this);
    matrix_form::showPicture(ui->btn_move_pic_2, QStringLiteral("plain/bitmap_a.bmp"));
    connect(ui->anchor_rotate, &AnchorWidget::signal_anchor_changed, this, &MatrixRotate::slot_anchorChanged);
    connect(ui->check_rotate_relative, &QCheckBox::stateChanged, this, &MatrixRotate::slot_relative_stateChanged);
    present();
}

MatrixRotate::~MatrixRotate() = default;

// With an anchor at (10, 20) and (5, 0) in the fields, relative mode gives (15, 20) and absolute
// mode (5, 0).
void MatrixRotate::fetchCenter(float& cx, float& cy) const
{
    QPointF p(ui->spin_rotate_cx->value(), ui->spin_rotate_cy->value());
    if (ui->check_rotate_relative->isChecked() && isObjValid())
        p += getAnchor(boundary(), ui->anchor_rotate->getAnchorType());
    cx = float(p.x());
    cy = float(p.y());
}

void MatrixRotate::present()
{
    setEnabled(isObjValid());
    if (!isObjValid() || ui->check_rotate_relative->isChecked())
        return;
    const QPointF a = getAnchor(boundary(), ui->anchor_rotate->getAnchorType());
    ui->spin_rotate_cx->setValue(a.x());
    ui->spin_rotate_cy->setValue(a.y());
}

// Apply turns by the entered angle, as Apply to copy does: a second Apply turns again.
void MatrixRotate::apply()
{
    if (!isObjValid())
        return;
    float cx = 0, cy = 0;
    // Read once before the loop: in relative mode the centre comes from the boundary, which
    // turning the objects can change.
    fetchCenter(cx, cy);
    const float angle = float(ui->spin_rotate_angle->value());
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
    // This rotate takes a sine and cosine, so the degrees become radians first: 90 gives about
    // 1.5708, with s near 1 and c near 0.
    const float theta = float(ui->spin_rotate_angle->value()) * 0.017453292f;
    const float s = std::sin(theta), c = std::cos(theta);
    ShapeList copies = copyShapes();
    for (auto& shape : copies)
        shape->rotate(cx, cy, s, c);
    addCopies(copies);
}

void MatrixRotate::slot_anchorChanged(AnchorType) { present(); }

void MatrixRotate::slot_relative_stateChanged(int state)
{
    // An absolute centre left in the fields would be added to the anchor, so they start from zero.
    if (state != Qt::Unchecked) {
        ui->spin_rotate_cx->setValue(0);
        ui->spin_rotate_cy->setValue(0);
    }
    present();
}

void MatrixRotate::retranslate()
{
    ui->retranslateUi(this);
    present();
}
