#include "FillDialog.h"

#include "FillWidget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

bool FillDialog::keepObj = true;

FillDialogParam::FillDialogParam()
{
    param.enableEdge = false;
    param.edgeFirst = false;
}

FillDialog::FillDialog(QWidget* parent) : CDialog(parent, defaultWindowFlags(), QStringLiteral("FillDialog"))
{
    resize(333, 300);
    setWindowTitle(tr("填充"));
    auto* grid = new QGridLayout(this);
    grid->setSpacing(10);
    grid->setContentsMargins(10, 10, 10, 10);

    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("widget"));
    auto* topRow = new QHBoxLayout(top);
    topRow->setSpacing(20);
    topRow->setContentsMargins(0, 10, 0, 10);
    m_outlineEnable = new QCheckBox(tr("使能轮廓"), top);
    m_outlineEnable->setObjectName(QStringLiteral("check_outlineEnable"));
    m_outlineFirst = new QCheckBox(tr("轮廓优先"), top);
    m_outlineFirst->setObjectName(QStringLiteral("check_outlineFirst"));
    m_keepObj = new QCheckBox(tr("保留对象独立"), top);
    m_keepObj->setObjectName(QStringLiteral("check_keepObj"));
    topRow->addWidget(m_outlineEnable);
    topRow->addWidget(m_outlineFirst);
    topRow->addWidget(m_keepObj);
    topRow->addStretch();
    grid->addWidget(top, 0, 0);

    auto* layerBox = new QGroupBox(tr("填充"), this);
    layerBox->setObjectName(QStringLiteral("group_layer"));
    auto* layerRow = new QHBoxLayout(layerBox);
    layerRow->setContentsMargins(12, 12, 12, 12);
    layerRow->setSpacing(20);
    for (int i = 0; i < int(FillParam::kLayerCount); ++i) {
        m_layers[i] = new QRadioButton(QString::number(i + 1), layerBox);
        m_layers[i]->setProperty("Layer", i);
        layerRow->addWidget(m_layers[i]);
        connect(m_layers[i], &QRadioButton::clicked, this, &FillDialog::on_layer_clicked);
    }
    layerRow->addStretch();
    grid->addWidget(layerBox, 1, 0);

    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    for (auto*& page : m_pages) {
        page = new FillWidget(m_stack);
        m_stack->addWidget(page);
    }
    grid->addWidget(m_stack, 2, 0);

    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("widget_2"));
    auto* bottomRow = new QHBoxLayout(bottom);
    bottomRow->setSpacing(10);
    bottomRow->setContentsMargins(0, 10, 0, 10);
    bottomRow->addStretch();
    auto* ok = new QPushButton(tr("确认"), bottom);
    ok->setObjectName(QStringLiteral("btn_ok"));
    auto* cancel = new QPushButton(tr("取消"), bottom);
    cancel->setObjectName(QStringLiteral("btn_cancel"));
    bottomRow->addWidget(ok);
    bottomRow->addWidget(cancel);
    grid->addWidget(bottom, 3, 0);
    connect(ok, &QPushButton::clicked, this, &FillDialog::on_btn_ok_clicked);
    connect(cancel, &QPushButton::clicked, this, &FillDialog::on_btn_cancel_clicked);

    setupStyleSheet();
    setLayer(0);
    present();
}

void FillDialog::setParam(const FillDialogParam& param)
{
    for (size_t i = 0; i < FillParam::kLayerCount; ++i)
        m_param.param.layer[i] = param.param.layer[i];
    m_param.param.enableEdge = param.param.enableEdge;
    m_param.param.edgeFirst = param.param.edgeFirst;
    m_param.param.simplify = param.param.simplify;
    m_param.param.userData = param.param.userData;
    m_param.keepObj = param.keepObj;
    present();
}

void FillDialog::present()
{
    for (size_t i = 0; i < FillParam::kLayerCount; ++i) {
        m_pages[i]->setLayerParam(m_param.param.layer[i]);
        m_pages[i]->present();
    }
    m_outlineEnable->setChecked(m_param.param.enableEdge);
    m_outlineFirst->setChecked(m_param.param.edgeFirst);
    m_keepObj->setChecked(keepObj);
}

void FillDialog::fetch()
{
    for (size_t i = 0; i < FillParam::kLayerCount; ++i) {
        m_pages[i]->fetch();
        m_param.param.layer[i] = m_pages[i]->layerParam();
    }
    m_param.param.enableEdge = m_outlineEnable->isChecked();
    m_param.param.edgeFirst = m_outlineFirst->isChecked();
    m_param.keepObj = m_keepObj->isChecked();
    keepObj = m_param.keepObj;
}

void FillDialog::setLayer(int layer)
{
    if (layer < 0 || layer >= int(FillParam::kLayerCount))
        return;
    for (int i = 0; i < int(FillParam::kLayerCount); ++i)
        m_layers[i]->setChecked(i == layer);
    m_stack->setCurrentWidget(m_pages[layer]);
}

void FillDialog::on_btn_ok_clicked()
{
    fetch();
    accept();
}

void FillDialog::on_btn_cancel_clicked() { reject(); }

void FillDialog::on_layer_clicked()
{
    if (auto* button = qobject_cast<QRadioButton*>(sender()))
        setLayer(button->property("Layer").toInt());
}
