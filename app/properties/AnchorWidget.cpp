/*
 * Keeps one current anchor and a map from button to anchor, and redraws the checks from these two
 * after a change. A click looks up its button, stores the anchor, redraws and then emits the
 * signal; setting the anchor by code does the same without the signal.
 */
#include "AnchorWidget.h"

#include "foundation/CApp.h"
#include "ui_AnchorWidget.h"

AnchorWidget::AnchorWidget(QWidget* parent) : CWidget(parent), ui(std::make_unique<Ui::AnchorWidget>())
{
    // Queued connections can carry the enum in signal_anchor_changed only once it is registered.
    qRegisterMetaType<AnchorType>("AnchorType");
    ui->setupUi(this);
    connect(CApp::instance(), &CApp::signalLanguageChanage, this, &AnchorWidget::onNotifyLanguage);
    const std::pair<QAbstractButton*, AnchorType> cells[] = {
        {ui->check_topleft, AnchorTopLeft},       {ui->check_top, AnchorTop},
        {ui->check_topright, AnchorTopRight},     {ui->check_left, AnchorLeft},
        {ui->check_center, AnchorCenter},         {ui->check_right, AnchorRight},
        {ui->check_bottomleft, AnchorBottomLeft}, {ui->check_bottom, AnchorBottom},
        {ui->check_bottomright, AnchorBottomRight},
    };
    for (const auto& cell : cells)
        pushButton(cell.first, cell.second);
    // Comes after the loop, since present() reaches only buttons already in the map.
    setAnchorType(AnchorCenter);
}

AnchorWidget::~AnchorWidget() = default;

void AnchorWidget::pushButton(QAbstractButton* button, AnchorType type)
{
    if (button == nullptr)
        return;
    // Connecting on first sight only keeps a button registered again from running slot_clicked
    // twice per click.
    const bool known = m_buttons.contains(button);
    m_buttons[button] = type;
    if (!known)
        connect(button, &QAbstractButton::clicked, this, &AnchorWidget::slot_clicked);
}

void AnchorWidget::setAnchorType(AnchorType type)
{
    m_type = type;
    present();
}

void AnchorWidget::present()
{
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it) {
        // A radio button would otherwise refuse to be unchecked by code.
        it.key()->setAutoExclusive(false);
        it.key()->setChecked(it.value() == m_type);
    }
}

// The buttons show pictures only: their texts stay empty in every language.
void AnchorWidget::notifyLanguage()
{
    for (QAbstractButton* button : m_buttons.keys())
        button->setText(QString());
}

void AnchorWidget::slot_clicked()
{
    auto* button = qobject_cast<QAbstractButton*>(sender());
    if (button == nullptr || !m_buttons.contains(button))
        return;
    m_type = m_buttons.value(button);
    // With exclusivity off, clicking the checked cell unchecks it; this checks it again.
    present();
    emit signal_anchor_changed(m_type);
}

void AnchorWidget::onNotifyLanguage() { notifyLanguage(); }
