/*
 * Moves one plan item between m_item and the form's widgets. The caller fills m_item and
 * m_nTriggerPort before initialize(), which sets the legend boxes and loads the form through
 * updateData(false). Browsing changes only the path field; m_item is written when OK has passed
 * its checks, so closing the dialog leaves the item as it was. Inputs already claimed by the
 * trigger, the stop inputs or the door are locked as "not part of the condition".
 */
#include "MultiFileMarkItemDlg.h"

#include "CMultiFileMarkDlg.h"
#include "foundation/Translate.h"
#include "ui_MultiFileMarkItemDlg.h"
#include "widgets/CMessageBox.h"
#include "widgets/FileDialogProxy.h"
#include "widgets/uiHelpers.h"

#include "mark/markControl.h"
#include "qovlink/qovDevMgr.h"
#include "qovlink/qovDirMgr.h"
#include "qovlink/qovParamMgr.h"

int MultiFileMarkItemDlg::m_nPulsePatternStatic = 1;
int MultiFileMarkItemDlg::m_nTimeIntervalStatic = 50;

MultiFileMarkItemDlg::MultiFileMarkItemDlg(QWidget* parent)
    : CDialog(parent, CDialog::defaultWindowFlags(), QString())
    , ui(std::make_unique<Ui::MultiFileMarkItemDlg>())
{
    ui->setupUi(this);
    setupStyleSheet();
    m_portChecks = {ui->chk_0, ui->chk_1, ui->chk_2, ui->chk_3, ui->chk_4};
    // Partially checked means "ignored", so a box that updateData(false) finds no stored level for
    // stays out of the condition.
    for (QCheckBox* box : m_portChecks)
        box->setCheckState(Qt::PartiallyChecked);
}

MultiFileMarkItemDlg::~MultiFileMarkItemDlg() = default;

void MultiFileMarkItemDlg::initialize()
{
    ui->chk_TipInvalid->setCheckState(Qt::PartiallyChecked);
    ui->chk_TipLow->setCheckState(Qt::Unchecked);
    ui->chk_TipHigh->setCheckState(Qt::Checked);
    // These three boxes only explain the states. They take neither focus nor mouse clicks, so the
    // user cannot change them.
    for (QCheckBox* legend : {ui->chk_TipInvalid, ui->chk_TipLow, ui->chk_TipHigh}) {
        legend->setFocusPolicy(Qt::NoFocus);
        legend->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    updateData(false);
}

void MultiFileMarkItemDlg::updateData(bool save)
{
    if (save) {
        m_item.docName = wholeText(ui->edit_FilePath).toStdString();
        m_item.devId = ui->combo_Dev->currentText().toStdString();
        // The list is rebuilt from empty with one entry per box: boxes high, low, ignored,
        // ignored, ignored give 1, 0, -1, -1, -1.
        m_item.portState.clear();
        for (QCheckBox* box : m_portChecks) {
            const Qt::CheckState state = box->checkState();
            m_item.portState.push_back(state == Qt::Checked ? 1 : state == Qt::Unchecked ? 0 : -1);
        }
        return;
    }
    showElided(ui->edit_FilePath, QString::fromStdString(m_item.docName));
    ui->combo_Dev->clear();
    for (const auto& dev : QovDevMgr::instance()->getValidDevList())
        if (auto control = dev->getMarkCtrl())
            ui->combo_Dev->addItem(QString::fromStdString(control->getDevInfo().devId));
    // findText gives -1 when the stored device is not in the list; the combo's own selection then
    // stands.
    const int current = ui->combo_Dev->findText(QString::fromStdString(m_item.devId));
    if (current >= 0)
        ui->combo_Dev->setCurrentIndex(current);

    for (int i = 0; i < kPorts && i < int(m_item.portState.size()); ++i) {
        const int level = m_item.portState[size_t(i)];
        m_portChecks[i]->setCheckState(level == 1 ? Qt::Checked : level == 0 ? Qt::Unchecked : Qt::PartiallyChecked);
    }
    // The trigger input is looked at by the run itself (it marks when the input falls), so it
    // is no part of an item's condition.
    if (m_nTriggerPort >= 0 && m_nTriggerPort < kPorts) {
        m_portChecks[m_nTriggerPort]->setCheckState(Qt::PartiallyChecked);
        m_portChecks[m_nTriggerPort]->setEnabled(false);
    }
    const QovIOPortExtParam io =
        QovParamMgr::instance()->getTolmParam(QovDevMgr::instance()->getCurrentDev()).tolmExtParam.IOExtPara;
    // Clears and locks the box of an enabled input after the stored levels are shown, so a level
    // saved earlier for that input is dropped at the next OK. Inputs from 5 up have no box and are
    // skipped.
    auto reserve = [this](const GpiPar& input) {
        if (input.bEnable && input.index >= 0 && input.index < kPorts) {
            m_portChecks[input.index]->setCheckState(Qt::PartiallyChecked);
            m_portChecks[input.index]->setEnabled(false);
        }
    };
    for (const GpiPar& stop : io.stopMarkGpi)
        reserve(stop);
    reserve(io.doorGpi);
}

void MultiFileMarkItemDlg::on_btn_OpenFile_clicked()
{
    const QString chosen = FileDialogProxy::getOpenFileName(
        this, QString(), QString::fromStdString(QovDirMgr::docPath().getPathA()), Translate::docTypeFilterString());
    if (chosen.isEmpty())
        return;
    // An empty result means the chosen file is not accepted as a document; the path shown before
    // then stays.
    const QString path = CMultiFileMarkDlg::documentPath(chosen);
    if (path.isEmpty()) {
        CMessageBox::showMes(this, tr("Please select a file"), CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
        return;
    }
    showElided(ui->edit_FilePath, path);
}

void MultiFileMarkItemDlg::on_btn_OK_clicked()
{
    if (wholeText(ui->edit_FilePath).isEmpty()) {
        CMessageBox::showMes(this, tr("Please select a file"), CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
        return;
    }
    // One decided box is enough. The item is stored before accept(), so the caller finds it
    // complete when the dialog returns.
    for (int i = 0; i < kPorts; ++i) {
        if (i != m_nTriggerPort && m_portChecks[i]->checkState() != Qt::PartiallyChecked) {
            updateData(true);
            accept();
            return;
        }
    }
    CMessageBox::showMes(this, tr("Please select IO port and trigger level"), CMessageBox::MSG_STRING_TIP(),
                         CMessageBox::Ok);
}

void MultiFileMarkItemDlg::on_btn_Close_clicked()
{
    reject();
}
