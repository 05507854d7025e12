/*
 * Edits the clamp axis and the clamp's rotate-and-move record on two tabs. present() fills the
 * pages from the working copy m_param, and fetchInto() reads them back into whichever parameter
 * set it is given.
 */
#include "ClampDialog.h"

#include "ui_AxisTabDialog.h"

#include "ClampWidget.h"
#include "AxisSettingWidget.h"
#include "widthFactorStore.h"

#include <QCloseEvent>

ClampDialog::ClampDialog(QWidget* parent)
    : AxisTabDialog(parent, QStringLiteral("ClampDialog")), m_axisPage(new AxisSettingWidget), m_modePage(new ClampWidget)
{
    setWindowTitle(tr("夹爪参数设置"));
    setProperty("class", "tabdlg");
    // The pages are created without a parent; addTab() hands them to the tab widget.
    ui->tabWidget->addTab(m_axisPage, tr("Axis"));
    ui->tabWidget->addTab(m_modePage, tr("夹爪参数设置"));
    ui->tabWidget->setCurrentIndex(0);
    present();
}

// Also covers a dialog destroyed without a close event.
ClampDialog::~ClampDialog() { m_axisPage->finishMove(); }

void ClampDialog::present()
{
    const QovTolmParam& entry = m_param.tolmPars.getParam(QovTolmParamArray::kDefaultName);
    m_axisPage->setAxisParam(m_param.extMarkerPar.clampParExt);
    m_axisPage->setQovAxisExtParam(entry.tolmExtParam.axisExtPara);
    m_axisPage->present();
    m_modePage->m_rotMovePar = m_param.extMarkerPar.clampPar;
    m_modePage->present();
}

void ClampDialog::fetch() { fetchInto(m_param); }

void ClampDialog::fetchInto(QovParam& set)
{
    // Works on a copy of the entry, so its other settings survive when setParam() stores it.
    QovTolmParam entry = set.tolmPars.getParam(QovTolmParamArray::kDefaultName);
    m_modePage->fetch();
    set.extMarkerPar.clampPar = m_modePage->m_rotMovePar;

    m_axisPage->fetch(0);
    set.extMarkerPar.clampParExt = m_axisPage->getAxisParam();
    entry.tolmExtParam.axisExtPara = m_axisPage->getQovAxisExtParam();
    set.tolmPars.setParam(entry);
}

void ClampDialog::closeEvent(QCloseEvent* event)
{
    m_axisPage->finishMove();
    AxisTabDialog::closeEvent(event);
}
