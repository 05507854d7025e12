#include "AnchorWidget.h"

#include "CApp.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QRadioButton>

AnchorWidget::AnchorWidget(QWidget* parent) : CWidget(parent)
{
    qRegisterMetaType<AnchorType>("AnchorType");
    resize(102, 85);
    auto* outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout_2"));
    auto* grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    outer->addLayout(grid, 0, 0);

    struct Cell {
        const char* name;
        AnchorType type;
    };
    static const Cell cells[] = {
        {"check_topleft", AnchorTopLeft},       {"check_top", AnchorTop},
        {"check_topright", AnchorTopRight},     {"check_left", AnchorLeft},
        {"check_center", AnchorCenter},         {"check_right", AnchorRight},
        {"check_bottomleft", AnchorBottomLeft}, {"check_bottom", AnchorBottom},
        {"check_bottomright", AnchorBottomRight},
    };
    for (const Cell& cell : cells) {
        QAbstractButton* button = nullptr;
        if (cell.type == AnchorCenter) {
            // The centre is drawn differently from the corners and edges.
            button = new QRadioButton(this);
        } else {
            button = new QCheckBox(this);
            button->setProperty("myCheck", QStringLiteral("org"));
        }
        button->setObjectName(QString::fromLatin1(cell.name));
        grid->addWidget(button, int(cell.type) / 3, int(cell.type) % 3);
        pushButton(button, cell.type);
    }
    connect(CApp::instance(), &CApp::signalLanguageChanage, this, &AnchorWidget::onNotifyLanguage);
    notifyLanguage();
    setAnchorType(AnchorCenter);
}

void AnchorWidget::pushButton(QAbstractButton* button, AnchorType type)
{
    if (button == nullptr)
        return;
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
    present();
    emit signal_anchor_changed(m_type);
}

void AnchorWidget::onNotifyLanguage() { notifyLanguage(); }
