// What the application asks of the embedded browser: the start page's web tab, the AI painting,
// online gallery and personal-centre pages. The browser lives in a module of its own
// (appOnlineWeb.so in the SDK's plug-in folder) that is loaded the first time one of these pages
// is shown, so a start that shows none of them never loads the web engine.
#pragma once

#include <QString>

#include <functional>

class QObject;
class QWidget;

class OnlineWeb {
public:
    // The module's only export: `extern "C" OnlineWeb* <kEntryName>()`, the module's one object.
    static constexpr const char* kEntryName = "ternvale_online_web";
    // Without the "lib" prefix: the SDK's importer host takes every lib*.so of the folder.
    static constexpr const char* kModuleFileName = "appOnlineWeb.so";

    // An account the application's pages report (token, name, photo address).
    using TokenReceiver = std::function<void(const QString&, const QString&, const QString&)>;

    virtual ~OnlineWeb() = default;

    // A web view in parent loading address, for the start page's tab; the pages' new windows
    // open in the user's own browser.
    virtual QWidget* createHomePageView(QWidget* parent, const QString& address) = 0;
    // Stops, closes and deletes the start page's views (the main window, when it closes).
    virtual void deleteHomePageViews() = 0;
    // Each shows its dialog, made on first use, and returns it.
    virtual QWidget* showAiPainting() = 0;
    virtual QWidget* showOnlineGallery() = 0;
    // Modal: returns when the page is closed.
    virtual void execPersonalCentre() = 0;
    virtual void closeAiPainting() = 0;
    virtual void closeOnlineGallery() = 0;
    // Where the accounts the pages report go, while context lives.
    virtual void setTokenReceiver(QObject* context, TokenReceiver receiver) = 0;

    // The module, loaded on the first call from "<folder>/appOnlineWeb.so" (the SDK's plug-in
    // folder unless setModuleFolder named another); null, with the reason in the log, when it
    // cannot be loaded (a later call tries again). GUI thread.
    static OnlineWeb* instance();
    // The module when an earlier call loaded it, else null: nothing is loaded.
    static OnlineWeb* loaded();
    // Called once on the module right after it is loaded (the main window connects its account
    // display).
    static void setWhenLoaded(std::function<void(OnlineWeb&)> setUp);
    static void setModuleFolder(const QString& folder);
    static QString modulePath();
};
