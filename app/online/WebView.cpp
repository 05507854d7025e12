/*
 * Shows one web page, connects it to the native script bridge, and turns load progress, icons and
 * action states into signals for the tab widget. setPage must come before init, which works on the
 * current page, and m_nextUrl must be set by then as well. A receiver given to setWebTokenReceiver
 * sees the bridges of views initialised after that.
 */
#include "WebView.h"

#include "WebObject.h"
#include "WebPage.h"
#include "widgets/CMessageBox.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDebug>
#include <QMenu>
#include <QTimer>
#include <QWebChannel>

namespace {
// Called by the main window when it exists; tests and views without one leave it unset.
std::function<void(WebObject*)>& tokenReceiverHook()
{
    static std::function<void(WebObject*)> hook;
    return hook;
}
}  // namespace

void setWebTokenReceiver(std::function<void(WebObject*)> connectBridge)
{
    // Replaces the earlier receiver; an empty function switches the call in init off.
    tokenReceiverHook() = std::move(connectBridge);
}

WebView::WebView(QWidget* parent) : QWebEngineView(parent)
{
    connect(this, &QWebEngineView::loadStarted, this, [this] {
        // Set before the signal, because favIcon() picks its icon from this value.
        m_loadProgress = 0;
        emit favIconChanged(favIcon());
    });
    connect(this, &QWebEngineView::loadProgress, this, [this](int progress) { m_loadProgress = progress; });
    connect(this, &QWebEngineView::loadFinished, this, [this](bool success) {
        // A failed load is kept as -1, which favIcon() shows as an error.
        m_loadProgress = success ? 100 : -1;
        emit favIconChanged(favIcon());
    });
    connect(this, &QWebEngineView::iconChanged, this, [this] { emit favIconChanged(favIcon()); });
    connect(this, &QWebEngineView::urlChanged, this, [this](const QUrl& url) {
        qDebug() << "QWebEngineView urlChanged";
        emit weburlChanged(url);
    });
    connect(this, &QWebEngineView::renderProcessTerminated, this, &WebView::handleRenderProcessEnded);
}

void WebView::init()
{
    // One bridge per view, living as long as the view.
    auto* object = new WebObject(this);
    auto* channel = new QWebChannel(this);
    // The receiver connects before the channel reaches the page, so no script call can come too
    // early for it. The object has neither page nor route yet at this point.
    if (tokenReceiverHook())
        tokenReceiverHook()(object);
    object->setPage(page());
    object->m_nextUrl = m_nextUrl;
    // Registered before the channel is installed, so that scripts find the object when they
    // connect.
    channel->registerObject("nativeObj", object);
    if (auto* webPage = qobject_cast<WebPage*>(page()))
        webPage->setBridgeChannel(channel);
    // Runs after failed loads too; sendLoginMessage itself checks which page is showing. With the
    // bridge as context, the connection ends when the bridge is destroyed.
    connect(page(), &QWebEnginePage::loadFinished, object, [object](bool) { object->sendLoginMessage(); });
    m_bridge = object;
}

void WebView::setPage(WebPage* page)
{
    createWebActionTrigger(page, QWebEnginePage::Forward);
    createWebActionTrigger(page, QWebEnginePage::Back);
    createWebActionTrigger(page, QWebEnginePage::Reload);
    createWebActionTrigger(page, QWebEnginePage::Stop);
    QWebEngineView::setPage(page);
}

void WebView::createWebActionTrigger(QWebEnginePage* page, QWebEnginePage::WebAction webAction)
{
    QAction* action = page->action(webAction);
    // QAction emits changed for any property, so listeners may receive the same enabled state more
    // than once.
    connect(action, &QAction::changed, this,
            [this, action, webAction] { emit webActionEnabledChanged(webAction, action->isEnabled()); });
}

bool WebView::isWebActionEnabled(QWebEnginePage::WebAction webAction) const
{
    return page()->action(webAction)->isEnabled();
}

QIcon WebView::favIcon() const
{
    // The page's own icon wins. Without one, progress decides: -1 gives the error icon, 40 the
    // loading icon, 100 the default.
    const QIcon pageIcon = icon();
    if (!pageIcon.isNull())
        return pageIcon;
    static const QIcon errorIcon(":dialog-error.png");
    static const QIcon loadingIcon(":view-refresh.png");
    static const QIcon pageDefaultIcon(":text-html.png");
    if (m_loadProgress < 0)
        return errorIcon;
    if (m_loadProgress < 100)
        return loadingIcon;
    return pageDefaultIcon;
}

QWebEngineView* WebView::createWindow(QWebEnginePage::WebWindowType)
{
    // Without a separate view for new windows, a page that opens one loads it in this same view.
    return m_newWindowView ? m_newWindowView : this;
}

void WebView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = page()->createStandardContextMenu();
    // Separators have no text, so they are dropped along with the other entries.
    for (QAction* action : menu->actions()) {
        if (action->text() != "Reload")
            menu->removeAction(action);
    }
    // popup returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void WebView::handleRenderProcessEnded(QWebEnginePage::RenderProcessTerminationStatus status, int code)
{
    QString text;
    switch (status) {
    case QWebEnginePage::NormalTerminationStatus:
        text = tr("Render process normal exit");
        break;
    case QWebEnginePage::AbnormalTerminationStatus:
        text = tr("Render process abnormal exit");
        break;
    case QWebEnginePage::CrashedTerminationStatus:
        text = tr("Render process crashed");
        break;
    case QWebEnginePage::KilledTerminationStatus:
        text = tr("Render process killed");
        break;
    }
    const int answer = CMessageBox::showMes(
        this, tr("Render process exited with code: %1\nDo you want to reload the page ?").arg(code), text,
        CMessageBox::Yes | CMessageBox::No);
    // The reload waits for the event loop, so it starts after this handler has returned; it is
    // dropped if the view is destroyed first.
    if (answer == CMessageBox::Yes)
        QTimer::singleShot(0, this, [this] { reload(); });
}
