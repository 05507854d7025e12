#include "EmbeddedWebPage.h"

#include "BrowserWindow.h"
#include "WebTabWidget.h"
#include "webFolder.h"

#include <QGridLayout>

void EmbeddedWebPage::embed(QWidget* host, const QString& route, const QUrl& address)
{
    m_browser.m_nextUrl = route;
    m_window = m_browser.createWindow(host);
    auto* layout = new QGridLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_window);
    m_window->tabWidget()->openUrl(address);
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
