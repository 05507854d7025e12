/*
 * Switches the focus output on in the constructor, then waits for the two focus signals of the
 * application's MesObject. In both slots a false status ends the dialog: the output goes off, the
 * operator is told, and the result is accept or reject. The destructor switches the output off
 * once more, which covers the other ways of closing. Port numbers are read again for each switch,
 * and the command goes to whichever device is current at that moment.
 */
#include "FcousStatusDlg.h"

#include "foundation/CApp.h"
#include "foundation/MesObject.h"
#include "foundation/iniConfig.h"
#include "ui_FcousStatusDlg.h"
#include "widgets/CMessageBox.h"

#include "mark/markControl.h"
#include "qovlink/qovClientProcess.h"
#include "qovlink/qovDev.h"
#include "qovlink/qovDevMgr.h"
#include "qovlink/qovParamMgr.h"

#include <QDebug>
#include <QMessageBox>
#include <QTimer>

namespace {

QovIOPortExtParam ioPorts()
{
    return QovParamMgr::instance()->getQovParam(0).tolmPars.getParam("default").tolmExtParam.IOExtPara;
}

}  // namespace

FcousStatusDlg::FcousStatusDlg(QWidget* parent)
    : CDialog(parent, CDialog::defaultWindowFlags(), QString()), ui(std::make_unique<Ui::FcousStatusDlg>())
{
    ui->setupUi(this);
    setupStyleSheet();
    switchFocusOutput(true);
    // Without the application or its event object the dialog still opens, but no focus result
    // reaches it and the operator has to end it.
    if (CApp::instance() && CApp::instance()->m_mesObject) {
        MesObject* events = CApp::instance()->m_mesObject;
        connect(events, &MesObject::signal_devFocusStatus, this, &FcousStatusDlg::slot_devFocusStatus);
        connect(events, &MesObject::signal_devFcousFailStatus, this, &FcousStatusDlg::slot_devFcousFailStatus);
    }
}

// Every way out leaves the focusing device switched off.
FcousStatusDlg::~FcousStatusDlg() { switchFocusOutput(false); }

void FcousStatusDlg::switchFocusOutput(bool on) { setGpoValue(ioPorts().fcous1Gpo.index, on); }

// A missing device gives a null controller, so one test covers both cases. The controller's return
// code 0 becomes true.
bool FcousStatusDlg::setGpoValue(int port, bool on)
{
    const auto dev = QovDevMgr::instance()->getCurrentDev();
    const auto ctrl = dev ? dev->getMarkCtrl() : nullptr;
    if (!ctrl)
        return false;
    return ctrl->setGpoValue(unsigned(port), on) == 0;
}

void FcousStatusDlg::slot_devFocusStatus(DevPar, bool status)
{
    if (status)
        return;  // the focus input has come to its level: focusing goes on
    switchFocusOutput(false);
    // The delay is in seconds: 5 closes the message after 5000 ms, while 0, the default, takes the
    // branch without a timer.
    const int delay = ternvale::OEMIni_GetI(QStringLiteral("UI"), QStringLiteral("FocusingCompletedCloseDelayed"), 0);
    if (delay < 1) {
        CMessageBox::showSingletonMes(tr("Focus is complete and you can start marking"));
    } else {
        // The box has no parent and deletes itself on closing because it must outlive this dialog,
        // which accept() ends while the box is still showing. The box is also the timer's
        // receiver, so closing it early cancels the pending call.
        auto* box = new QMessageBox(QMessageBox::Information, tr("Hint"), tr("Focus is complete and you can start marking"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::ApplicationModal);
        box->show();
        qDebug() << "QTimer::singleShot(3000, &msgBox, &QMessageBox::close);";
        QTimer::singleShot(delay * 1000, box, &QMessageBox::close);
    }
    accept();
}

void FcousStatusDlg::slot_devFcousFailStatus(DevPar, bool status)
{
    const auto dev = QovDevMgr::instance()->getCurrentDev();
    const unsigned buzzer = unsigned(ioPorts().buzzerGpo.index);
    auto client = CApp::instance() ? CApp::instance()->m_client : nullptr;
    // A true status only silences the buzzer and leaves the dialog open; false sounds it and ends
    // the dialog.
    if (status) {
        if (client)
            client->setOutPortBuzzer(dev, buzzer, false);
        return;
    }
    switchFocusOutput(false);
    if (client)
        client->setOutPortBuzzer(dev, buzzer, true);
    CMessageBox::showSingletonMes(tr("Focus failed, please focus manually"));
    reject();
}

// The output isn't touched here: it goes off when the dialog is destroyed.
void FcousStatusDlg::on_btn_stop_clicked() { close(); }
