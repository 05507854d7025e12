/*
 * Moves the red-light part of a controller record between m_pageParam and the form, and runs a
 * preview with the values shown. present fills the fields from the record and fetch reads them
 * back, both through updateData; getParam then copies out what the last fetch stored. The preview
 * borrows parameter set 0 for the length of the job and restores it afterwards.
 */
#include "ConfigRedLight.h"

#include "foundation/CApp.h"
#include "foundation/Translate.h"
#include "markpanel/MarkStatusDlg.h"
#include "ui_ConfigRedLight.h"
#include "widgets/CMessageBox.h"

#include "qovlink/qovClientProcess.h"
#include "qovlink/qovDevMgr.h"
#include "qovlink/qovError.h"
#include "qovlink/qovMarkCtrlData.h"
#include "qovlink/qovParamMgr.h"

#include <QSignalBlocker>

namespace {

ConfigRedLight::DocumentSource& documentSource()
{
    // Built on first use and shared by all pages of this class, so the source has to be set only
    // once.
    static ConfigRedLight::DocumentSource source;
    return source;
}

// Puts the record in place of the entry of its name in parameter set 0 and saves the set.
void storeInSet0(const QovTolmParam& record)
{
    QovParamMgr* params = QovParamMgr::instance();
    // The change is made on a local copy; set 0 itself changes only with setQovParam.
    QovParam set = params->getQovParam(0);
    set.tolmPars.setParam(record);
    params->setQovParam(set, 0);
}

}  // namespace

ConfigRedLight::ConfigRedLight(QWidget* parent) : ParaBase(parent), ui(std::make_unique<Ui::ConfigRedLight>())
{
    ui->setupUi(this);
    setupStyleSheet();
    initialize();
    // The hidden box still carries bInnerSrc from present to fetch, so the record does not lose
    // the value.
    ui->chkLaserContainsRedLight->hide();
}

ConfigRedLight::~ConfigRedLight() = default;

void ConfigRedLight::setCurrentDocumentSource(DocumentSource source) { documentSource() = std::move(source); }

void ConfigRedLight::initialize()
{
    ui->leRedLightSpeed->setRange(0, 99999, 1);
    ui->leRoX->setRange(-1000, 1000, 2);
    ui->leRoY->setRange(-1000, 1000, 2);
    ui->leRsX->setRange(0.0001, 100, 4);
    ui->leRsY->setRange(0.0001, 100, 4);
    // The record stores the list position as its outline type, so the order of these items must
    // not change.
    ui->cmbRedLightType->addItem(tr("Graphic bounding rectangle box"), 0);
    ui->cmbRedLightType->addItem(tr("Graphic contour line"), 1);
    present();
}

// Edits still in the fields are not included; fetch has to run first.
void ConfigRedLight::getParam(QovTolmParam& out) { out.redParam = m_pageParam.redParam; }

void ConfigRedLight::present() { updateData(false); }

void ConfigRedLight::fetch() { updateData(true); }

void ConfigRedLight::updateData(bool toRecord)
{
    RedlightParam& red = m_pageParam.redParam;
    if (!toRecord) {
        {
            // Filling the list from the record must not look like a choice by the operator.
            const QSignalBlocker blocker(ui->cmbRedLightType);
            // An outline type the list does not have shows no item.
            ui->cmbRedLightType->setCurrentIndex(red.outlineType >= 0 && red.outlineType < ui->cmbRedLightType->count()
                                                     ? red.outlineType
                                                     : -1);
        }
        ui->leRedLightSpeed->setValue(double(red.speed));
        ui->leRoX->setValue(red.offset.x);
        ui->leRoY->setValue(red.offset.y);
        ui->leRsX->setValue(red.scale.x);
        ui->leRsY->setValue(red.scale.y);
        ui->chkLaserContainsRedLight->setChecked(red.bInnerSrc);
        return;
    }
    red.outlineType = ui->cmbRedLightType->currentIndex();
    red.speed = float(ui->leRedLightSpeed->value());
    red.offset = {ui->leRoX->value(), ui->leRoY->value()};
    red.scale = {ui->leRsX->value(), ui->leRsY->value()};
    red.bInnerSrc = ui->chkLaserContainsRedLight->isChecked();
}

int ConfigRedLight::getRedType() const
{
    // With no item selected the data is an invalid QVariant, which becomes 0.
    const QVariant value = ui->cmbRedLightType->currentData();
    return value.isValid() ? value.toInt() : 0;
}

// The job takes its controller record from parameter set 0, so the page's record stands in
// set 0 while the preview runs; the set's own record is put back afterwards, so that the host
// dialog's Cancel still leaves the parameters as they were.
void ConfigRedLight::on_btnRedLightPreView_clicked()
{
    fetch();
    // Read before the next line replaces the entry, otherwise there would be nothing to put back.
    const QovTolmParam stored = QovParamMgr::instance()->getQovParam(0).tolmPars.getParam(m_pageParam.parName);
    storeInSet0(m_pageParam);

    QovMarkCtrlData control;
    control.markType = 1;
    control.bAsyn = true;
    control.bOnline = true;
    control.markCount = 1;
    control.bContinuousMark = true;
    control.bSelectMark = false;
    control.bRedLightMark = true;
    control.bSimulateMark = false;
    control.bNoLightMode = false;
    control.pointTime = 100;

    const std::shared_ptr<QovDev> device = QovDevMgr::instance()->getCurrentDev();
    const std::shared_ptr<QovDoc> document = documentSource() ? documentSource()() : nullptr;
    MarkStatusDlg status(this);
    const std::shared_ptr<QovClientProcess> client = CApp::instance() ? CApp::instance()->m_client : nullptr;
    // Without a client the error code leads to the message below instead of the status dialog.
    const SdkError result = client ? client->doMark(device, control, document) : qovlink::kInvalidDevice;
    if (result == 0)
        status.exec();
    else
        CMessageBox::showMes(this, Translate::qovErrorString(int(result)), CMessageBox::MSG_STRING_TIP(), 8);
    // Reached after success and failure alike. exec returns only when the status dialog closes, so
    // set 0 keeps the page's record until then.
    storeInSet0(stored);
}
