/*
 * Edits the roller part of a parameter set on two tab pages, one for the axis and one for the
 * rotate-and-move record. present() copies the values from m_param into the pages, and fetchInto()
 * reads the pages back into whichever set it is given; fetch() uses it on m_param itself. Closing
 * or destroying the dialog first lets the axis page finish its move.
 */
#include "RollerDialog.h"

#include "ui_AxisTabDialog.h"

#include "RollerWidget.h"
#include "AxisSettingWidget.h"
#include "widthFactorStore.h"

#include <QCloseEvent>

RollerDialog::RollerDialog(QWidget* parent)
    : AxisTabDialog(parent, QString()), m_axisPage(new AxisSettingWidget), m_modePage(new RollerWidget)
{
    setWindowTitle(tr("滚轴参数设置"));
    setProperty("class", "tabdlg");
    ui->tabWidget->addTab(m_axisPage, tr("Axis"));
    ui->tabWidget->addTab(m_modePage, tr("滚轴参数设置"));
    ui->tabWidget->setCurrentIndex(0);
    present();
}

RollerDialog::~RollerDialog() { m_axisPage->finishMove(); }

void RollerDialog::present()
{
    const QovTolmParam& entry = m_param.tolmPars.getParam(QovTolmParamArray::kDefaultName);
    m_axisPage->setAxisParam(m_param.extMarkerPar.rollerParExt);
    m_axisPage->setQovAxisExtParam(entry.tolmExtParam.axisExtPara);
    m_axisPage->present();
    m_modePage->m_rotMovePar = m_param.extMarkerPar.rollerPar;
    m_modePage->present();
}

void RollerDialog::fetch() { fetchInto(m_param); }

void RollerDialog::fetchInto(QovParam& set)
{
    // Works on a copy of the default entry, so only the setParam() at the end puts the axis values
    // into the set.
    QovTolmParam entry = set.tolmPars.getParam(QovTolmParamArray::kDefaultName);
    m_modePage->fetch();
    set.extMarkerPar.rollerPar = m_modePage->m_rotMovePar;

    m_axisPage->fetch(0);
    set.extMarkerPar.rollerParExt = m_axisPage->getAxisParam();
    entry.tolmExtParam.axisExtPara = m_axisPage->getQovAxisExtParam();
    set.tolmPars.setParam(entry);
}

void RollerDialog::closeEvent(QCloseEvent* event)
{
    m_axisPage->finishMove();
    AxisTabDialog::closeEvent(event);
}
