// Asks the package service for the controller firmware package on its own thread and reports
// the version code and download address.
#pragma once

#include <QThread>

#include <memory>

class HttpRequest;

class FpgaAppInfo : public QThread {
    Q_OBJECT
public:
    // Takes the service address from the UI settings as they are now.
    explicit FpgaAppInfo(QObject* parent = nullptr);
    ~FpgaAppInfo() override;

    // The product code the package service knows this application by.
    static constexpr const char* kProductCode = "tv5-mk2-q8";

signals:
    // Crosses to receivers on other threads queued.
    void signal_forceUpdate(QString fpgaAppVer, QString versionUrl);

protected:
    void run() override;

private:
    std::unique_ptr<HttpRequest> m_httpRequest;
    QString m_serverUrl;
};
