// A page of the embedded browser: web settings, and the security answers the web engine asks
// for. Device and screen permissions are refused, client certificates are never chosen without
// the user, certificate errors refuse the load. A page carrying the script bridge shows only the
// application's own pages: the bridge is installed for those alone, and a link to anywhere else
// opens in the desktop's browser.
#pragma once

#include <QWebEngineClientCertificateSelection>
#include <QWebEnginePage>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineUrlRequestInterceptor>

class QWebChannel;

// Lets every request through unchanged; installed on pages that ask for it.
class CustomUrlRequestInterceptor : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    explicit CustomUrlRequestInterceptor(QObject* parent = nullptr);
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;
};

class WebPage : public QWebEnginePage {
    Q_OBJECT
public:
    WebPage(QWebEngineProfile* profile, QObject* parent = nullptr, bool installInterceptor = false);

    // The channel of the script bridge; installed on the page while it shows an application page.
    void setBridgeChannel(QWebChannel* channel);

    // The answer to a feature request: always a refusal (camera, microphone, location, screen
    // capture, notifications, mouse lock).
    static PermissionPolicy featurePolicy(Feature feature);

protected:
    bool certificateError(const QWebEngineCertificateError& error) override;
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private slots:
    void handleFeaturePermissionRequested(const QUrl& securityOrigin, Feature feature);
    void handleRegisterProtocolHandlerRequested(QWebEngineRegisterProtocolHandlerRequest request);
    void handleSelectClientCertificate(QWebEngineClientCertificateSelection selection);

private:
    CustomUrlRequestInterceptor m_interceptor;
    QWebChannel* m_bridgeChannel = nullptr;
};
