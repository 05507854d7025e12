/*
 * Scales the selection, or adds scaled copies, to reach a typed width and height. The fields hold
 * absolute lengths, so fetchSize divides them by the current boundary to get factors, and
 * present() reloads them from that boundary. With the lock on, editing one field recomputes the
 * other.
 */
#include "MatrixSize.h"

#include "AnchorWidget.h"
#include "editor/DocScene.h"
#include "matrixForm.h"
#include "ui_MatrixSize.h"
#include "widgets/QObjectBlockSignal.h"
#include "widgets/uiHelpers.h"

MatrixSize::MatrixSize(QWidget* parent) : MatrixBase(parent), ui(std::make_unique<Ui::MatrixSize>())
{
    ui->setupUi(this);
    matrix_form::showLockPictures(ui->tool_size_lock);
    matrix_form::showPicture(ui->btn_move_pic_4, QStringLiteral("plain/bitmap_p.bmp"));
    connect(ui->spin_size_width, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &MatrixSize::slot_x_valueChanged);
    connect(ui->spin_size_height, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &MatrixSize::slot_y_valueChanged);
}

MatrixSize::~MatrixSize() = default;

// A selection 50 wide with 75 typed gives sx = 1.5. A horizontal line has no height to divide by,
// so sy stays 1 whatever is typed.
void MatrixSize::fetchSize(float& sx, float& sy) const
{
    const QRectF r = boundary();
    const float w = float(ui->spin_size_width->value()), h = float(ui->spin_size_height->value());
    sx = r.width() > 0 ? float(w / r.width()) : 1.0f;
    sy = r.height() > 0 ? float(h / r.height()) : 1.0f;
}

void MatrixSize::present()
{
    setEnabled(isObjValid());
    const QRectF r = boundary();
    // Both fields are silenced while loading; otherwise, with the lock on, setting the width would
    // rewrite the height through slot_x_valueChanged, and the reverse.
    QObjectBlockSignal blockW(ui->spin_size_width);
    QObjectBlockSignal blockH(ui->spin_size_height);
    ui->spin_size_width->setValue(r.width());
    ui->spin_size_height->setValue(r.height());
}

void MatrixSize::apply()
{
    if (!isObjValid())
        return;
    float sx = 1, sy = 1;
    fetchSize(sx, sy);
    scaleSelection(ui->anchor_size->getAnchorType(), sx, sy);
}

void MatrixSize::applyToCopy()
{
    if (!isObjValid())
        return;
    float sx = 1, sy = 1;
    fetchSize(sx, sy);
    addScaledCopies(ui->anchor_size->getAnchorType(), sx, sy);
}

// The lock keeps the proportions of the selection, not those of the two fields.
void MatrixSize::slot_x_valueChanged(double w)
{
    QObjectBlockSignal block(ui->spin_size_height);
    const QRectF r = boundary();
    // For a 40 by 20 selection a typed width of 60 gives a height of 30. A zero width cannot be
    // divided by, so the height field then keeps its value.
    if (isObjValid() && ui->tool_size_lock->isChecked() && r.width() > 0)
        ui->spin_size_height->setValue(float(w * r.height() / r.width()));
}

void MatrixSize::slot_y_valueChanged(double h)
{
    QObjectBlockSignal block(ui->spin_size_width);
    const QRectF r = boundary();
    if (isObjValid() && ui->tool_size_lock->isChecked() && r.height() > 0)
        ui->spin_size_width->setValue(float(h * r.width() / r.height()));
}

void MatrixSize::retranslate()
{
    ui->retranslateUi(this);
    present();
}
