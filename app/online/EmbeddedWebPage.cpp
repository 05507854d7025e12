/*
 * Puts a browser window into a dialog's host widget and opens a page in it. When the address is a
 * local file that does not exist, a short built-in page appears instead. embed() has to run before
 * window() returns anything and before reload() has an effect.
 */
#include "EmbeddedWebPage.h"

#include "BrowserWindow.h"
#include "WebTabWidget.h"
#include "WebView.h"
#include "webFolder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>

void EmbeddedWebPage::embed(QWidget* host, const QString& route, const QUrl& address)
{
    // Set before createWindow(), since the window takes the route while it is being made and opens
    // its first tab in its constructor.
    m_browser.m_nextUrl = route;
    m_window = m_browser.createWindow(host);
    auto* layout = new QGridLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_window);
    // An OEM without a page folder: the application's own page says so, instead of the
    // browser's error page about a file it could not read.
    if (address.isLocalFile() && !QFileInfo(address.toLocalFile()).isFile()) {
        if (WebView* view = m_window->tabWidget()->currentWebView()) {
            view->setHtml(notConfiguredPage());
            return;
        }
    }
    m_window->tabWidget()->openUrl(address);
}

QString EmbeddedWebPage::notConfiguredPage()
{
    const QString text = QCoreApplication::translate("EmbeddedWebPage", "The online service is not configured.");
    // One arg() call fills both %1 marks, the title and the paragraph, with the escaped text.
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                          "<body style=\"font-family: sans-serif; color: #555; text-align: center; margin-top: 4em;\">"
                          "<p>%1</p></body></html>")
        .arg(text.toHtmlEscaped());
}

void EmbeddedWebPage::reload()
{
    if (m_window)
        m_window->tabWidget()->triggerWebPageAction(QWebEnginePage::Reload);
}

QUrl EmbeddedWebPage::oemPageUrl()
{
    return QUrl::fromLocalFile(online::oemPagePath());
}
