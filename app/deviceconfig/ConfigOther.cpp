/*
 * Moves the mark-control block between the page's copy of the record and the widgets, in both
 * directions through updateData. The platform address takes a second path: presenting reads it
 * from the UI settings, fetching holds it in m_platformAddress, and applyPlatformAddress alone
 * writes it back. A host therefore has to fetch before it applies, or a newly typed address is not
 * the one stored.
 */
#include "ConfigOther.h"

#include "foundation/CUiPropertyObj.h"
#include "foundation/UiParamMgr.h"
#include "ui_ConfigOther.h"

#include <utility>

ConfigOther::ConfigOther(QWidget* parent) : ParaBase(parent), ui(std::make_unique<Ui::ConfigOther>())
{
    ui->setupUi(this);
    setupStyleSheet();
    initialize();
    ui->borderWidth_show->hide();
}

ConfigOther::~ConfigOther() = default;

void ConfigOther::initialize()
{
    ui->leStartMarkDelay->setRange(0, 9999);
    ui->leFinishMarkDelay->setRange(0, 9999);
    ui->leTotalMarkTime->setRange(0, 99999999);
    ui->leTotalPart->setRange(0, 999999);
    ui->galvMaxSpeed->setRange(1, 10000);
    ui->galvMinSpeed->setRange(1, 10000);
    ui->leTotalMarkTime->setReadOnly(true);
    ui->leTotalPart->setReadOnly(true);
    ui->chkDisableReachTotalCount->hide();
    ui->chkEnablePowerOffSaveFile->hide();
    updateData(false);
}

void ConfigOther::getParam(QovTolmParam& out) { out.tolmExtParam.markCtrlPara = m_pageParam.tolmExtParam.markCtrlPara; }

void ConfigOther::present() { updateData(false); }

void ConfigOther::fetch() { updateData(true); }

void ConfigOther::updateData(bool fromWidgets)
{
    QovMarkCtrlParam& mark = m_pageParam.tolmExtParam.markCtrlPara;
    if (!fromWidgets) {
        ui->leStartMarkDelay->setValue(mark.startMarkDelayTime);
        ui->leFinishMarkDelay->setValue(mark.endMarkDelayTime);
        ui->leTotalMarkTime->setValue(mark.totalMarkTime);
        ui->leTotalPart->setValue(mark.totalMarkCount);
        ui->galvMaxSpeed->setValue(mark.galvMaxSpeed);
        ui->galvMinSpeed->setValue(mark.galvMinSpeed);
        ui->chkDisableReachTotalCount->setChecked(mark.bForbidMarkAfterNums);
        ui->chkEnablePowerOffSaveFile->setChecked(mark.bAutoProtectFile);
        m_platformAddress = QString::fromStdString(UiParamMgr::instance()->get().serverUrl);
        ui->lineEdit_server->setText(m_platformAddress);
        // Without the right the field is read-only, and the fetching half below then leaves
        // m_platformAddress as presented.
        ui->lineEdit_server->setReadOnly(!mayChangePlatformAddress());
        return;
    }
    mark.startMarkDelayTime = ui->leStartMarkDelay->value();
    mark.endMarkDelayTime = ui->leFinishMarkDelay->value();
    // The two counters cannot be typed into, yet they are copied back with the rest of the block.
    mark.totalMarkTime = ui->leTotalMarkTime->value();
    mark.totalMarkCount = ui->leTotalPart->value();
    mark.galvMaxSpeed = ui->galvMaxSpeed->value();
    mark.galvMinSpeed = ui->galvMinSpeed->value();
    // Limits entered the wrong way round are exchanged, not refused: minimum 8000 with maximum
    // 5000 is stored as minimum 5000 and maximum 8000.
    if (mark.galvMinSpeed > mark.galvMaxSpeed)
        std::swap(mark.galvMinSpeed, mark.galvMaxSpeed);
    mark.bForbidMarkAfterNums = ui->chkDisableReachTotalCount->isChecked();
    mark.bAutoProtectFile = ui->chkEnablePowerOffSaveFile->isChecked();
    if (mayChangePlatformAddress())
        m_platformAddress = ui->lineEdit_server->text();
}

bool ConfigOther::mayChangePlatformAddress()
{
    // isItemHasPermision answers whether the right is refused.
    return !CUiPropertyObj::isItemHasPermision(PermissionSystemSettingUserManage);
}

void ConfigOther::applyPlatformAddress()
{
    UiParamMgr* settings = UiParamMgr::instance();
    UiParam param = settings->get();
    const std::string address = m_platformAddress.toStdString();
    // An unchanged address returns before set and save, so confirming the page without an edit
    // does not rewrite the settings.
    if (!mayChangePlatformAddress() || param.serverUrl == address)
        return;
    param.serverUrl = address;
    settings->set(param);
    settings->save();
}
