// Polyline page.
#include "PolylineWidget.h"

#include "foundation/CApp.h"
#include "ui_PolylineWidget.h"
#include "widgets/QObjectBlockSignal.h"

PolylineWidget::PolylineWidget(QWidget* parent) : PropWidget(parent), ui(new Ui::PolylineWidget)
{
    // Registration lets the record be passed by value through queued signal connections, which
    // look the type up at run time.
    qRegisterMetaType<DS_Polyline>("DS_Polyline");
    ui->setupUi(this);
    connect(CApp::instance(), &CApp::signalLanguageChanage, this, &PolylineWidget::onNotifyLanguage);
    present();
}

PolylineWidget::~PolylineWidget() { delete ui; }

void PolylineWidget::setObject(QSharedPointer<InteractiveObject> obj)
{
    // A polyline goes through the same slot as a record handed over later. Anything else leaves
    // the last record on show, with the page disabled.
    m_obj = obj.dynamicCast<PolylineObject>();
    if (m_obj)
        on_signal_prop(m_obj->prop());
    else
        present();
}

void PolylineWidget::on_signal_prop(DS_Polyline record)
{
    m_prop = record;
    present();
}

void PolylineWidget::present()
{
    ui->widget_property->setEnabled(!m_obj.isNull());
    // Showing a record must not look like a click on the box.
    QObjectBlockSignal block(ui->check_closed);
    ui->check_closed->setChecked(m_prop.closed);
}

void PolylineWidget::onNotifyLanguage() { notifyLanguage(); }

void PolylineWidget::notifyLanguage()
{
    ui->check_closed->setText(tr("闭合"));
    ui->check_light->setText(tr("出光"));
}
