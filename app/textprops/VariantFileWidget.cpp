#include "VariantFileWidget.h"

#include "CCheckBox.h"
#include "CLineEdit.h"
#include "CNumberDoubleEdit.h"
#include "CRadioButton.h"
#include "FileDialogProxy.h"
#include "QObjectBlockSignal.h"

#include "qovlink/qovDirMgr.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {

template <class T>
T toCount(const CNumberDoubleEdit* edit)
{
    const double v = edit->value();
    return v <= 0 ? T(0) : T(v);
}

}  // namespace

VariantFileWidget::VariantFileWidget(QWidget* parent) : VariantEntityPage(parent)
{
    setObjectName("VariantFileWidget");
    resize(258, 307);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* widget = new QWidget(this);
    widget->setObjectName("widget");
    auto* typeRow = new QHBoxLayout(widget);
    radio_txt = new CRadioButton(widget);
    radio_txt->setObjectName("radio_txt");
    radio_txt->setText("TXT");
    radio_excel = new CRadioButton(widget);
    radio_excel->setObjectName("radio_excel");
    radio_excel->setText("EXCEL");
    typeRow->addWidget(radio_txt);
    typeRow->addWidget(radio_excel);
    grid->addWidget(widget, 0, 0);

    auto* widget_2 = new QWidget(this);
    widget_2->setObjectName("widget_2");
    auto* form = new QGridLayout(widget_2);
    auto makeLabel = [widget_2](const char* name) {
        auto* l = new QLabel(widget_2);
        l->setObjectName(name);
        return l;
    };
    auto makeNumber = [widget_2](const char* name, double min) {
        auto* e = new CNumberDoubleEdit(widget_2);
        e->setObjectName(name);
        e->setRange(min, 99999999, 0);
        return e;
    };
    label = makeLabel("label");
    edit_filePath = new CLineEdit(widget_2);
    edit_filePath->setObjectName("edit_filePath");
    edit_filePath->setReadOnly(true);
    btn_filePath = new QToolButton(widget_2);
    btn_filePath->setObjectName("btn_filePath");
    btn_filePath->setText(">>");
    form->addWidget(label, 0, 0);
    form->addWidget(edit_filePath, 0, 1);
    form->addWidget(btn_filePath, 0, 2);
    label_2 = makeLabel("label_2");
    edit_currentIndex = makeNumber("edit_currentIndex", 0);
    form->addWidget(label_2, 1, 0);
    form->addWidget(edit_currentIndex, 1, 1);
    label_column = makeLabel("label_column");
    edit_columnIndex = makeNumber("edit_columnIndex", 0);
    form->addWidget(label_column, 2, 0);
    form->addWidget(edit_columnIndex, 2, 1);
    label_3 = makeLabel("label_3");
    edit_increment = makeNumber("edit_increment", 1);
    form->addWidget(label_3, 3, 0);
    form->addWidget(edit_increment, 3, 1);
    label_4 = makeLabel("label_4");
    edit_markCount = makeNumber("edit_markCount", 1);
    form->addWidget(label_4, 4, 0);
    form->addWidget(edit_markCount, 4, 1);
    label_5 = makeLabel("label_5");
    edit_markIndex = makeNumber("edit_markIndex", 0);
    form->addWidget(label_5, 5, 0);
    form->addWidget(edit_markIndex, 5, 1);
    check_loop = new CCheckBox(widget_2);
    check_loop->setObjectName("check_loop");
    form->addWidget(check_loop, 6, 0, 1, 2);
    check_readAll = new CCheckBox(widget_2);
    check_readAll->setObjectName("check_readAll");
    form->addWidget(check_readAll, 7, 0, 1, 2);
    grid->addWidget(widget_2, 1, 0);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(1, 1);
    notifyLanguage();

    m_entity = std::make_shared<FileDataEntity>();
    connect(radio_txt, &QAbstractButton::clicked, this, &VariantFileWidget::on_type_changed);
    connect(radio_excel, &QAbstractButton::clicked, this, &VariantFileWidget::on_type_changed);
    connect(btn_filePath, &QAbstractButton::clicked, this, &VariantFileWidget::on_btn_filePath_clicked);
    present();
}

void VariantFileWidget::notifyLanguage()
{
    label->setText(tr("File path"));
    label_2->setText(tr("Line Number"));
    label_column->setText(tr("Field number"));
    label_3->setText(tr("Increment"));
    label_4->setText(tr("Number of markings per line"));
    label_5->setText(tr("Number of engravings"));
    check_loop->setText(tr("Cyclic Reading"));
    check_readAll->setText(tr("Read the entire file each time"));
}

void VariantFileWidget::setFileTypeUi(uint8_t type)
{
    QObjectBlockSignal blockTxt(radio_txt);
    QObjectBlockSignal blockExcel(radio_excel);
    // A CSV element (2) shows neither button, which exclusivity would not allow.
    radio_txt->setAutoExclusive(false);
    radio_excel->setAutoExclusive(false);
    radio_txt->setChecked(type == FileDataParam::kText);
    radio_excel->setChecked(type == FileDataParam::kSpreadsheet);
    radio_txt->setAutoExclusive(true);
    radio_excel->setAutoExclusive(true);
    const bool spreadsheet = type == FileDataParam::kSpreadsheet;
    label_column->setVisible(spreadsheet);
    edit_columnIndex->setVisible(spreadsheet);
    check_readAll->setVisible(type == FileDataParam::kText);
}

uint8_t VariantFileWidget::getFileTypeUi() const
{
    return radio_excel->isChecked() ? FileDataParam::kSpreadsheet : FileDataParam::kText;
}

void VariantFileWidget::present()
{
    const FileDataParam param = static_cast<const FileDataParam&>(m_entity->getParam());
    setFileTypeUi(param.fileType);
    edit_filePath->setText(QString::fromStdString(param.filePath));
    edit_currentIndex->setValue(double(param.currentLine));
    edit_increment->setValue(double(param.lineIncreasement));
    edit_markCount->setValue(double(param.repeatCount));
    edit_markIndex->setValue(double(param.currentRepeatCount));
    edit_columnIndex->setValue(double(param.columnNo));
    check_loop->setChecked(param.loopMarking);
}

void VariantFileWidget::fetch()
{
    FileDataParam param = static_cast<const FileDataParam&>(m_entity->getParam());
    param.fileType = getFileTypeUi();
    param.filePath = edit_filePath->text().toStdString();
    param.currentLine = toCount<uint64_t>(edit_currentIndex);
    param.lineIncreasement = toCount<uint64_t>(edit_increment);
    param.repeatCount = toCount<uint64_t>(edit_markCount);
    param.currentRepeatCount = toCount<uint64_t>(edit_markIndex);
    param.columnNo = toCount<uint64_t>(edit_columnIndex);
    param.loopMarking = check_loop->isChecked();
    m_entity->changeParam(param);
}

void VariantFileWidget::on_type_changed()
{
    if (sender() == radio_excel)
        setFileTypeUi(FileDataParam::kSpreadsheet);
    else
        setFileTypeUi(FileDataParam::kText);
    edit_filePath->clear();
}

void VariantFileWidget::on_btn_filePath_clicked()
{
    const QString start = QString::fromStdWString(QovDirMgr::docPath().getPathW());
    const QString filter = radio_excel->isChecked() ? QStringLiteral("Excel Files (*.xls *.xlsx)")
                                                    : QStringLiteral("Txt File(*.txt)");
    const QString chosen = FileDialogProxy::getOpenFileName(this, QString(), start, filter);
    if (!chosen.isEmpty())
        edit_filePath->setText(chosen);
}
