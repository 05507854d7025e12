/*
 * Keeps web views as tabs and relays the signals of the current one, so a window can follow a
 * single object. createBackgroundTab builds a view with its page, setupView wires both, and
 * handleCurrentChanged sends the full state again when another tab comes to the front. The
 * constructor makes no tab. m_devTools and m_nextUrl are read while a tab is being created, so set
 * them before the first createTab.
 */
#include "WebTabWidget.h"

#include "WebPage.h"
#include "WebView.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QWebEngineProfile>

WebTabWidget::WebTabWidget(QWebEngineProfile* profile, QWidget* parent)
    : QTabWidget(parent), m_profile(profile)
{
    QTabBar* bar = tabBar();
    bar->setTabsClosable(true);
    bar->setSelectionBehaviorOnRemove(QTabBar::SelectPreviousTab);
    bar->setMovable(true);
    bar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(bar, &QTabBar::customContextMenuRequested, this, &WebTabWidget::handleContextMenuRequested);
    connect(bar, &QTabBar::tabCloseRequested, this, &WebTabWidget::closeTab);
    // An index of -1 means the double click hit the bar beside the tabs.
    connect(bar, &QTabBar::tabBarDoubleClicked, this, [this](int index) {
        if (index == -1)
            createTab();
    });
    setDocumentMode(true);
    setElideMode(Qt::ElideRight);
    connect(this, &QTabWidget::currentChanged, this, &WebTabWidget::handleCurrentChanged);
}

void WebTabWidget::handleCurrentChanged(int index)
{
    // No tab is left: listeners get blank values so that nothing of the closed page stays on
    // display. closeTab passes through here when it removes the last tab, before it creates the
    // replacement.
    if (index == -1) {
        emit titleChanged(QString());
        emit loadProgress(0);
        emit urlChanged(QUrl());
        emit favIconChanged(QIcon());
        emit webActionEnabledChanged(QWebEnginePage::Back, false);
        emit webActionEnabledChanged(QWebEnginePage::Forward, false);
        emit webActionEnabledChanged(QWebEnginePage::Stop, false);
        emit webActionEnabledChanged(QWebEnginePage::Reload, true);
        return;
    }
    WebView* view = webView(index);
    if (!view->url().isEmpty())
        view->setFocus();
    emit titleChanged(view->title());
    emit loadProgress(view->loadProgress());
    emit urlChanged(view->url());
    emit favIconChanged(view->favIcon());
    // Views report an action only when it changes, so the present states must be sent on a switch.
    for (auto action : {QWebEnginePage::Back, QWebEnginePage::Forward, QWebEnginePage::Stop,
                        QWebEnginePage::Reload})
        emit webActionEnabledChanged(action, view->isWebActionEnabled(action));
}

void WebTabWidget::handleContextMenuRequested(const QPoint& pos)
{
    QMenu menu;
    menu.addAction(tr("New &Tab"), this, &WebTabWidget::createTab, QKeySequence::AddTab);
    // Beside the tabs tabAt gives -1, and the menu then offers only the entries that need no
    // particular tab.
    const int index = tabBar()->tabAt(pos);
    if (index != -1) {
        menu.addAction(tr("Clone Tab"), this, [this, index] { cloneTab(index); });
        menu.addSeparator();
        menu.addAction(tr("&Close Tab"), this, [this, index] { closeTab(index); }, QKeySequence::Close);
        menu.addAction(tr("Close &Other Tabs"), this, [this, index] { closeOtherTabs(index); });
        menu.addSeparator();
        menu.addAction(tr("Reload Tab"), this, [this, index] { reloadTab(index); }, QKeySequence::Refresh);
    } else {
        menu.addSeparator();
    }
    menu.addAction(tr("Reload All Tabs"), this, &WebTabWidget::reloadAllTabs);
    // exec returns only after the menu has closed, which lets the menu live on the stack.
    menu.exec(QCursor::pos());
}

WebView* WebTabWidget::currentWebView() const
{
    return webView(currentIndex());
}

WebView* WebTabWidget::webView(int index) const
{
    // An index outside the tabs, such as the current index -1 of an empty widget, gives null.
    return qobject_cast<WebView*>(widget(index));
}

