#include "VariantWidget.h"

#include "CApp.h"
#include "CCheckBox.h"
#include "CPlainTextEdit.h"
#include "QObjectBlockSignal.h"
#include "Translate.h"
#include "VarintSettingDialog.h"
#include "styleText.h"

#include "datafeed/fixedData.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

VariantWidget::VariantWidget(QWidget* parent) : CWidget(parent, Qt::WindowFlags(), QString())
{
    setObjectName("VariantWidget");
    resize(338, 452);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 10, 0, 0);

    auto* widget_3 = new QWidget(this);
    widget_3->setObjectName("widget_3");
    auto* contentBox = new QVBoxLayout(widget_3);
    contentBox->setSpacing(10);
    contentBox->setContentsMargins(0, 0, 0, 10);
    label_3 = new QLabel(widget_3);
    label_3->setObjectName("label_3");
    label_fontValidPrompt = new QLabel(widget_3);
    label_fontValidPrompt->setObjectName("label_fontValidPrompt");
    label_fontValidPrompt->setWordWrap(true);
    label_fontValidPrompt->setProperty("class", "danger fontsmall");
    edit_content = new CPlainTextEdit(widget_3);
    edit_content->setObjectName("edit_content");
    edit_content->setMaximumHeight(152);
    edit_content->setStyleSheet("#edit_content{min-height:2em;max-height:10em;}");
    contentBox->addWidget(label_3);
    contentBox->addWidget(label_fontValidPrompt);
    contentBox->addWidget(edit_content);
    layout->addWidget(widget_3);

    check_variable = new CCheckBox(this);
    check_variable->setObjectName("check_variable");
    layout->addWidget(check_variable);

    widget_variant = new QWidget(this);
    widget_variant->setObjectName("widget_variant");
    auto* listRow = new QHBoxLayout(widget_variant);
    listRow->setSpacing(10);
    listRow->setContentsMargins(0, 10, 0, 10);
    list_variant = new QListWidget(widget_variant);
    list_variant->setObjectName("list_variant");
    list_variant->setLineWidth(0);
    listRow->addWidget(list_variant, 1);
    auto* widget_5 = new QWidget(widget_variant);
    widget_5->setObjectName("widget_5");
    auto* buttons = new QVBoxLayout(widget_5);
    buttons->setSpacing(5);
    buttons->setContentsMargins(0, 0, 0, 0);
    auto makeButton = [widget_5, buttons](const char* name) {
        auto* b = new QPushButton(widget_5);
        b->setObjectName(name);
        buttons->addWidget(b);
        return b;
    };
    btn_var_add = makeButton("btn_var_add");
    btn_var_remove = makeButton("btn_var_remove");
    btn_var_moveup = makeButton("btn_var_moveup");
    btn_var_movedown = makeButton("btn_var_movedown");
    btn_var_edit = makeButton("btn_var_edit");
    buttons->addStretch();
    listRow->addWidget(widget_5);
    layout->addWidget(widget_variant);
    layout->addStretch();

    setupStyleSheet();
    setupLanguage();
    notifyLanguage();
    if (CApp::instance() != nullptr)
        connect(CApp::instance(), &CApp::signalLanguageChanage, this, &VariantWidget::onNotifyLanguage);
    edit_content->installEventFilter(this);
    connect(check_variable, &QCheckBox::stateChanged, this, &VariantWidget::on_check_variable_stateChanged);
    connect(edit_content, &QPlainTextEdit::textChanged, this, &VariantWidget::on_edit_content_textChanged);
    connect(btn_var_add, &QPushButton::clicked, this, &VariantWidget::on_btn_var_add_clicked);
    connect(btn_var_remove, &QPushButton::clicked, this, &VariantWidget::on_btn_var_remove_clicked);
    connect(btn_var_moveup, &QPushButton::clicked, this, &VariantWidget::on_btn_var_moveup_clicked);
    connect(btn_var_movedown, &QPushButton::clicked, this, &VariantWidget::on_btn_var_movedown_clicked);
    connect(btn_var_edit, &QPushButton::clicked, this, &VariantWidget::on_btn_var_edit_clicked);
    reset();
    label_fontValidPrompt->hide();
}

void VariantWidget::notifyLanguage()
{
    label_3->setText(tr("Text content"));
    label_fontValidPrompt->setText(tr("(There is text that the font does not support)"));
    check_variable->setText(tr("Enable variable text"));
    btn_var_add->setText(tr("Increase"));
    btn_var_remove->setText(tr("Delete"));
    btn_var_moveup->setText(tr("Move up"));
    btn_var_movedown->setText(tr("Move down"));
    btn_var_edit->setText(tr("Revise"));
}

