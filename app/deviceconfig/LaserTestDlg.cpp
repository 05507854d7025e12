/*
 * Fires one timed test shot with the values typed into the form. The constructor takes the first
 * default pen of parameter set 0 as the base and fills the editors; setTolmPara then supplies the
 * controller record and the light id, so it has to run before the button is pressed. A click
 * copies the editors into the pen, hands pen, record and time to the client and locks the form
 * until a timer of the same length unlocks it.
 */
#include "LaserTestDlg.h"

#include "foundation/CApp.h"
#include "foundation/Translate.h"
#include "ui_LaserTestDlg.h"
#include "widgets/CMessageBox.h"

#include "qovlink/qovClientProcess.h"
#include "qovlink/qovDevMgr.h"
#include "qovlink/qovParamMgr.h"

#include <QTimer>

namespace {
constexpr int kInvalidDevice = 0x10000021;
}

LaserTestDlg::LaserTestDlg(QWidget* parent)
    : CDialog(parent, CDialog::defaultWindowFlags(), QStringLiteral("LaserTestDlg")), ui(std::make_unique<Ui::LaserTestDlg>())
{
    ui->setupUi(this);
    // The window names what it does, as the button that opens it does.
    setWindowTitle(tr("Test laser"));
    setupStyleSheet();
    const QovParam set = QovParamMgr::instance()->getQovParam(0);
    if (!set.defalutPenPars.empty())
        m_pen = set.defalutPenPars.front();
    initialize();
}

LaserTestDlg::~LaserTestDlg() = default;

void LaserTestDlg::setTolmPara(QovTolmParam record, int light)
{
    m_ctrlParam = std::move(record);
    m_lightId = light == 0 ? 1 : 0;
    // Shown again first, so that a second call with another laser kind does not inherit rows
    // hidden by the earlier one.
    for (QWidget* w : std::initializer_list<QWidget*>{ui->lblPulseWidth, ui->lePulseWidth, ui->lblus, ui->lblPer})
        w->setVisible(true);
    const int type = int(m_ctrlParam.laserParam.laserType);
    const bool noPulseWidth = type == kLaserCO2 || type == kLaserFiber || type == kLaserUV;
    // Hiding the row does not take it out of use: updateData still reads the editor, so its start
    // value 10 goes into the pen.
    if (noPulseWidth) {
        ui->lblPulseWidth->hide();
        ui->lePulseWidth->hide();
        ui->lblus->hide();
    }
    if (type == kLaserUV)
        ui->lblPer->hide();
}

void LaserTestDlg::initialize()
{
    ui->leFreq->setRange(0, 1000, 0);
    ui->lePower->setRange(0, 100, 0);
    ui->lePulseWidth->setRange(0, 1000, 0);
    ui->leLaserOnTime->setRange(0, 9999, 0);
    updateData(false);
    updateUI();
}

void LaserTestDlg::updateData(bool read)
{
    if (read) {
        m_pen.laserFreq = float(ui->leFreq->value());
        m_pen.laserPower = ui->lePower->value();
        m_pen.pulseWidth = float(ui->lePulseWidth->value());
        m_pen.mopaPulse = ui->lePulseWidth->value();
        m_laserOnTime = ui->leLaserOnTime->value();
        return;
    }
    ui->leFreq->setValue(kStartFreq);
    ui->lePower->setValue(kStartPower);
    ui->lePulseWidth->setValue(kStartPulseWidth);
    ui->leLaserOnTime->setValue(m_laserOnTime);
}

void LaserTestDlg::updateUI()
{
    for (QWidget* w : std::initializer_list<QWidget*>{ui->btnLaserOn, ui->leFreq, ui->lePower, ui->lePulseWidth, ui->leLaserOnTime})
        w->setEnabled(!m_bLaserOn);
}

void LaserTestDlg::on_btnLaserOn_clicked()
{
    std::shared_ptr<QovDev> dev = QovDevMgr::instance()->getCurrentDev();
    if (!dev || !dev->isValid()) {
        CMessageBox::showMes(nullptr, Translate::qovErrorString(kInvalidDevice), CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
        return;
    }
    // Set before updateUI, which derives the enabled state from this flag; the locked button keeps
    // a second shot from starting.
    m_bLaserOn = true;
    updateData(true);
    updateUI();
    m_pen.penExt.LightId = m_lightId;
    m_pen.setExtToExtParam();
    auto client = CApp::instance() ? CApp::instance()->m_client : nullptr;
    const int result = client ? int(client->doLaserOn(dev, m_ctrlParam, m_pen, Point2dConcept<double>(0, 0), unsigned(m_laserOnTime),
                                                      m_lightId))
                              : kInvalidDevice;
    // A failed start is reported but still goes on to the timer, which is what unlocks the form
    // again.
    if (result != 0)
        CMessageBox::showMes(this, Translate::qovErrorString(result), CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
    // The dialog's own measure of the laser-on time; it does not wait for the job's end.
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    // The dialog is the timer's parent and the connection's context, so destroying the dialog
    // early also drops the pending unlock.
    connect(timer, &QTimer::timeout, this, [this, timer] {
        m_bLaserOn = false;
        updateUI();
        timer->deleteLater();
    });
    // With a time of 0 the unlock runs on the next pass of the event loop, not inside this click.
    timer->start(m_laserOnTime);
}

void LaserTestDlg::on_btnOk_clicked()
{
    if (auto client = CApp::instance() ? CApp::instance()->m_client : nullptr)
        client->stopMark(nullptr);
    accept();
}
