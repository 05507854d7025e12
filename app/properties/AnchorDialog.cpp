#include "AnchorDialog.h"

#include "AnchorWidget.h"
#include "CApp.h"

#include <QGridLayout>
#include <QPushButton>

AnchorDialog::AnchorDialog(QWidget* parent) : CDialog(parent)
{
    resize(192, 83);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    m_anchor = new AnchorWidget(this);
    m_anchor->setObjectName(QStringLiteral("widget_anchor"));
    grid->addWidget(m_anchor, 0, 0);

    auto* side = new QWidget(this);
    side->setObjectName(QStringLiteral("widget_2"));
    auto* sideGrid = new QGridLayout(side);
    sideGrid->setObjectName(QStringLiteral("gridLayout_2"));
    sideGrid->setContentsMargins(0, 0, 0, 0);
    sideGrid->setRowStretch(0, 1);
    m_ok = new QPushButton(side);
    m_ok->setObjectName(QStringLiteral("btn_ok"));
    m_cancel = new QPushButton(side);
    m_cancel->setObjectName(QStringLiteral("btn_cancel"));
    sideGrid->addWidget(m_ok, 1, 0);
    sideGrid->addWidget(m_cancel, 2, 0);
    grid->addWidget(side, 0, 1);

    connect(m_ok, &QPushButton::clicked, this, &AnchorDialog::slot_ok);
    connect(m_cancel, &QPushButton::clicked, this, &AnchorDialog::slot_cancel);
    connect(CApp::instance(), &CApp::signalLanguageChanage, this, &AnchorDialog::onNotifyLanguage);
    setupStyleSheet();
    notifyLanguage();
}

void AnchorDialog::setAnchorType(AnchorType type) { m_anchor->setAnchorType(type); }

AnchorType AnchorDialog::getAnchorType() const { return m_anchor->getAnchorType(); }

void AnchorDialog::notifyLanguage()
{
    setWindowTitle(tr("选择位置坐标基准"));
    m_ok->setText(tr("确定"));
    m_cancel->setText(tr("取消"));
}

void AnchorDialog::slot_ok() { accept(); }

void AnchorDialog::slot_cancel() { reject(); }

void AnchorDialog::onNotifyLanguage() { notifyLanguage(); }
