// Transient tip and the shared tip of the main window.
#include "CTipMessageBox.h"

#include "ui_CTipMessageBox.h"

#include "qtutils/topWidget.h"

namespace {
constexpr int kMsPerSecond = 1000;
CTipMessageBox* s_sharedTip = nullptr;
}  // namespace

CTipMessageBox::CTipMessageBox(QWidget* parent)
    : CDialog(parent, CDialog::defaultWindowFlags(), QString()), ui(std::make_unique<Ui::CTipMessageBox>())
{
    ui->setupUi(this);
    setupStyleSheet();
    // No Qt::Window among them: over a parent the tip is a child drawn on top of it.
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    ui->label_tip->clear();
    connect(&m_timer, &QTimer::timeout, this, &CTipMessageBox::on_timer_out);
}

CTipMessageBox::~CTipMessageBox()
{
    if (s_sharedTip == this)
        s_sharedTip = nullptr;
}

void CTipMessageBox::setTip(QString text)
{
    ui->label_tip->setText(text);
}

QString CTipMessageBox::tip() const
{
    return ui->label_tip->text();
}

void CTipMessageBox::setTime(unsigned short seconds)
{
    m_time = seconds;
}

void CTipMessageBox::showTip()
{
    if (isHidden())
        show();
    m_timer.start(int(m_time) * kMsPerSecond);
}

void CTipMessageBox::showTip(QString text, unsigned short seconds)
{
    if (s_sharedTip == nullptr)
        s_sharedTip = new CTipMessageBox(ternvale::GetTopWidget());
    s_sharedTip->setTip(text);
    s_sharedTip->setTime(seconds);
    s_sharedTip->showTip();
}

CTipMessageBox* CTipMessageBox::sharedTip()
{
    return s_sharedTip;
}

void CTipMessageBox::on_timer_out()
{
    m_timer.stop();
    hide();
}
