/*
 * Shows the settings of a line-by-line file source and writes them back. present() copies the
 * entity's record into the fields and fetch() goes the other way, so an edit, a type click or a
 * chosen path stays in the widgets until fetch() runs. The two type buttons also decide which
 * extra fields are visible and which files the dialog offers. The entity has to exist before the
 * first present(), which reads it without a null check.
 */
#include "VariantFileWidget.h"

#include "ui_VariantFileWidget.h"
#include "widgets/CNumberDoubleEdit.h"
#include "widgets/FileDialogProxy.h"
#include "widgets/QObjectBlockSignal.h"

#include "qovlink/qovDirMgr.h"

namespace {

// Zero and negative values become 0, because converting a double of -1 or less to an unsigned type
// is undefined. A fraction is cut off: 7.9 gives 7, and -3 gives 0.
template <class T>
T toCount(const CNumberDoubleEdit* edit)
{
    const double v = edit->value();
    return v <= 0 ? T(0) : T(v);
}

}  // namespace

VariantFileWidget::VariantFileWidget(QWidget* parent)
    : VariantEntityPage(parent), ui(std::make_unique<Ui::VariantFileWidget>())
{
    // Both file kinds share on_type_changed, which no widget name matches: the form makes no
    // by-name connections and the slots are connected here.
    ui->setupUi(this);
    // 99999999 is far below 2^53, so a whole number within these ranges is exact as a double and
    // survives the casts to and from uint64_t.
    ui->edit_currentIndex->setRange(0, 99999999, 0);
    ui->edit_increment->setRange(1, 99999999, 0);
    ui->edit_markCount->setRange(1, 99999999, 0);
    ui->edit_markIndex->setRange(0, 99999999, 0);
    ui->edit_columnIndex->setRange(0, 99999999, 0);

    m_entity = std::make_shared<FileDataEntity>();
    connect(ui->radio_txt, &QAbstractButton::clicked, this, &VariantFileWidget::on_type_changed);
    connect(ui->radio_excel, &QAbstractButton::clicked, this, &VariantFileWidget::on_type_changed);
    connect(ui->btn_filePath, &QAbstractButton::clicked, this, &VariantFileWidget::on_btn_filePath_clicked);
    present();
}

VariantFileWidget::~VariantFileWidget() = default;

void VariantFileWidget::notifyLanguage()
{
    ui->retranslateUi(this);
}

void VariantFileWidget::setFileTypeUi(DataFileType type)
{
    // Both guards last until the function returns. The slot that clears the path listens to
    // clicked(), which setChecked() does not emit, so presenting a record does not wipe its path.
    QObjectBlockSignal blockTxt(ui->radio_txt);
    QObjectBlockSignal blockExcel(ui->radio_excel);
    // A CSV element (2) shows neither button, which exclusivity would not allow.
    ui->radio_txt->setAutoExclusive(false);
    ui->radio_excel->setAutoExclusive(false);
    ui->radio_txt->setChecked(type == FileDataParam::kText);
    ui->radio_excel->setChecked(type == FileDataParam::kSpreadsheet);
    // Exclusivity has to come back on, or later clicks could leave both buttons checked.
    ui->radio_txt->setAutoExclusive(true);
    ui->radio_excel->setAutoExclusive(true);
    const bool spreadsheet = type == FileDataParam::kSpreadsheet;
    ui->label_column->setVisible(spreadsheet);
    ui->edit_columnIndex->setVisible(spreadsheet);
    ui->check_readAll->setVisible(type == FileDataParam::kText);
}

DataFileType VariantFileWidget::getFileTypeUi() const
{
    return ui->radio_excel->isChecked() ? FileDataParam::kSpreadsheet : FileDataParam::kText;
}

void VariantFileWidget::present()
{
    // static_cast makes no run-time check: the entity's parameter must really be a FileDataParam.
    const FileDataParam param = static_cast<const FileDataParam&>(m_entity->getParam());
    setFileTypeUi(DataFileType(param.fileType));
    ui->edit_filePath->setText(QString::fromStdString(param.filePath));
    ui->edit_currentIndex->setValue(double(param.currentLine));
    ui->edit_increment->setValue(double(param.lineIncreasement));
    ui->edit_markCount->setValue(double(param.repeatCount));
    ui->edit_markIndex->setValue(double(param.currentRepeatCount));
    ui->edit_columnIndex->setValue(double(param.columnNo));
    ui->check_loop->setChecked(param.loopMarking);
}

void VariantFileWidget::fetch()
{
    FileDataParam param = static_cast<const FileDataParam&>(m_entity->getParam());
    param.fileType = getFileTypeUi();
    param.filePath = ui->edit_filePath->text().toStdString();
    param.currentLine = toCount<uint64_t>(ui->edit_currentIndex);
    param.lineIncreasement = toCount<uint64_t>(ui->edit_increment);
    param.repeatCount = toCount<uint64_t>(ui->edit_markCount);
    param.currentRepeatCount = toCount<uint64_t>(ui->edit_markIndex);
    param.columnNo = toCount<uint64_t>(ui->edit_columnIndex);
    param.loopMarking = ui->check_loop->isChecked();
    m_entity->changeParam(param);
}

void VariantFileWidget::on_type_changed()
{
    // sender() is set only while a signal is being delivered; a direct call finds none and selects
    // text.
    if (sender() == ui->radio_excel)
        setFileTypeUi(FileDataParam::kSpreadsheet);
    else
        setFileTypeUi(FileDataParam::kText);
    // Only the field is emptied; the record keeps its old path until the next fetch().
    ui->edit_filePath->clear();
}

void VariantFileWidget::on_btn_filePath_clicked()
{
    const QString start = QString::fromStdWString(QovDirMgr::docPath().getPathW());
    const QString filter = ui->radio_excel->isChecked() ? QStringLiteral("Excel Files (*.xls *.xlsx)")
                                                    : QStringLiteral("Txt File(*.txt)");
    const QString chosen = FileDialogProxy::getOpenFileName(this, QString(), start, filter);
    // An empty result leaves the path already shown in place.
    if (!chosen.isEmpty())
        ui->edit_filePath->setText(chosen);
}
