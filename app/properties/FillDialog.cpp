/*
 * Edits a fill record through one FillWidget page per layer, with radio buttons choosing the
 * visible page. setParam stores the record and present hands each page its layer; on OK, fetch
 * collects the pages and outline options again before the dialog closes. The static keepObj is
 * shared by all instances and carries the confirmed choice to the next dialog.
 */
#include "FillDialog.h"

#include "FillWidget.h"
#include "ui_FillDialog.h"

#include <QHBoxLayout>
#include <QRadioButton>

bool FillDialog::keepObj = true;

FillDialogParam::FillDialogParam()
{
    param.enableEdge = false;
    param.edgeFirst = false;
}

FillDialog::FillDialog(QWidget* parent)
    : CDialog(parent, defaultWindowFlags(), QStringLiteral("FillDialog")), ui(std::make_unique<Ui::FillDialog>())
{
    ui->setupUi(this);
    auto* layerRow = new QHBoxLayout(ui->group_layer);
    layerRow->setContentsMargins(12, 12, 12, 12);
    layerRow->setSpacing(20);
    for (int i = 0; i < int(FillParam::kLayerCount); ++i) {
        m_layers[i] = new QRadioButton(QString::number(i + 1), ui->group_layer);
        // The label counts from 1 but the property from 0: button 3 carries layer 2, the index
        // that setLayer expects.
        m_layers[i]->setProperty("Layer", i);
        layerRow->addWidget(m_layers[i]);
        connect(m_layers[i], &QRadioButton::clicked, this, &FillDialog::on_layer_clicked);
    }
    layerRow->addStretch();
    // Pages are created in layer order, so m_pages[i] edits layer i. The stacked widget is their
    // parent and deletes them.
    for (auto*& page : m_pages) {
        page = new FillWidget(ui->stackedWidget);
        ui->stackedWidget->addWidget(page);
    }
    connect(ui->btn_ok, &QPushButton::clicked, this, &FillDialog::on_btn_ok_clicked);
    connect(ui->btn_cancel, &QPushButton::clicked, this, &FillDialog::on_btn_cancel_clicked);
    setupStyleSheet();
    // Needs the buttons and pages created above, since it uses both arrays without null checks.
    setLayer(0);
    present();
}

FillDialog::~FillDialog() = default;

// Copies member by member: a field of the record not listed here keeps the dialog's own value.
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
    ui->check_outlineEnable->setChecked(m_param.param.enableEdge);
    ui->check_outlineFirst->setChecked(m_param.param.edgeFirst);
    // Shows the last confirmed choice, not the keepObj given to setParam.
    ui->check_keepObj->setChecked(keepObj);
}

void FillDialog::fetch()
{
    // Hidden pages are read too, so input on one layer survives switching to another before OK.
    for (size_t i = 0; i < FillParam::kLayerCount; ++i) {
        m_pages[i]->fetch();
        m_param.param.layer[i] = m_pages[i]->layerParam();
    }
    m_param.param.enableEdge = ui->check_outlineEnable->isChecked();
    m_param.param.edgeFirst = ui->check_outlineFirst->isChecked();
    m_param.keepObj = ui->check_keepObj->isChecked();
    keepObj = m_param.keepObj;
}

void FillDialog::setLayer(int layer)
{
    if (layer < 0 || layer >= int(FillParam::kLayerCount))
        return;
    // setChecked does not emit clicked, so this does not lead back into on_layer_clicked.
    for (int i = 0; i < int(FillParam::kLayerCount); ++i)
        m_layers[i]->setChecked(i == layer);
    ui->stackedWidget->setCurrentWidget(m_pages[layer]);
}

void FillDialog::on_btn_ok_clicked()
{
    fetch();
    accept();
}

void FillDialog::on_btn_cancel_clicked() { reject(); }

void FillDialog::on_layer_clicked()
{
    // sender is null when the slot is called directly; the cast then fails and the layer stays as
    // it is.
    if (auto* button = qobject_cast<QRadioButton*>(sender()))
        setLayer(button->property("Layer").toInt());
}
