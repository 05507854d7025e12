/*
 * Turns two percentage fields and two mirror toggles into signed scale factors and passes them,
 * with the chosen anchor, to scaleSelection or addScaledCopies. The fields and toggles are read
 * when apply or applyToCopy runs, so typing alone changes no object. With the lock on, the two
 * value slots keep both percentages equal.
 */
#include "MatrixMirror.h"

#include "AnchorWidget.h"
#include "editor/DocScene.h"
#include "matrixForm.h"
#include "ui_MatrixMirror.h"
#include "widgets/CImageButton.h"
#include "widgets/QObjectBlockSignal.h"
#include "widgets/uiHelpers.h"

#include <QSpinBox>
#include <QToolButton>

MatrixMirror::MatrixMirror(QWidget* parent) : MatrixBase(parent), ui(std::make_unique<Ui::MatrixMirror>())
{
    ui->setupUi(this);
    matrix_form::showLockPictures(ui->tool_mirror_lock);
    matrix_form::makeToggle(ui->btn_mirror_hor, QStringLiteral("mirror_x_normal.bmp"),
                            QStringLiteral("mirror_x_down.bmp"));
    matrix_form::makeToggle(ui->btn_mirror_ver, QStringLiteral("mirror_y_normal.bmp"),
                            QStringLiteral("mirror_y_down.bmp"));
    matrix_form::showPicture(ui->label, QStringLiteral("plain/bitmap_p.bmp"));
    connect(ui->spin_mirror_sx, QOverload<int>::of(&QSpinBox::valueChanged), this, &MatrixMirror::slot_x_valueChanged);
    connect(ui->spin_mirror_sy, QOverload<int>::of(&QSpinBox::valueChanged), this, &MatrixMirror::slot_y_valueChanged);
}

MatrixMirror::~MatrixMirror() = default;

bool MatrixMirror::isHorMirror() const { return ui->btn_mirror_hor->getCurrentValue().toBool(); }

bool MatrixMirror::isVerMirror() const { return ui->btn_mirror_ver->getCurrentValue().toBool(); }

// A mirror is a negative factor, so size and flip share one number per axis: 150 percent with the
// horizontal toggle on gives sx = -1.5, and 100 percent a plain flip of -1.
void MatrixMirror::fetchSize(float& sx, float& sy) const
{
    sx = float(ui->spin_mirror_sx->value()) / 100.0f;
    sy = float(ui->spin_mirror_sy->value()) / 100.0f;
    if (isHorMirror())
        sx = -sx;
    if (isVerMirror())
        sy = -sy;
}

// The percentages are relative, so a new selection leaves them as typed and only switches the page
// on or off.
void MatrixMirror::present() { setEnabled(isObjValid()); }

void MatrixMirror::apply()
{
    if (!isObjValid())
        return;
    float sx = 1, sy = 1;
    fetchSize(sx, sy);
    scaleSelection(ui->anchor_mirror->getAnchorType(), sx, sy);
}

void MatrixMirror::applyToCopy()
{
    if (!isObjValid())
        return;
    float sx = 1, sy = 1;
    fetchSize(sx, sy);
    addScaledCopies(ui->anchor_mirror->getAnchorType(), sx, sy);
}

void MatrixMirror::slot_x_valueChanged(int v)
{
    // Blocking the other field keeps its setValue from firing slot_y_valueChanged, which would
    // write back to this one.
    QObjectBlockSignal block(ui->spin_mirror_sy);
    if (ui->tool_mirror_lock->isChecked())
        ui->spin_mirror_sy->setValue(v);
}

void MatrixMirror::slot_y_valueChanged(int v)
{
    QObjectBlockSignal block(ui->spin_mirror_sx);
    if (ui->tool_mirror_lock->isChecked())
        ui->spin_mirror_sx->setValue(v);
}

void MatrixMirror::retranslate()
{
    ui->retranslateUi(this);
    present();
}
