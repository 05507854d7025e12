// Input-wait page.
#include "InputWidget.h"

#include "ui_InputWidget.h"
#include "widgets/QObjectBlockSignal.h"

InputWidget::InputWidget(QWidget* parent) : PropWidget(parent), ui(new Ui::InputWidget)
{
    ui->setupUi(this);
    // The position in this list is the line number that present() and fetch() use as the
    // condition's index, so the order must stay.
    m_lines = {ui->check_in0, ui->check_in1, ui->check_in2};
    for (QCheckBox* line : qAsConst(m_lines))
        connect(line, &QCheckBox::stateChanged, this, &InputWidget::on_edit);
    connect(ui->group_mesEnable, &QGroupBox::clicked, this, &InputWidget::on_edit);
    connect(ui->edit_msg, &QLineEdit::editingFinished, this, &InputWidget::on_edit);
    present();
}

InputWidget::~InputWidget() { delete ui; }

void InputWidget::setObject(QSharedPointer<InteractiveObject> obj)
{
    m_obj = obj.dynamicCast<InportObject>();
    if (m_obj)
        m_prop = m_obj->prop();
    present();
}

// stateChanged also fires when code sets a box; without the blocks, showing a record would start
// on_edit() halfway through and fetch a mixed state.
void InputWidget::present()
{
    QObjectBlockSignal block0(ui->check_in0);
    QObjectBlockSignal block1(ui->check_in1);
    QObjectBlockSignal block2(ui->check_in2);
    QObjectBlockSignal blockGroup(ui->group_mesEnable);
    QObjectBlockSignal blockMsg(ui->edit_msg);
    // All lines start as not awaited, then the enabled conditions set their level. An index
    // outside the list is skipped, such as 3 with three boxes.
    for (QCheckBox* line : qAsConst(m_lines))
        line->setCheckState(Qt::PartiallyChecked);
    // A later condition on the same line wins.
    for (const GpiPar& c : m_prop.conditions)
        if (c.bEnable && c.index >= 0 && c.index < m_lines.size())
            m_lines[int(c.index)]->setCheckState(c.bLevel ? Qt::Checked : Qt::Unchecked);
    ui->group_mesEnable->setChecked(m_prop.mesEnable);
    ui->edit_msg->setText(QString::fromStdString(m_prop.msg));
}

void InputWidget::fetch()
{
    m_prop.conditions.clear();
    for (int i = 0; i < m_lines.size(); ++i) {
        const Qt::CheckState state = m_lines[i]->checkState();
        if (state == Qt::PartiallyChecked)
            continue;
        GpiPar c;
        c.bEnable = true;
        c.index = i;
        c.bLevel = state == Qt::Checked;
        c.fliterTime = kFilterTime;
        m_prop.conditions.push_back(c);
    }
    m_prop.mesEnable = ui->group_mesEnable->isChecked();
    m_prop.msg = ui->edit_msg->text().toStdString();
}

// The record is updated even without an element; the local pointer keeps the element alive during
// the call.
void InputWidget::on_edit()
{
    fetch();
    if (const QSharedPointer<InportObject> obj = m_obj)
        obj->setPropertyApplyToDoc(m_prop, nullptr);
}

void InputWidget::apply() { on_edit(); }
