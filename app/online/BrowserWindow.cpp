/*
 * Wraps a tab widget in a plain window that opens with one tab. Title changes from the tab widget
 * come back as the window title, marked as incognito when the profile is off the record. Closing
 * asks first when several tabs are open, and closeAllTabPage() empties the window without asking.
 */
#include "BrowserWindow.h"

#include "WebTabWidget.h"
#include "WebView.h"
#include "widgets/CMessageBox.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWebEngineProfile>

BrowserWindow::BrowserWindow(QWidget* parent, Browser* browser, QWebEngineProfile* profile,
                             bool forDevTools, bool, const QString& nextUrl)
    : QWidget(parent),
      m_browser(browser),
      m_profile(profile),
      m_tabWidget(new WebTabWidget(profile, this)),
      m_devTools(forDevTools)
{
    setAttribute(Qt::WA_DeleteOnClose, true);
    setFocusPolicy(Qt::ClickFocus);
    m_tabWidget->m_devTools = forDevTools;
    setContentsMargins(0, 0, 0, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabWidget);
    connect(m_tabWidget, &WebTabWidget::titleChanged, this, &BrowserWindow::handleWebViewTitleChanged);
    // Must precede createTab(), so that the route is already in the tab widget when the first tab
    // is made.
    m_tabWidget->m_nextUrl = nextUrl;
    // Shows the bare browser name until a page reports a title.
    handleWebViewTitleChanged(QString());
    m_tabWidget->createTab();
}

QSize BrowserWindow::sizeHint() const
{
    const QRect desktop = QGuiApplication::primaryScreen()->geometry();
    // Nine tenths of the primary screen each way: 1920 x 1080 gives 1728 x 972.
    return QSize(qRound(desktop.width() * 0.9), qRound(desktop.height() * 0.9));
}

WebView* BrowserWindow::currentTab() const
{
    return m_tabWidget->currentWebView();
}

QString BrowserWindow::windowTitleFor(const QString& pageTitle, bool offTheRecord)
{
    const QString suffix = offTheRecord ? tr("Qt Simple Browser (Incognito)") : tr("Qt Simple Browser");
    return pageTitle.isEmpty() ? suffix : pageTitle + " - " + suffix;
}

void BrowserWindow::handleWebViewTitleChanged(const QString& title)
{
    setWindowTitle(windowTitleFor(title, m_profile->isOffTheRecord()));
}

void BrowserWindow::closeEvent(QCloseEvent* event)
{
    if (m_tabWidget->count() > 1) {
        const int answer = CMessageBox::showMes(
            this,
            tr("Are you sure you want to close the window ?\nThere are %1 tabs open.").arg(m_tabWidget->count()),
            tr("Confirm close"), CMessageBox::Yes | CMessageBox::No);
        if (answer != CMessageBox::Yes) {
            // Ignoring the event keeps the window and its tabs open.
            event->ignore();
            return;
        }
    }
    event->accept();
    deleteLater();
}

void BrowserWindow::closeAllTabPage()
{
    while (m_tabWidget->count() > 0) {
        // Fetched before removeTab(), after which index 0 means the next tab.
        WebView* view = m_tabWidget->webView(0);
        m_tabWidget->removeTab(0);
        if (view) {
            view->stop();
            view->close();
            delete view;
        }
    }
}
