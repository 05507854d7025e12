/*
 * Keeps the connection panel in step with link, door and language events. on_devLink is the
 * centre: it pauses or resumes the search, stores the link type through onDeviceStateChanged and
 * then settles which parameter set wins. m_commType holds the link type, or -1 for no link, and
 * UpdateUiState derives texts, button, icon and flash timer from it, so it has to run after each
 * change. While a card is linked and flashing is enabled, flashTick replaces the icon once a
 * second.
 */
#include "DeviceStatus.h"

#include "FindDevice.h"
#include "deviceParamTransfer.h"
#include "foundation/CApp.h"
#include "foundation/IOEMObject.h"
#include "foundation/MesObject.h"
#include "foundation/iniConfig.h"
#include "foundation/styleClass.h"
#include "foundation/styleText.h"
#include "foundation/themeResources.h"
#include "ui_DeviceStatus.h"
#include "widgets/CMessageBox.h"

#include "qovlink/qovDev.h"
#include "qovlink/qovDevMgr.h"
#include "qovlink/qovFindDev.h"
#include "qovlink/qovParamMgr.h"

#include <QDebug>
#include <QFileInfo>
#include <QTimer>

// The 8px radius is half of the fixed 16px side, which makes the lamp a circle; changing one means
// changing the other.
const char* const DeviceStatus::kDoorOpenStyle =
    "min-width: 16px; min-height: 16px;max-width:16px; max-height: 16px;border-radius: 8px;  background:red";
const char* const DeviceStatus::kDoorClosedStyle =
    "min-width: 16px; min-height: 16px;max-width:16px; max-height: 16px;border-radius: 8px; background:green";

DeviceStatus::DeviceStatus(CWidget* parent)
    : CWidget(parent, Qt::WindowFlags(), QString()), ui(std::make_unique<Ui::DeviceStatus>())
{
    ui->setupUi(this);
    setupStyleSheet();
    setupLanguage();
    if (CApp::instance() != nullptr) {
        connect(CApp::instance(), &CApp::signalLanguageChanage, this, &DeviceStatus::onNotifyLanguage);
        if (MesObject* events = CApp::instance()->m_mesObject) {
            // Queued, so the handlers run later from this widget's event loop and not inside the
            // emitter's call, whichever thread raises the signal. on_devLink opens message boxes
            // and touches widgets, which belongs on the GUI thread.
            connect(events, &MesObject::signal_devLink, this, &DeviceStatus::on_devLink, Qt::QueuedConnection);
            connect(events, &MesObject::signal_devDoorStatus, this, &DeviceStatus::on_labelLed_status,
                    Qt::QueuedConnection);
        }
    }
    // Until the first door status arrives the lamp shows the open style.
    ui->label_led->setStyleSheet(QString::fromLatin1(kDoorOpenStyle));
    notifyLanguage();

    IOEMObject* oem = CApp::instance() ? CApp::instance()->m_oemObject : nullptr;
    m_hideConnectButton = oem != nullptr && oem->QueryCapacity(oemcap::kHideDeviceConnectButton).toBool();
    m_flashEnabled = ternvale::AppIni_GetI("UI", "FlashDeviceConnectState", 1) != 0;

    const int em = ternvale::CalcOneEmSize();
    const QString oemLogo = ternvale::OEMRes_FilePath("logomark_gray.png");
    const QString logo =
        QFileInfo::exists(oemLogo) ? oemLogo : ternvale::Theme_ImageFilePath("logomark_gray.png");
    ui->labelLogoRemark->setFixedSize(5 * em, 5 * em);
    ternvale::setScaledContent(ui->labelLogoRemark, logo);
    ui->labelDeviceStateIcon->setFixedSize(2 * em, 2 * em);
    // notifyLanguage() above already ran UpdateUiState(), but with the default values of
    // m_hideConnectButton and m_flashEnabled; this call applies the configured ones.
    UpdateUiState();
}

DeviceStatus::~DeviceStatus()
{
    if (m_flashTimer != nullptr) {
        m_flashTimer->stop();
        m_flashTimer->deleteLater();
    }
}

void DeviceStatus::onNotifyLanguage() { notifyLanguage(); }

void DeviceStatus::notifyLanguage()
{
    ui->retranslateUi(this);
    // retranslateUi() sets the form's texts again, so the labels used as lamp and logo are emptied
    // after it.
    ui->label_led->setText(QString());
    ui->labelLogoRemark->setText(QString());
    evaluateDoorLamp();
    UpdateUiState();
}

void DeviceStatus::AppParamChanage()
{
    qDebug() << "DeviceStatus::AppParamChanage";
    notifyLanguage();
}

// The lamp is shown while the current device's door input is in use.
void DeviceStatus::evaluateDoorLamp()
{
    const std::shared_ptr<QovDev> device = QovDevMgr::instance()->getCurrentDev();
    if (!device) {
        ui->label_led->hide();
        return;
    }
    // Both conditions count: an input that is switched off, or one with a negative index, hides
    // the lamp. Index 0 is a valid input.
    const GpiPar door = QovParamMgr::instance()->getTolmParam(device).tolmExtParam.IOExtPara.doorGpi;
    ui->label_led->setVisible(door.bEnable && door.index >= 0);
}

