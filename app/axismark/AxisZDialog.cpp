/*
 * Edits the Z axis record on a single axis page. present() fills the page from m_param, and
 * fetchInto() writes the Z record and the test settings of the default entry into the given set,
 * which is a fresh set 0 on Confirm.
 */
#include "AxisZDialog.h"

#include "ui_AxisTabDialog.h"

#include "AxisSettingWidget.h"

#include <QCloseEvent>

AxisZDialog::AxisZDialog(QWidget* parent) : AxisTabDialog(parent, QString()), m_axisPage(new AxisSettingWidget)
{
    setWindowTitle(tr("Z轴"));
    ui->tabWidget->addTab(m_axisPage, tr("Axis"));
    present();
}

AxisZDialog::~AxisZDialog() { m_axisPage->finishMove(); }

void AxisZDialog::present()
{
    const QovTolmParam& entry = m_param.tolmPars.getParam(QovTolmParamArray::kDefaultName);
    m_axisPage->setAxisParam(m_param.extMarkerPar.axisZParExt);
    m_axisPage->setQovAxisExtParam(entry.tolmExtParam.axisExtPara);
    m_axisPage->present();
    // Comes last because the calls above rebuild the selector.
    m_axisPage->setAxisId(0);
}

void AxisZDialog::fetch() { fetchInto(m_param); }

void AxisZDialog::fetchInto(QovParam& set)
{
    QovTolmParam entry = set.tolmPars.getParam(QovTolmParamArray::kDefaultName);
    m_axisPage->fetch(0);
    set.extMarkerPar.axisZParExt = m_axisPage->getAxisParam();
    entry.tolmExtParam.axisExtPara = m_axisPage->getQovAxisExtParam();
    // entry is a copy and has to be written back.
    set.tolmPars.setParam(entry);
}

void AxisZDialog::closeEvent(QCloseEvent* event)
{
    m_axisPage->finishMove();
    AxisTabDialog::closeEvent(event);
}