void VariantWidget::reset()
{
    m_datafeedList.clear();
    m_content.clear();
    m_useSourceList = false;
    present();
}

void VariantWidget::setDatafeedList(DatafeedEntityList& list)
{
    m_datafeedList = list;
}

void VariantWidget::setContent(std::wstring content)
{
    m_content = std::move(content);
    edit_content->setPlainText(QString::fromStdWString(m_content));
}

void VariantWidget::showPromptText(bool show)
{
    label_fontValidPrompt->setVisible(show);
}

void VariantWidget::present()
{
    QObjectBlockSignal blockCheck(check_variable);
    QObjectBlockSignal blockEdit(edit_content);
    edit_content->setPlainText(QString::fromStdWString(m_content));
    check_variable->setChecked(m_useSourceList);
    // The height is taken before the list area shows and the layout shares out the space anew.
    if (m_useSourceList) {
        if (m_editHeight == 0)
            m_editHeight = edit_content->height();
        edit_content->setFixedHeight(2 * ternvale::CalcOneEmSize());
    } else if (m_editHeight > 0) {
        edit_content->setFixedHeight(m_editHeight);
    }
    widget_variant->setVisible(m_useSourceList);
    edit_content->setEnabled(!m_useSourceList);
    presentList();
}

void VariantWidget::presentList()
{
    QObjectBlockSignal block(list_variant);
    list_variant->clear();
    for (const auto& entry : m_datafeedList) {
        const std::shared_ptr<DatafeedEntity>& element = entry.second;
        // A pair without a source keeps its row, so rows and list positions stay aligned.
        if (element == nullptr) {
            list_variant->addItem(QString());
            continue;
        }
        QString value = QString::fromStdWString(element->getData());
        if (element->type() == kDatafeedFixed
            && static_cast<const FixedDataParam&>(element->getParam()).fixedType == 1)
            value = tr("Line break");
        list_variant->addItem(QString("%1:%2").arg(Translate::variantTypeString(element->type()), value));
    }
    if (!m_datafeedList.empty())
        list_variant->setCurrentRow(m_curRow);
}

void VariantWidget::fetch()
{
    m_content = edit_content->toPlainText().toStdWString();
    m_useSourceList = check_variable->isChecked();
}

void VariantWidget::on_check_variable_stateChanged(int state)
{
    m_useSourceList = state != 0;
    emit signal_edit();
    present();
}

void VariantWidget::on_edit_content_textChanged()
{
    if (!m_watchTextChange)
        return;
    fetch();
    emit signal_textchanged();
}

bool VariantWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edit_content && event->type() == QEvent::FocusOut)
        emit signal_edit();
    return CWidget::eventFilter(watched, event);
}

void VariantWidget::on_btn_var_add_clicked()
{
    VarintSettingDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    std::shared_ptr<DatafeedEntity> element = dialog.getParam();
    if (element == nullptr)
        return;
    m_datafeedList.append(element->uuid(), element);
    presentList();
    emit signal_edit();
}

void VariantWidget::on_btn_var_remove_clicked()
{
    const int row = list_variant->currentRow();
    if (row < 0)
        return;
    m_curRow = row - 1;
    m_datafeedList.remove(size_t(row));
    emit signal_edit();
    presentList();
}

void VariantWidget::on_btn_var_moveup_clicked()
{
    const int row = list_variant->currentRow();
    if (row <= 0)
        return;
    m_curRow = row - 1;
    m_datafeedList.swap(size_t(row), size_t(row - 1));
    emit signal_edit();
    presentList();
}

void VariantWidget::on_btn_var_movedown_clicked()
{
    const int row = list_variant->currentRow();
    if (row < 0 || row + 1 >= int(m_datafeedList.size()))
        return;
    m_curRow = row + 1;
    m_datafeedList.swap(size_t(row), size_t(row + 1));
    emit signal_edit();
    presentList();
}

void VariantWidget::on_btn_var_edit_clicked()
{
    const int row = list_variant->currentRow();
    if (row < 0 || size_t(row) >= m_datafeedList.size())
        return;
    std::shared_ptr<DatafeedEntity> original = m_datafeedList[size_t(row)].second;
    VarintSettingDialog dialog(this);
    // A kind the dialog has no page for (keyboard, socket, ... loaded from a document) would come
    // back as another kind: such an element is left as it is.
    if (original == nullptr || !dialog.hasPage(original->type()))
        return;
    dialog.setParam(original);
    if (dialog.exec() != QDialog::Accepted)
        return;
    std::shared_ptr<DatafeedEntity> element = dialog.getParam();
    if (element == nullptr)
        return;
    m_datafeedList[size_t(row)] = {element->uuid(), element};
    emit signal_edit();
    presentList();
}
