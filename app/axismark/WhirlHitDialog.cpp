/*
 * Shows and edits the cart width-extension settings on two tabs, an axis page and a rotary-move
 * page. Data goes from the working copy m_param to the pages in present(), and from the pages into
 * whichever set the caller passes in fetchInto(). On both paths the width factor also passes
 * through the separate width-factor store.
 */
#include "WhirlHitDialog.h"

#include "ui_AxisTabDialog.h"

#include "WhirlHitWidget.h"
#include "AxisSettingWidget.h"
#include "widthFactorStore.h"

#include <QCloseEvent>

WhirlHitDialog::WhirlHitDialog(QWidget* parent)
    : AxisTabDialog(parent, QString()), m_axisPage(new AxisSettingWidget), m_modePage(new WhirlHitWidget)
{
    setWindowTitle(tr("小车扩幅参数设置"));
    setProperty("class", "tabdlg");
    ui->tabWidget->addTab(m_axisPage, tr("Axis"));
    ui->tabWidget->addTab(m_modePage, tr("小车扩幅参数设置"));
    ui->tabWidget->setCurrentIndex(0);
    present();
}

// Destruction need not follow a close event, so the axis move is finished here as well as in
// closeEvent().
WhirlHitDialog::~WhirlHitDialog() { m_axisPage->finishMove(); }

void WhirlHitDialog::present()
{
    const QovTolmParam& entry = m_param.tolmPars.getParam(QovTolmParamArray::kDefaultName);
    m_axisPage->setAxisParam(m_param.extMarkerPar.rotMoveParExt);
    m_axisPage->setQovAxisExtParam(entry.tolmExtParam.axisExtPara);
    m_axisPage->present();
    m_modePage->m_rotMovePar = m_param.extMarkerPar.rotMovePar;
    // The record's own factor is handed to the store, and the page shows what the store returns.
    m_modePage->m_rotMovePar.fWidthFactor = axismark::storedWidthFactor(m_modePage->m_rotMovePar.fWidthFactor);
    m_modePage->m_axisCount = static_cast<int32_t>(entry.axParArray.size());
    m_modePage->present();
}

void WhirlHitDialog::fetch() { fetchInto(m_param); }

void WhirlHitDialog::fetchInto(QovParam& set)
{
    // This is a copy, so the axis edits reach the set through setParam() below, and the parts of
    // the entry not edited here go back as they were.
    QovTolmParam entry = set.tolmPars.getParam(QovTolmParamArray::kDefaultName);
    m_modePage->fetch();
    set.extMarkerPar.rotMovePar = m_modePage->m_rotMovePar;
    axismark::storeWidthFactor(m_modePage->m_rotMovePar.fWidthFactor);
    m_axisPage->fetch(0);
    set.extMarkerPar.rotMoveParExt = m_axisPage->getAxisParam();
    entry.tolmExtParam.axisExtPara = m_axisPage->getQovAxisExtParam();
    set.tolmPars.setParam(entry);
}

void WhirlHitDialog::closeEvent(QCloseEvent* event)
{
    m_axisPage->finishMove();
    AxisTabDialog::closeEvent(event);
}