// Each handler captures the view and looks up its index when the signal arrives, because tabs can
// be moved or closed after the connection is made. Tab texts and icons are updated for background
// views too, while the window's signals are meant for the current one.
void WebTabWidget::setupView(WebView* view)
{
    QWebEnginePage* page = view->page();
    connect(view, &QWebEngineView::titleChanged, this, [this, view](const QString& title) {
        const int index = indexOf(view);
        if (index != -1) {
            setTabText(index, title);
            setTabToolTip(index, title);
        }
        if (currentIndex() == index)
            emit titleChanged(title);
    });
    connect(view, &QWebEngineView::urlChanged, this, [this, view](const QUrl& url) {
        const int index = indexOf(view);
        // In single-view mode index 0 is the visible page; an address reaching the second view,
        // index 1, is opened in the desktop's browser.
        if (m_devTools && index > 0)
            QDesktopServices::openUrl(url);
        if (index != -1)
            tabBar()->setTabData(index, url);
        if (currentIndex() == index)
            emit urlChanged(url);
    });
    connect(view, &QWebEngineView::loadProgress, this, [this, view](int progress) {
        if (currentIndex() == indexOf(view))
            emit loadProgress(progress);
    });
    connect(page, &QWebEnginePage::linkHovered, this, [this, view](const QString& url) {
        if (currentIndex() == indexOf(view))
            emit linkHovered(url);
    });
    connect(view, &WebView::favIconChanged, this, [this, view](const QIcon& icon) {
        const int index = indexOf(view);
        if (index != -1)
            setTabIcon(index, icon);
        if (currentIndex() == index)
            emit favIconChanged(icon);
    });
    connect(view, &WebView::webActionEnabledChanged, this,
            [this, view](QWebEnginePage::WebAction action, bool enabled) {
                if (currentIndex() == indexOf(view))
                    emit webActionEnabledChanged(action, enabled);
            });
    connect(page, &QWebEnginePage::windowCloseRequested, this, [this, view] {
        const int index = indexOf(view);
        if (index >= 0)
            closeTab(index);
    });
    connect(view, &WebView::devToolsRequested, this, &WebTabWidget::devToolsRequested);
    connect(page, &QWebEnginePage::findTextFinished, this,
            [this, view](const QWebEngineFindTextResult& result) {
                if (currentIndex() == indexOf(view))
                    emit findTextFinished(result);
            });
}

WebView* WebTabWidget::createTab()
{
    WebView* view = createBackgroundTab();
    // In single-view mode the new view stays behind the first one. The very first tab still
    // becomes current, since addTab selects it.
    if (!m_devTools)
        setCurrentWidget(view);
    return view;
}

WebView* WebTabWidget::createBackgroundTab()
{
    // Single-view mode stops at two tabs: the first call creates index 0, the second index 1, and
    // the third and later calls get index 1 back.
    if (m_devTools && count() >= 2) {
        tabBar()->hide();
        tabBar()->setAutoHide(true);
        return webView(1);
    }
    auto* view = new WebView(this);
    auto* page = new WebPage(m_profile, view, m_devTools);
    view->m_tabWidget = this;
    // The page comes first because setupView connects to view->page(). Both precede addTab, which
    // makes a first tab current at once and so runs handleCurrentChanged on this view.
    view->setPage(page);
    setupView(view);
    const int index = addTab(view, tr("(Untitled)"));
    setTabIcon(index, view->favIcon());
    if (QWidget* current = currentWidget())
        view->resize(current->size());
    // init copies this route into the script bridge, so it has to be set before.
    view->m_nextUrl = m_nextUrl;
    view->init();
    view->show();
    // Adding a second tab brings an auto-hiding bar back; the explicit hide removes it again.
    tabBar()->hide();
    tabBar()->setAutoHide(true);
    return view;
}

void WebTabWidget::reloadAllTabs()
{
    for (int i = 0; i < count(); ++i)
        webView(i)->reload();
}

// Closes from the highest index down on both sides, so the indexes still to come do not shift.
// With five tabs and index 2 it closes 4, 3, 1 and 0. The kept tab means the count never reaches
// zero here.
void WebTabWidget::closeOtherTabs(int index)
{
    for (int i = count() - 1; i > index; --i)
        closeTab(i);
    for (int i = index - 1; i >= 0; --i)
        closeTab(i);
}

void WebTabWidget::closeTab(int index)
{
    WebView* view = webView(index);
    if (!view)
        return;
    // Read before removeTab, since removal hides the view and takes its focus away.
    const bool hadFocus = view->hasFocus();
    removeTab(index);
    if (hadFocus && count() > 0)
        currentWebView()->setFocus();
    // Closing the last tab creates a new one, so the widget does not stay empty.
    if (count() == 0) {
        createTab();
        tabBar()->setAutoHide(true);
    }
    // removeTab does not delete the view. Deletion waits for the event loop because the close can
    // come from a signal of the view's own page.
    view->deleteLater();
}

void WebTabWidget::cloneTab(int index)
{
    // Only the address is carried over, not the browsing history.
    if (WebView* view = webView(index)) {
        WebView* tab = createTab();
        tab->setUrl(view->url());
    }
}

void WebTabWidget::setUrl(const QUrl& url)
{
    if (WebView* view = currentWebView()) {
        view->setUrl(url);
        view->setFocus();
    }
}

void WebTabWidget::openUrl(const QUrl& url)
{
    if (WebView* view = currentWebView()) {
        view->load(url);
        view->setFocus();
    }
}

void WebTabWidget::triggerWebPageAction(QWebEnginePage::WebAction action)
{
    if (WebView* view = currentWebView()) {
        view->triggerPageAction(action);
        view->setFocus();
    }
}

void WebTabWidget::nextTab()
{
    // Wraps around: with three tabs, index 2 gives 3, which equals the count and becomes 0.
    int next = currentIndex() + 1;
    if (next == count())
        next = 0;
    setCurrentIndex(next);
}

void WebTabWidget::previousTab()
{
    // Wraps the other way: with three tabs, index 0 gives -1 and becomes 2.
    int next = currentIndex() - 1;
    if (next < 0)
        next = count() - 1;
    setCurrentIndex(next);
}

void WebTabWidget::reloadTab(int index)
{
    if (WebView* view = webView(index))
        view->reload();
}
