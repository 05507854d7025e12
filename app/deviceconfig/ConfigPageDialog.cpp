/*
 * Carries records between the parameter manager and the pages: present copies a set's default
 * record into m_param and onto its page, and fetch takes the same route back. A derived
 * constructor has to build its form first and then call setPages, which presents every page.
 */
#include "ConfigPageDialog.h"

#include "devicestore/deviceParamTransfer.h"
#include "foundation/CUiPropertyObj.h"
#include "widgets/CMessageBox.h"

#include "qovlink/qovParamMgr.h"

// There must be at least as many working copies as pages, because m_param is indexed by the page's
// light source and never grows.
ConfigPageDialog::ConfigPageDialog(QWidget* parent, const QString& configName, PermissionType right,
                                   bool writesController, int workingCopies)
    : CDialog(parent, CDialog::defaultWindowFlags(), configName), m_right(right), m_writesController(writesController),
      m_param(size_t(workingCopies))
{
}

ConfigPageDialog::~ConfigPageDialog()
{
    // The pages are still alive here, since child widgets are deleted later, by the base
    // destructor.
    for (ParaBase* page : m_pages)
        CUiPropertyObj::removeWidgetPermision(page);
}

void ConfigPageDialog::setPages(const std::vector<ParaBase*>& pages)
{
    m_pages = pages;
    for (size_t light = 0; light < m_pages.size(); ++light) {
        CUiPropertyObj::setupWidgetPermision(m_pages[light], m_right, PermissionModeDisable);
        present(int(light));
    }
}

void ConfigPageDialog::present(int lightSource)
{
    if (lightSource < 0 || size_t(lightSource) >= m_pages.size())
        return;
    const QovParam set = QovParamMgr::instance()->getQovParam(lightSource);
    m_param[size_t(lightSource)] = set.tolmPars.getParam(QovTolmParamArray::kDefaultName);
    m_pages[size_t(lightSource)]->setParam(m_param[size_t(lightSource)], lightSource);
}

void ConfigPageDialog::fetch(int lightSource)
{
    if (lightSource < 0 || size_t(lightSource) >= m_pages.size())
        return;
    QovTolmParam& record = m_param[size_t(lightSource)];
    ParaBase* page = m_pages[size_t(lightSource)];
    page->fetch();
    page->getParam(record);
    QovParamMgr* params = QovParamMgr::instance();
    // The set is read afresh and only this record is put into it, so its other contents are kept.
    QovParam set = params->getQovParam(lightSource);
    set.tolmPars.setParam(record);
    params->setQovParam(set, lightSource);
    if (m_writesController)
        SaveParamToDevice();
}

void ConfigPageDialog::on_btnOK_clicked()
{
    // The pages are disabled without the right, and nothing is stored either.
    if (CUiPropertyObj::isItemHasPermision(m_right)) {
        // Reached when the right is refused, which isItemHasPermision reports as true; the dialog
        // stays open.
        CMessageBox::showMes(this, CUiPropertyObj::hasNoPermissionString(m_right), CMessageBox::MSG_STRING_TIP(), 8);
        return;
    }
    for (size_t light = 0; light < m_pages.size(); ++light)
        fetch(int(light));
    afterCommit();
    accept();
}

void ConfigPageDialog::on_btnCancel_clicked() { reject(); }
