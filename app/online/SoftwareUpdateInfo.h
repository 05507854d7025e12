// Asks the package service for the application package on its own thread; the answer lands in
// SoftwareUpdate's process-wide record, and DeviceSettings_update() follows whatever the outcome.
#pragma once

#include <QThread>

class SoftwareUpdateInfo : public QThread {
    Q_OBJECT
public:
    explicit SoftwareUpdateInfo(QObject* parent = nullptr);
    ~SoftwareUpdateInfo() override;

    // The service this checker asks, fixed rather than read from the UI settings.
    static QString serverUrl();
    // Moves it elsewhere (a loopback service in tests); set before start().
    static void setServerUrl(const QString& url);

signals:
    void DeviceSettings_update();

protected:
    void run() override;
};
