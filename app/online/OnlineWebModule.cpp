// The embedded browser module: the web engine's pages behind the application's OnlineWeb
// interface. The application loads this file on first use and never links it.
#include "AiDialog.h"
#include "LoginPageDialog.h"
#include "OnlineGalleryPageDialog.h"
#include "OnlineWeb.h"
#include "WebObject.h"
#include "WebView.h"

#include <QDesktopServices>
#include <QPointer>
#include <QWebEngineSettings>

namespace {

// Answers the application's calls by passing them to the single dialogs, and itself holds just the
// start page's two views. Those are kept in QPointers because a parent widget may delete its view
// first; the pointer then reads null and deleteHomePageViews() skips it.
class OnlineWebModule : public OnlineWeb {
public:
    QWidget* createHomePageView(QWidget* parent, const QString& address) override
    {
        QWebEngineSettings* settings = QWebEngineSettings::defaultSettings();
        settings->setAttribute(QWebEngineSettings::PluginsEnabled, true);
        settings->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, true);
        // A repeated call replaces the earlier pair instead of leaving it behind.
        deleteHomePageViews();
        m_homePageView = new WebView(parent);
        // Has no parent, so deleteHomePageViews() is what frees it.
        m_homePagePopupView = new WebView();
        m_homePageView->m_newWindowView = m_homePagePopupView;
        // Pages' new windows open in the user's own browser.
        QObject::connect(m_homePagePopupView, &WebView::weburlChanged,
                         [](const QUrl& url) { QDesktopServices::openUrl(url); });
        m_homePageView->load(QUrl::fromUserInput(address));
        return m_homePageView;
    }

    void deleteHomePageViews() override
    {
        // Goes over the members' addresses, so that both are reset; calling this again, or before
        // any view was made, does nothing.
        for (QPointer<WebView>* view : {&m_homePageView, &m_homePagePopupView}) {
            if (*view) {
                (*view)->stop();
                (*view)->close();
                delete view->data();
            }
            *view = nullptr;
        }
    }

    QWidget* showAiPainting() override
    {
        AiDialog* dialog = AiDialog::instance();
        dialog->showNormal();
        return dialog;
    }

    QWidget* showOnlineGallery() override
    {
        OnlineGalleryPageDialog* gallery = OnlineGalleryPageDialog::instance();
        // The gallery is reloaded on each showing, while showAiPainting() leaves its page as it
        // was.
        gallery->reload();
        gallery->showNormal();
        return gallery;
    }

    void execPersonalCentre() override
    {
        LoginPageDialog* page = LoginPageDialog::instance();
        page->reload();
        page->exec();
    }

    void closeAiPainting() override { AiDialog::instance()->close(); }
    void closeOnlineGallery() override { OnlineGalleryPageDialog::instance()->close(); }

    void setTokenReceiver(QObject* context, TokenReceiver receiver) override
    {
        // The guard covers a bridge that turns up after context is gone; connections already made
        // end with context, as it is their receiver.
        setWebTokenReceiver([context = QPointer<QObject>(context), receiver](WebObject* bridge) {
            if (context)
                QObject::connect(bridge, &WebObject::signal_setToken_toUI, context, receiver);
        });
    }

private:
    QPointer<WebView> m_homePageView;
    QPointer<WebView> m_homePagePopupView;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) OnlineWeb* ternvale_online_web()
{
    // Made on the first call and the same object on later ones; it belongs to the module, so
    // callers must not delete it.
    static OnlineWebModule module;
    return &module;
}
