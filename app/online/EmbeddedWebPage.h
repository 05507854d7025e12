// One of the application's pages shown in a dialog: a chrome-less browser window filling the
// form's host widget, whose pages learn their route through the script bridge.
#pragma once

#include "Browser.h"

#include <QString>
#include <QUrl>

class BrowserWindow;
class QWidget;

class EmbeddedWebPage {
public:
    // Fills host with a browser window whose pages get route, and loads address into it.
    void embed(QWidget* host, const QString& route, const QUrl& address);
    // Reloads the page shown.
    void reload();
    BrowserWindow* window() const { return m_window; }

    // The OEM's page file as a file URL.
    static QUrl oemPageUrl();
    // What shows when the page file is missing: the online service is not configured.
    static QString notConfiguredPage();

private:
    Browser m_browser;
    BrowserWindow* m_window = nullptr;
};
