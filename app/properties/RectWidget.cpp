// Rectangle page.
#include "RectWidget.h"

#include "foundation/CApp.h"
#include "ui_RectWidget.h"
#include "widgets/QObjectBlockSignal.h"

RectWidget::RectWidget(QWidget* parent) : PropWidget(parent), ui(new Ui::RectWidget)
{
    ui->setupUi(this);
    // Direction shown until a rectangle is set.
    m_prop.clockwise = true;
    for (CNumberDoubleEdit* edit : {ui->edit_radius0, ui->edit_radius1, ui->edit_radius2, ui->edit_radius3}) {
        edit->setRange(0, 100, 1);
        connect(edit, &QLineEdit::editingFinished, this, &RectWidget::on_edit);
    }
    connect(ui->check_clockwise, &QCheckBox::stateChanged, this, &RectWidget::on_edit);
    connect(ui->check_applyAll, &QCheckBox::stateChanged, this, &RectWidget::on_applyModeChanged);
    connect(CApp::instance(), &CApp::signalLanguageChanage, this, &RectWidget::onNotifyLanguage);
    // Connecting does not report the box's present state, so the slot is called once by hand to
    // set the three edits.
    on_applyModeChanged(ui->check_applyAll->isChecked() ? Qt::Checked : Qt::Unchecked);
    present();
}

RectWidget::~RectWidget() { delete ui; }

void RectWidget::on_applyModeChanged(int state)
{
    // The first radius stays editable, as it is the value used for all corners. This slot changes
    // only which edits are enabled; the record follows at the next fetch().
    const bool each = state == Qt::Unchecked;
    ui->edit_radius1->setEnabled(each);
    ui->edit_radius2->setEnabled(each);
    ui->edit_radius3->setEnabled(each);
}

void RectWidget::setObject(QSharedPointer<InteractiveObject> obj)
{
    // If the object is no rectangle, m_obj becomes null and the last record stays on show in a
    // disabled page.
    m_obj = obj.dynamicCast<RectObject>();
    if (m_obj)
        m_prop = m_obj->prop();
    present();
}

void RectWidget::present()
{
    ui->widget_property->setEnabled(!m_obj.isNull());
    // One number stands for each corner: x is shown, and fetch() writes the same value to x and y.
    ui->edit_radius0->setValue(m_prop.cornerRadius[0].x);
    ui->edit_radius1->setValue(m_prop.cornerRadius[1].x);
    ui->edit_radius2->setValue(m_prop.cornerRadius[2].x);
    ui->edit_radius3->setValue(m_prop.cornerRadius[3].x);
    // Otherwise setChecked() would run on_edit() and write the record back while it is only being
    // shown.
    QObjectBlockSignal block(ui->check_clockwise);
    ui->check_clockwise->setChecked(m_prop.clockwise);
}

void RectWidget::fetch()
{
    auto corner = [this](int i, double value) {
        // Passing through float rounds the value to single precision before it is stored as a
        // double.
        const double v = float(value);
        m_prop.cornerRadius[i].x = v;
        m_prop.cornerRadius[i].y = v;
    };
    const double first = ui->edit_radius0->value();
    corner(0, first);
    // With edits of 5, 2, 3 and 4 and the box checked, all four corners get 5 and the other three
    // edits are not read.
    if (ui->check_applyAll->isChecked()) {
        for (int i = 1; i < 4; ++i)
            corner(i, first);
    } else {
        corner(1, ui->edit_radius1->value());
        corner(2, ui->edit_radius2->value());
        corner(3, ui->edit_radius3->value());
    }
    m_prop.clockwise = ui->check_clockwise->isChecked();
}

void RectWidget::on_edit()
{
    fetch();
    // The local pointer holds the rectangle during the call, even if the page is given another
    // object meanwhile.
    if (const QSharedPointer<RectObject> obj = m_obj)
        obj->setPropertyApplyToDoc(m_prop, nullptr);
}

void RectWidget::apply() { on_edit(); }

void RectWidget::onNotifyLanguage() { notifyLanguage(); }

void RectWidget::notifyLanguage()
{
    ui->groupBox->setTitle(tr("圆角程度"));
    ui->check_applyAll->setText(tr("一致性"));
    ui->check_clockwise->setText(tr("顺时针"));
}
