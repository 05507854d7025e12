#include "TextModifyDialog.h"

#include "CApp.h"
#include "CLineEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

TextModifyDialog::TextModifyDialog(QWidget* parent) : CDialog(parent)
{
    resize(265, 128);
    auto* grid = new QGridLayout(this);
    m_sourceLabel = new QLabel(this);
    m_sourceLabel->setObjectName(QStringLiteral("label"));
    m_source = new CLineEdit(this);
    m_source->setObjectName(QStringLiteral("edit_source"));
    m_destinationLabel = new QLabel(this);
    m_destinationLabel->setObjectName(QStringLiteral("label_2"));
    m_destination = new CLineEdit(this);
    m_destination->setObjectName(QStringLiteral("edit_des"));
    grid->addWidget(m_sourceLabel, 0, 0);
    grid->addWidget(m_source, 0, 1);
    grid->addWidget(m_destinationLabel, 2, 0);
    grid->addWidget(m_destination, 2, 1);
    grid->setRowStretch(3, 1);
    auto* buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("widget"));
    auto* row = new QHBoxLayout(buttons);
    row->addStretch();
    m_ok = new QPushButton(buttons);
    m_ok->setObjectName(QStringLiteral("btn_ok"));
    m_cancel = new QPushButton(buttons);
    m_cancel->setObjectName(QStringLiteral("btn_cancel"));
    row->addWidget(m_ok);
    row->addWidget(m_cancel);
    grid->addWidget(buttons, 4, 0, 1, 2);
    connect(m_ok, &QPushButton::clicked, this, &TextModifyDialog::on_btn_ok_clicked);
    connect(m_cancel, &QPushButton::clicked, this, &TextModifyDialog::on_btn_cancel_clicked);
    setupStyleSheet();
    connect(CApp::instance(), &CApp::signalLanguageChanage, this, &TextModifyDialog::onNotifyLanguage);
    notifyLanguage();
}

void TextModifyDialog::setSourceString(const QString& text) { m_source->setText(text); }

QString TextModifyDialog::getSourceString() const { return m_source->text(); }

QString TextModifyDialog::getDestinationString() const { return m_destination->text(); }

void TextModifyDialog::notifyLanguage()
{
    setWindowTitle(tr("文本修改"));
    m_sourceLabel->setText(tr("原文本"));
    m_destinationLabel->setText(tr("变化后的文本"));
    m_ok->setText(tr("确认"));
    m_cancel->setText(tr("取消"));
}

void TextModifyDialog::on_btn_ok_clicked() { accept(); }

void TextModifyDialog::on_btn_cancel_clicked() { reject(); }

void TextModifyDialog::onNotifyLanguage() { notifyLanguage(); }
