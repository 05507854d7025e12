// The device connection panel at the top of the main window's right panel: whether a controller
// is linked and how, the button that opens the device search while none is, the safety-door
// lamp and the OEM's logo mark. It also carries the application's side of every link: pause the
// search, make the device current, take the parameters stored in the controller (or, when this
// computer holds changes no controller has, ask which side wins), and on a lost link resume the
// search.
#pragma once

#include "widgets/CWidget.h"

#include "transfer/devPar.h"

#include <memory>

class QTimer;

namespace Ui {
class DeviceStatus;
}

class DeviceStatus : public CWidget {
    Q_OBJECT
public:
    explicit DeviceStatus(CWidget* parent = nullptr);
    ~DeviceStatus() override;

    void notifyLanguage() override;
    void AppParamChanage() override;
    void UpdateUiState();
    void onDeviceStateChanged(CommType type);

    // The exact style sheets of the door lamp.
    static const char* const kDoorOpenStyle;
    static const char* const kDoorClosedStyle;

signals:
    // The controller's parameters were taken into the parameter sets: the document views take
    // the new field size as their work area.
    void signal_paramLoadedFromDevice();

public:
    // Connected explicitly: no child and signal of these names, so no slots for connectSlotsByName.
    void on_labelLed_status(DevPar devPar, bool status);
public slots:
    void on_devLink(DevPar devPar, bool bOk);
    void on_btnConnect_clicked();
    void onNotifyLanguage();

private:
    void flashTick();
    void evaluateDoorLamp();
    bool takeControllerParameters();

    std::unique_ptr<Ui::DeviceStatus> ui;
    bool m_hideConnectButton = false;
    int m_commType = -1;
    QTimer* m_flashTimer = nullptr;
    int m_flashCount = 0;
    bool m_flashEnabled = false;
};
