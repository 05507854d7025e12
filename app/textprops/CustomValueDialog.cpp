#include "CustomValueDialog.h"

#include "ui_CustomValueDialog.h"

#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// The field is at least as wide as its text needs: the key is read-only and cannot scroll into
// view ("00:00==>01:00" of the time's period names is wider than the form's field).
void keepTextWhole(QLineEdit* field)
{
    field->ensurePolished();  // the theme's font and padding
    QStyleOptionFrame option;
    option.initFrom(field);
    QStyle* style = field->style();
    option.lineWidth = field->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
    const QRect contents =
        style->subElementRect(QStyle::SE_LineEditContents, &option, field).marginsRemoved(field->textMargins());
    // Beside the contents: the frame and padding; inside them the field keeps two pixels on
    // either side of its text.
    const int around = field->width() - contents.width() + 4;
    const int least = field->fontMetrics().horizontalAdvance(field->text()) + around;
    if (field->minimumWidth() < least)
        field->setMinimumWidth(least);
}

}  // namespace

CustomValueDialog::CustomValueDialog(QWidget* parent)
    : CDialog(parent, CDialog::defaultWindowFlags(), QString()), ui(std::make_unique<Ui::CustomValueDialog>())
{
    // The two buttons reach their slots by name. The form has no title: the caller sets it.
    ui->setupUi(this);
    setupStyleSheet();
}

CustomValueDialog::~CustomValueDialog() = default;

void CustomValueDialog::notifyLanguage()
{
    // The form has no title of its own, so the caller's stays.
    ui->retranslateUi(this);
}

void CustomValueDialog::setInputMask(int which, const QString& mask)
{
    if (which & 1)
        ui->edit_src->setInputMask(mask);
    if (which & 2)
        ui->edit_des->setInputMask(mask);
}

void CustomValueDialog::setInputReadonly(int which, bool readOnly)
{
    if (which & 1)
        ui->edit_src->setReadOnly(readOnly);
    if (which & 2)
        ui->edit_des->setReadOnly(readOnly);
}

void CustomValueDialog::setParam(const QString& source, const QString& destination)
{
    ui->edit_src->setText(source);
    ui->edit_des->setText(destination);
    for (QLineEdit* field : {ui->edit_src, ui->edit_des})
        keepTextWhole(field);
}

QString CustomValueDialog::getSource() const
{
    return ui->edit_src->text();
}

QString CustomValueDialog::getDestination() const
{
    return ui->edit_des->text();
}

void CustomValueDialog::on_btn_ok_clicked()
{
    accept();
}

void CustomValueDialog::on_btn_cancel_clicked()
{
    reject();
}
