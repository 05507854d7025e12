// Output page.
#include "OutputWidget.h"

#include "foundation/themeResources.h"
#include "ui_OutputWidget.h"
#include "widgets/QObjectBlockSignal.h"

#include <cmath>

// Signals are connected after setupUi(), which creates the widgets. The closing present() then
// shows the default record, with the time editor open or shut to match the mode.
OutputWidget::OutputWidget(QWidget* parent) : PropWidget(parent), ui(new Ui::OutputWidget)
{
    ui->setupUi(this);
    ui->btn_edge->insert(ternvale::Theme_ImageFilePath(QStringLiteral("plain/ico_high_signal.ico")), true);
    ui->btn_edge->insert(ternvale::Theme_ImageFilePath(QStringLiteral("plain/ico_low_signal.ico")), false);
    ui->btn_mode->insert(ternvale::Theme_ImageFilePath(QStringLiteral("plain/ico_keep_signal.ico")), false);
    ui->btn_mode->insert(ternvale::Theme_ImageFilePath(QStringLiteral("plain/ico_manual_signal.ico")), true);
    ui->edit_time->setRange(0, 99999999, 0);
    // The mode handler (connected by name) runs first and shows the new mode; then it is applied.
    connect(ui->btn_mode, &CImageButton::signal_currentValueChanged, this, &OutputWidget::on_edit);
    connect(ui->btn_edge, &CImageButton::signal_currentValueChanged, this, &OutputWidget::on_edit);
    connect(ui->check_out0, &QRadioButton::clicked, this, &OutputWidget::on_edit);
    connect(ui->check_out1, &QRadioButton::clicked, this, &OutputWidget::on_edit);
    connect(ui->edit_time, &QLineEdit::editingFinished, this, &OutputWidget::on_edit);
    present();
}

OutputWidget::~OutputWidget() { delete ui; }

// An object of another kind, or none, makes the cast give null. The page then drops its target but
// goes on showing the record it last held.
void OutputWidget::setObject(QSharedPointer<InteractiveObject> obj)
{
    m_obj = obj.dynamicCast<OutportObject>();
    if (m_obj)
        m_prop = m_obj->prop();
    present();
}

void OutputWidget::present()
{
    // Setting a button by code can emit its change signal, and on_edit() would then write a
    // half-filled form into the object. The blocks hold until the method returns.
    QObjectBlockSignal blockEdge(ui->btn_edge);
    QObjectBlockSignal blockMode(ui->btn_mode);
    QObjectBlockSignal block0(ui->check_out0);
    QObjectBlockSignal block1(ui->check_out1);
    ui->btn_edge->setCurrentValue(m_prop.bLevel);
    ui->btn_mode->setCurrentValue(m_prop.bPulse);
    ui->edit_time->setValue(m_prop.outTime);
    ui->edit_time->setEnabled(m_prop.bPulse);
    // Auto-exclusive buttons are unchecked only with the exclusivity lifted.
    for (QRadioButton* line : {ui->check_out0, ui->check_out1})
        line->setAutoExclusive(false);
    // An index of -1 leaves both buttons unchecked, and fetch() turns that state back into -1.
    ui->check_out0->setChecked(m_prop.index == 0);
    ui->check_out1->setChecked(m_prop.index == 1);
    for (QRadioButton* line : {ui->check_out0, ui->check_out1})
        line->setAutoExclusive(true);
}

void OutputWidget::fetch()
{
    m_prop.bLevel = ui->btn_edge->getCurrentValue().toBool();
    m_prop.bPulse = ui->btn_mode->getCurrentValue().toBool();
    // The fraction is dropped, so 12.9 gives 12. The editor's upper limit of 99999999 fits in
    // int32_t.
    m_prop.outTime = int32_t(std::trunc(ui->edit_time->value()));
    if (ui->check_out0->isChecked())
        m_prop.index = 0;
    else if (ui->check_out1->isChecked())
        m_prop.index = 1;
    else
        m_prop.index = -1;
}

void OutputWidget::on_btn_mode_signal_currentValueChanged(QVariant value)
{
    // Whatever else the form holds is kept; only the mode changes.
    fetch();
    // The value the signal carries decides the mode, whatever fetch() has just read from the
    // button. present() then opens or shuts the time editor, with the button's signals blocked so
    // this slot is not entered again.
    m_prop.bPulse = value.toBool();
    present();
}

void OutputWidget::on_edit()
{
    fetch();
    // The local copy of the pointer keeps the object alive through the call, even if m_obj is
    // replaced meanwhile.
    if (const QSharedPointer<OutportObject> obj = m_obj)
        obj->setPropertyApplyToDoc(m_prop, nullptr);
}

void OutputWidget::apply() { on_edit(); }
