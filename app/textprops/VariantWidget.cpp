/*
 * Edits a text either as plain characters or as a list of data-source elements, working on its own
 * m_content, m_useSourceList and m_datafeedList. Values come in through the setters and reach the
 * controls with present; fetch takes the text and the check box back. The list buttons change
 * m_datafeedList first and then both redraw and emit signal_edit, so a receiver already reads the
 * new list. Row numbers in the list box double as positions in m_datafeedList, so the two must
 * keep the same length and order.
 */
#include "VariantWidget.h"

#include "VarintSettingDialog.h"
#include "foundation/CApp.h"
#include "foundation/Translate.h"
#include "foundation/styleText.h"
#include "ui_VariantWidget.h"
#include "widgets/QObjectBlockSignal.h"

#include "datafeed/fixedData.h"

#include <QEvent>
#include <QListWidget>

VariantWidget::VariantWidget(QWidget* parent)
    : CWidget(parent, Qt::WindowFlags(), QString()), ui(std::make_unique<Ui::VariantWidget>())
{
    // The check box, the buttons and the content box reach their slots by name.
    ui->setupUi(this);
    setupStyleSheet();
    setupLanguage();
    if (CApp::instance() != nullptr)
        connect(CApp::instance(), &CApp::signalLanguageChanage, this, &VariantWidget::onNotifyLanguage);
    ui->edit_content->installEventFilter(this);
    reset();
    ui->label_fontValidPrompt->hide();
}

VariantWidget::~VariantWidget() = default;

void VariantWidget::notifyLanguage()
{
    ui->retranslateUi(this);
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
    ui->edit_content->setPlainText(QString::fromStdWString(m_content));
}

void VariantWidget::showPromptText(bool show)
{
    ui->label_fontValidPrompt->setVisible(show);
}

void VariantWidget::present()
{
    // Without the blocks, setChecked would run on_check_variable_stateChanged, which emits
    // signal_edit and calls present again, and setPlainText would report a text change nobody
    // typed.
    QObjectBlockSignal blockCheck(ui->check_variable);
    QObjectBlockSignal blockEdit(ui->edit_content);
    ui->edit_content->setPlainText(QString::fromStdWString(m_content));
    ui->check_variable->setChecked(m_useSourceList);
    // The height is taken before the list area shows and the layout shares out the space anew.
    if (m_useSourceList) {
        // Zero means that no height was taken yet. Only the first switch to the list measures the
        // box; a later one could measure the two-em height set below.
        if (m_editHeight == 0)
            m_editHeight = ui->edit_content->height();
        ui->edit_content->setFixedHeight(2 * ternvale::CalcOneEmSize());
    } else if (m_editHeight > 0) {
        ui->edit_content->setFixedHeight(m_editHeight);
    }
    ui->widget_variant->setVisible(m_useSourceList);
    ui->edit_content->setEnabled(!m_useSourceList);
    presentList();
}

void VariantWidget::presentList()
{
    QObjectBlockSignal block(ui->list_variant);
    ui->list_variant->clear();
    for (const auto& entry : m_datafeedList) {
        const std::shared_ptr<DatafeedEntity>& element = entry.second;
        // A pair without a source keeps its row, so rows and list positions stay aligned.
        if (element == nullptr) {
            ui->list_variant->addItem(QString());
            continue;
        }
        QString value = QString::fromStdWString(element->getData());
        // The type is tested first, as the static_cast holds only for the parameters of a fixed
        // element.
        if (element->type() == kDatafeedFixed
            && static_cast<const FixedDataParam&>(element->getParam()).fixedType == 1)
            value = tr("Line break");
        // Both strings go in through one arg call, so a value holding %1 is shown as it is and not
        // replaced.
        ui->list_variant->addItem(QString("%1:%2").arg(Translate::variantTypeString(element->type()), value));
    }
    if (!m_datafeedList.empty())
        ui->list_variant->setCurrentRow(m_curRow);
}

void VariantWidget::fetch()
{
    m_content = ui->edit_content->toPlainText().toStdWString();
    m_useSourceList = ui->check_variable->isChecked();
}

void VariantWidget::on_check_variable_stateChanged(int state)
{
    m_useSourceList = state != 0;
    // Receivers connected directly run while the box still holds what was typed; present then
    // refills it from m_content.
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
    if (watched == ui->edit_content && event->type() == QEvent::FocusOut)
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
    const int row = ui->list_variant->currentRow();
    if (row < 0)
        return;
    // presentList selects m_curRow, so it is set before the redraw: removing row 2 selects row 1.
    m_curRow = row - 1;
    m_datafeedList.remove(size_t(row));
    emit signal_edit();
    presentList();
}

void VariantWidget::on_btn_var_moveup_clicked()
{
    const int row = ui->list_variant->currentRow();
    if (row <= 0)
        return;
    // The selection follows the moved element: row 2 swaps with row 1 and row 1 becomes current,
    // so repeated clicks carry it further up.
    m_curRow = row - 1;
    m_datafeedList.swap(size_t(row), size_t(row - 1));
    emit signal_edit();
    presentList();
}

void VariantWidget::on_btn_var_movedown_clicked()
{
    const int row = ui->list_variant->currentRow();
    // The last row has nothing below it: with three elements, row 2 gives 2 + 1 >= 3 and nothing
    // is emitted.
    if (row < 0 || row + 1 >= int(m_datafeedList.size()))
        return;
    m_curRow = row + 1;
    m_datafeedList.swap(size_t(row), size_t(row + 1));
    emit signal_edit();
    presentList();
}

void VariantWidget::on_btn_var_edit_clicked()
{
    const int row = ui->list_variant->currentRow();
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
    // The pair is replaced whole, since the dialog returns a clone and the key must be the uuid of
    // the element beside it.
    m_datafeedList[size_t(row)] = {element->uuid(), element};
    emit signal_edit();
    presentList();
}
