// Polygon page.
#include "PolygonWidget.h"

#include "foundation/CApp.h"
#include "ui_PolygonWidget.h"
#include "widgets/QObjectBlockSignal.h"

PolygonWidget::PolygonWidget(QWidget* parent) : PropWidget(parent), ui(new Ui::PolygonWidget)
{
    // setupUi() also connects the two editingFinished slots by their names, so renaming an edit or
    // its slot breaks the link without a compile error.
    ui->setupUi(this);
    // These values are shown until a polygon is set.
    m_prop.sideCount = 6;
    m_prop.arcRadius = 0;
    ui->edit_sideCount->setRange(3, 999);
    ui->edit_arcRadius->setRange(0, 999, 2);
    ui->label_2->hide();
    ui->edit_arcRadius->hide();
    connect(CApp::instance(), &CApp::signalLanguageChanage, this, &PolygonWidget::onNotifyLanguage);
    present();
}

PolygonWidget::~PolygonWidget() { delete ui; }

void PolygonWidget::setObject(QSharedPointer<InteractiveObject> obj)
{
    m_obj = obj.dynamicCast<PolygonObject>();
    if (m_obj)
        m_prop = m_obj->prop();
    present();
}

void PolygonWidget::present()
{
    // Without a polygon the page is greyed out but keeps showing the last record.
    ui->widget_property->setEnabled(!m_obj.isNull());
    ui->edit_sideCount->setValue(m_prop.sideCount);
    ui->edit_arcRadius->setValue(m_prop.arcRadius);
}

void PolygonWidget::fetch()
{
    m_prop.sideCount = ui->edit_sideCount->value();
    const float radius = float(ui->edit_arcRadius->value());
    // For a polygon 50 wide the limit is 20: a radius of 25 is reset to 0, one of 15 stays. With
    // no polygon the limit is 0, so a radius of 0 or more is reset.
    const float limit = m_obj ? float(0.4 * m_obj->range().width()) : 0.0f;
    if (radius >= limit) {
        QObjectBlockSignal block(ui->edit_arcRadius);
        ui->edit_arcRadius->setText(QString::number(0.0, 'f', 1));
    }
    // The edit is read again because the reset above may have changed it.
    m_prop.arcRadius = float(ui->edit_arcRadius->value());
}

void PolygonWidget::on_edit()
{
    fetch();
    if (const QSharedPointer<PolygonObject> obj = m_obj)
        obj->setPropertyApplyToDoc(m_prop, nullptr);
}

void PolygonWidget::on_edit_sideCount_editingFinished() { on_edit(); }

void PolygonWidget::on_edit_arcRadius_editingFinished() { on_edit(); }

void PolygonWidget::apply() { on_edit(); }

void PolygonWidget::onNotifyLanguage() { notifyLanguage(); }

void PolygonWidget::notifyLanguage()
{
    ui->label->setText(tr("边数"));
    ui->label_2->setText(tr("圆角半径(mm)"));
}
