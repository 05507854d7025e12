/*
 * Shows the axis records of one parameter set on tab pages and collects the edits again. present()
 * copies m_param into the pages, fetch() reads the pages back into m_param, and applyEdits()
 * carries just the edited records into another set. The pages rely on their order: axis pages come
 * first, in array order, and the rotary page is last. editParameterSetZero() runs the whole cycle
 * on set 0.
 */
#include "AxisSettingDialog.h"

#include "ui_AxisTabDialog.h"

#include "AxisSettingWidget.h"
#include "WhirlHitWidget.h"
#include "qovlink/qovParamMgr.h"
#include "widthFactorStore.h"

#include <QCloseEvent>

AxisSettingDialog::AxisSettingDialog(QWidget* parent) : AxisTabDialog(parent, QStringLiteral("AxisSettingDialog"))
{
    // Replaces the copy of set 0 loaded by the base class. The number of axis pages is taken from
    // this default set, and a later setParam() refills the pages but adds none.
    m_param = QovParam();
    setProperty("class", "tabdlg");
    setupStyleSheet();
    const int axes = static_cast<int>(m_param.tolmPars.getParam(QovTolmParamArray::kDefaultName).axParArray.size());
    for (int i = 0; i < axes; ++i)
        ui->tabWidget->addTab(new AxisSettingWidget, QStringLiteral("%1%2").arg(tr("Axis")).arg(i + 1));
    // Has to stay the last tab: whirlPage() takes the last one, and present() and fetch() leave it
    // out of their axis loops.
    ui->tabWidget->addTab(new WhirlHitWidget, tr("Marking Parameter Settings While Rotating"));
    present();
}

AxisSettingDialog::~AxisSettingDialog()
{
    // Test moves still running are stopped and waited for before the pages go.
    for (int i = 0; i < ui->tabWidget->count(); ++i)
        if (AxisSettingWidget* page = property(i))
            page->finishMove();
}

void AxisSettingDialog::setParam(const QovParam& set)
{
    m_param = set;
    present();
}

AxisSettingWidget* AxisSettingDialog::property(int index) const
{
    // Null for an index out of range and for the rotary page, so callers can loop over all tabs
    // and test the result.
    return qobject_cast<AxisSettingWidget*>(ui->tabWidget->widget(index));
}

WhirlHitWidget* AxisSettingDialog::whirlPage() const
{
    return qobject_cast<WhirlHitWidget*>(ui->tabWidget->widget(ui->tabWidget->count() - 1));
}

void AxisSettingDialog::present()
{
    QovTolmParam entry = m_param.tolmPars.getParam(QovTolmParamArray::kDefaultName);
    const int n = static_cast<int>(entry.axParArray.size());
    // With 4 axis pages there are 5 tabs, so i runs from 0 to 3.
    for (int i = 0; i <= ui->tabWidget->count() - 2; ++i) {
        AxisSettingWidget* page = property(i);
        if (page == nullptr)
            continue;
        if (i < n) {
            // The id follows the position in the array, whatever the record held. Only the local
            // copy changes here; m_param gets the id through fetch().
            entry.axParArray[i].setting.axisId = i;
            page->setAxisParam(entry.axParArray[i]);
            page->setQovAxisExtParam(entry.tolmExtParam.axisExtPara);
        }
        page->present();
    }
    if (WhirlHitWidget* page = whirlPage()) {
        page->m_rotMovePar = m_param.extMarkerPar.rotMovePar;
        page->m_rotMovePar.fWidthFactor = axismark::storedWidthFactor(page->m_rotMovePar.fWidthFactor);
        page->m_axisCount = n;
        page->present();
    }
}

void AxisSettingDialog::fetch()
{
    QovTolmParam entry = m_param.tolmPars.getParam(QovTolmParamArray::kDefaultName);
    const int n = static_cast<int>(entry.axParArray.size());
    for (int i = 0; i < ui->tabWidget->count() - 1 && i < n; ++i) {
        AxisSettingWidget* page = property(i);
        if (page == nullptr)
            continue;
        page->fetch(0);
        entry.axParArray[i] = page->getAxisParam();
        entry.tolmExtParam.axisExtPara = page->getQovAxisExtParam();
    }
    m_param.tolmPars.setParam(entry);
    if (WhirlHitWidget* page = whirlPage()) {
        page->fetch();
        m_param.extMarkerPar.rotMovePar = page->m_rotMovePar;
    }
}

void AxisSettingDialog::applyEdits(QovParam& target) const
{
    QovTolmParam entry = target.tolmPars.getParam(QovTolmParamArray::kDefaultName);
    const QovTolmParam& edited = m_param.tolmPars.getParam(QovTolmParamArray::kDefaultName);
    entry.axParArray = edited.axParArray;
    entry.tolmExtParam.axisExtPara = edited.tolmExtParam.axisExtPara;
    // entry is a copy, so the changes reach the target only through setParam().
    target.tolmPars.setParam(entry);
    target.extMarkerPar.rotMovePar = m_param.extMarkerPar.rotMovePar;
}

void AxisSettingDialog::fetchInto(QovParam& set)
{
    fetch();
    applyEdits(set);
}

void AxisSettingDialog::on_btn_yes_clicked()
{
    // Unlike the base class, Confirm stores nothing itself: the edits stay in m_param for the
    // caller.
    fetch();
    accept();
}

void AxisSettingDialog::closeEvent(QCloseEvent* event)
{
    for (int i = 0; i < ui->tabWidget->count(); ++i)
        if (AxisSettingWidget* page = property(i))
            page->finishMove();
    AxisTabDialog::closeEvent(event);
}

bool AxisSettingDialog::editParameterSetZero(QWidget* parent)
{
    QovParamMgr* manager = QovParamMgr::instance();
    AxisSettingDialog dialog(parent);
    dialog.setParam(manager->getQovParam(0));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Read again because set 0 may have changed while the dialog was open.
    QovParam fresh = manager->getQovParam(0);
    dialog.applyEdits(fresh);
    manager->setQovParam(fresh, 0);
    axismark::storeWidthFactor(fresh.extMarkerPar.rotMovePar.fWidthFactor);
    return true;
}
