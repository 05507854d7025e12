#include "WebPage.h"

#include "webFolder.h"
#include "widgets/CMessageBox.h"

#include <QDesktopServices>
#include <QWebChannel>
#include <QWebEngineCertificateError>
#include <QWebEngineProfile>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineSettings>
#include <QtNetwork/QSslCertificate>

CustomUrlRequestInterceptor::CustomUrlRequestInterceptor(QObject* parent)
    : QWebEngineUrlRequestInterceptor(parent)
{
}

void CustomUrlRequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo&) {}

WebPage::WebPage(QWebEngineProfile* profile, QObject* parent, bool installInterceptor)
    : QWebEnginePage(profile, parent)
{
    QWebEngineSettings* settings = QWebEngineSettings::defaultSettings();
    settings->setAttribute(QWebEngineSettings::WebGLEnabled, true);
    settings->setAttribute(QWebEngineSettings::Accelerated2dCanvasEnabled, true);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);

    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            &WebPage::handleFeaturePermissionRequested);
    // Authentication requests get no credentials: left unanswered, the engine cancels them.
    connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
            &WebPage::handleRegisterProtocolHandlerRequested);
    connect(this, &QWebEnginePage::selectClientCertificate, this,
            &WebPage::handleSelectClientCertificate);
    if (installInterceptor)
        setUrlRequestInterceptor(&m_interceptor);
}

void WebPage::setBridgeChannel(QWebChannel* channel)
{
    m_bridgeChannel = channel;
    setWebChannel(online::isApplicationPage(url()) ? channel : nullptr);
}

QWebEnginePage::PermissionPolicy WebPage::featurePolicy(Feature)
{
    // The pages need no device: a page that asks for the camera, the microphone, the position
    // or the screen is refused rather than let in unseen.
    return PermissionDeniedByUser;
}

void WebPage::handleFeaturePermissionRequested(const QUrl& securityOrigin, Feature feature)
{
    setFeaturePermission(securityOrigin, feature, featurePolicy(feature));
}

void WebPage::handleRegisterProtocolHandlerRequested(QWebEngineRegisterProtocolHandlerRequest request)
{
    const int answer = CMessageBox::showMes(
        view(), tr("Allow %1 to open all %2 links?").arg(request.origin().host(), request.scheme()),
        tr("Permission Request"), CMessageBox::Yes | CMessageBox::No);
    if (answer == CMessageBox::Yes)
        request.accept();
    else
        request.reject();
}

void WebPage::handleSelectClientCertificate(QWebEngineClientCertificateSelection selection)
{
    // Never hand out an identity unasked; no certificate offered means nothing to choose.
    const QVector<QSslCertificate> certificates = selection.certificates();
    if (certificates.isEmpty()) {
        selection.selectNone();
        return;
    }
    const QSslCertificate& first = certificates.first();
    const QString subject = first.subjectInfo(QSslCertificate::CommonName).join(", ");
    const int answer = CMessageBox::showMes(
        view(), tr("Identify to %1 with the certificate \"%2\"?").arg(selection.host().host(), subject),
        tr("Client Certificate"), CMessageBox::Yes | CMessageBox::No);
    if (answer == CMessageBox::Yes)
        selection.select(first);
    else
        selection.selectNone();
}

bool WebPage::certificateError(const QWebEngineCertificateError& error)
{
    CMessageBox::showMes(view(), error.errorDescription(), tr("Certificate Error"), CMessageBox::Ok);
    return false;
}

bool WebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    if (m_bridgeChannel && isMainFrame) {
        const bool own = online::isApplicationPage(url);
        if (!own && type == NavigationTypeLinkClicked) {
            // A link out of the application's pages belongs in the user's own browser.
            QDesktopServices::openUrl(url);
            return false;
        }
        // The bridge (and the token behind it) goes to the application's pages alone.
        setWebChannel(own ? m_bridgeChannel : nullptr);
    }
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}
