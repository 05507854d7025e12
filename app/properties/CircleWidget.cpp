// Circle page.
#include "CircleWidget.h"

#include "foundation/CApp.h"
#include "ui_CircleWidget.h"
#include "widgets/QObjectBlockSignal.h"

CircleWidget::CircleWidget(QWidget* parent) : PropWidget(parent), ui(new Ui::CircleWidget)
{
    ui->setupUi(this);
    // A full clockwise circle from 0 degrees is shown until the first object arrives.
    m_prop.startAngle = 0;
    m_prop.sweepAngle = 360;
    m_prop.clockwise = true;
    ui->edit_startAngle->setRange(0, 360, 2);
    // The sweep cannot be zero, but it may exceed one turn: 720 means two full turns.
    ui->edit_sweepAngle->setRange(0.1, 9999, 2);
    connect(ui->edit_startAngle, &QLineEdit::editingFinished, this, &CircleWidget::on_edit);
    connect(ui->edit_sweepAngle, &QLineEdit::editingFinished, this, &CircleWidget::on_edit);
    connect(ui->check_clockwise, &QCheckBox::stateChanged, this, &CircleWidget::on_edit);
    connect(CApp::instance(), &CApp::signalLanguageChanage, this, &CircleWidget::onNotifyLanguage);
    present();
}

CircleWidget::~CircleWidget() { delete ui; }

// With null or an object of another type, m_obj becomes null; present then disables the page,
// which still shows the last record.
void CircleWidget::setObject(QSharedPointer<InteractiveObject> obj)
{
    m_obj = obj.dynamicCast<CircleObject>();
    if (m_obj)
        m_prop = m_obj->prop();
    present();
}

void CircleWidget::present()
{
    ui->widget_property->setEnabled(!m_obj.isNull());
    ui->edit_startAngle->setValue(m_prop.startAngle);
    ui->edit_sweepAngle->setValue(m_prop.sweepAngle);
    // setChecked emits stateChanged, so without the block merely showing an object could write to
    // the document. The edits need none: editingFinished comes from the operator's input, not from
    // setting a value.
    QObjectBlockSignal block(ui->check_clockwise);
    ui->check_clockwise->setChecked(m_prop.clockwise);
}

void CircleWidget::fetch()
{
    m_prop.startAngle = float(ui->edit_startAngle->value());
    m_prop.sweepAngle = float(ui->edit_sweepAngle->value());
    m_prop.clockwise = ui->check_clockwise->isChecked();
}

void CircleWidget::on_edit()
{
    fetch();
    // The document's notice may hand the page its object anew while the edit runs.
    if (const QSharedPointer<CircleObject> obj = m_obj)
        obj->setPropertyApplyToDoc(m_prop, nullptr);
}

void CircleWidget::apply() { on_edit(); }

void CircleWidget::onNotifyLanguage() { notifyLanguage(); }

// The literals are the lookup keys of the translations; tr returns the literal itself when it
// finds none, so changing one here loses its translations.
void CircleWidget::notifyLanguage()
{
    ui->label->setText(tr("开始角度(°)"));
    ui->label_2->setText(tr("扫描角度(°)"));
    ui->check_clockwise->setText(tr("顺时针"));
}
