// Delay page.
#include "DelayWidget.h"

#include "foundation/CApp.h"
#include "ui_DelayWidget.h"

DelayWidget::DelayWidget(QWidget* parent) : PropWidget(parent), ui(new Ui::DelayWidget)
{
    ui->setupUi(this);
    // A wait of 10 is shown until the first delay object arrives.
    m_prop.waitTime = 10;
    ui->edit_time->setRange(0, 99999999, 0);
    connect(ui->edit_time, &QLineEdit::editingFinished, this, &DelayWidget::on_edit);
    connect(CApp::instance(), &CApp::signalLanguageChanage, this, &DelayWidget::onNotifyLanguage);
    present();
}

DelayWidget::~DelayWidget() { delete ui; }

// An object of another type leaves m_obj null, and the last record stays on show.
void DelayWidget::setObject(QSharedPointer<InteractiveObject> obj)
{
    m_obj = obj.dynamicCast<DelayObject>();
    if (m_obj)
        m_prop = m_obj->prop();
    present();
}

void DelayWidget::present() { ui->edit_time->setValue(m_prop.waitTime); }

// The edit's upper limit of 99999999 lies well below the int32_t maximum of 2147483647, and it
// takes no decimals, so the cast loses nothing.
void DelayWidget::fetch() { m_prop.waitTime = int32_t(ui->edit_time->value()); }

// The record is updated even without an object; only the write to the document is skipped.
void DelayWidget::on_edit()
{
    fetch();
    if (const QSharedPointer<DelayObject> obj = m_obj)
        obj->setPropertyApplyToDoc(m_prop, nullptr);
}

void DelayWidget::apply() { on_edit(); }

void DelayWidget::onNotifyLanguage() { notifyLanguage(); }

void DelayWidget::notifyLanguage() { ui->label->setText(tr("等待时间")); }