void DeviceStatus::UpdateUiState()
{
    const bool notLinked = m_commType == -1;
    ui->lblText->setText(notLinked ? tr("未连接设备") : tr("设备已连接"));
    ui->btnConnect->setText(notLinked ? tr("连接设备") : tr("断开设备"));
    ui->btnConnect->setEnabled(notLinked);
    // A linked card shows its first frame until the flashing (if any) moves on, never the
    // form's placeholder text.
    const bool firstFrame = !notLinked && (m_flashTimer == nullptr || m_flashCount == 0);
    if (m_hideConnectButton || firstFrame) {
        const char* icon = notLinked ? "usb_off.png" : (m_commType == COMM_USB ? "usb_on0.png" : "wifi_on0.png");
        ternvale::setScaledContent(ui->labelDeviceStateIcon, ternvale::Theme_ImageFilePath(icon));
    }
    const bool buttonShown = notLinked && !m_hideConnectButton;
    ui->btnConnect->setVisible(buttonShown);
    ui->labelDeviceStateIcon->setVisible(!notLinked || m_hideConnectButton);
    // The factor is in em and the result is cut to whole pixels: with an em of 16, 8 with the
    // button and 4 (from 4.8) without it.
    ui->verticalLayout->setSpacing(int(ternvale::CalcOneEmSize() * (buttonShown ? 0.5 : 0.3)));

    if (!m_flashEnabled)
        return;
    // The timer's existence is the flashing state: it is made only when there is none, so repeated
    // calls while linked do not start a second one. On a lost link the pointer is reset at once,
    // since deleteLater() frees the object only later, and the next link then makes a new timer.
    if (!notLinked && m_flashTimer == nullptr) {
        m_flashCount = 0;
        m_flashTimer = new QTimer(this);
        connect(m_flashTimer, &QTimer::timeout, this, &DeviceStatus::flashTick);
        m_flashTimer->start(1000);
    } else if (notLinked && m_flashTimer != nullptr) {
        m_flashTimer->stop();
        m_flashTimer->deleteLater();
        m_flashTimer = nullptr;
    }
}

void DeviceStatus::flashTick()
{
    // Counted up before use, because frame 0 is already on show: the first tick gives
    // "usb_on1.png", the fourth wraps to "usb_on0.png".
    ++m_flashCount;
    const QString name =
        QStringLiteral("%1%2.png").arg(m_commType == COMM_USB ? "usb_on" : "wifi_on").arg(m_flashCount % 4);
    ternvale::setScaledContent(ui->labelDeviceStateIcon, ternvale::Theme_ImageFilePath(name));
}

void DeviceStatus::onDeviceStateChanged(CommType type)
{
    m_commType = int(type);
    UpdateUiState();
    ternvale::setStyleClass(this, "disconnect", m_commType == -1);
}

// The controller's copy replaces this computer's parameters, unless this computer holds
// confirmed changes that never reached a controller: then the operator says which side wins,
// instead of losing the changes without a word.
bool DeviceStatus::takeControllerParameters()
{
    // The result tells on_devLink whether the local sets were replaced. Only answer 1 writes to
    // the controller; any other answer goes on to LoadParamFromDevice(), whose own result is
    // returned.
    if (device_store::hasParamsNotOnDevice()) {
        const int answer = CMessageBox::showMes(
            this,
            tr("The controller parameters were changed on this computer while no controller was connected.\n"
               "Write them to the controller now? (No: use the parameters stored in the controller)"),
            CMessageBox::MSG_STRING_QUESTION(), 1 | 2);
        if (answer == 1) {
            SaveParamToDevice();
            return false;  // the sets are unchanged: the work area stays
        }
    }
    return LoadParamFromDevice();
}

void DeviceStatus::on_devLink(DevPar devPar, bool bOk)
{
    QovFindDev* finder = QovFindDev::instance();
    if (!bOk) {
        onDeviceStateChanged(CommType(-1));
        // Lets the finder search again after a lost link; the successful branch below turns
        // searching off.
        finder->setNeedFind(true);
        finder->setNeedClear(true);
        ui->label_led->hide();
        return;
    }
    finder->setNeedFind(false);
    const std::shared_ptr<QovDev> device = QovDevMgr::instance()->getCurrentDev();
    // A link report is queued, so the device may be gone or invalid by the time it is handled; the
    // panel then shows no link and no parameters are moved.
    if (!device || !device->isValid()) {
        onDeviceStateChanged(CommType(-1));
        return;
    }
    QovDevMgr::instance()->setCurrentDev(device);
    onDeviceStateChanged(devPar.commType);
    // Runs after setCurrentDev() and after the panel shows the link, so a question to the operator
    // appears over an up-to-date panel. The signal is raised only when the controller's parameters
    // were really taken.
    if (takeControllerParameters())
        emit signal_paramLoadedFromDevice();
    const QovParam set = QovParamMgr::instance()->getQovParam(0);
    ui->label_led->setVisible(set.tolmPars.getParam(QovTolmParamArray::kDefaultName).tolmExtParam.IOExtPara.doorGpi.index >= 0);
}

void DeviceStatus::on_labelLed_status(DevPar, bool status)
{
    ui->label_led->setStyleSheet(QString::fromLatin1(status ? kDoorOpenStyle : kDoorClosedStyle));
}

void DeviceStatus::on_btnConnect_clicked()
{
    // The result of exec() is not used: a link made from the dialog reaches this panel through
    // on_devLink.
    FindDevice dialog(window());
    dialog.exec();
}
