// A view of the embedded browser: load progress, the tab icon, the script bridge for the
// application's pages, and where pages' new windows go.
#pragma once

#include <QIcon>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <functional>

class WebPage;
class WebTabWidget;
class WebObject;

// The main window hands in how each new bridge reaches it (its signal_setToken_toUI goes to
// the account area of the top tool bar); unset, bridges have no native receiver.
void setWebTokenReceiver(std::function<void(WebObject*)> connectBridge);

class WebView : public QWebEngineView {
    Q_OBJECT
public:
    explicit WebView(QWidget* parent = nullptr);

    // Publishes the script bridge "nativeObj" (only to the application's own pages) and sends
    // the test account after each load of one of them.
    void init();
    void setPage(WebPage* page);
    void createWebActionTrigger(QWebEnginePage* page, QWebEnginePage::WebAction action);
    int loadProgress() const { return m_loadProgress; }
    bool isWebActionEnabled(QWebEnginePage::WebAction webAction) const;
    QIcon favIcon() const;

    // The bridge published by init(), null before.
    WebObject* bridge() const { return m_bridge; }

    QString m_nextUrl;
    WebView* m_newWindowView = nullptr;
    WebTabWidget* m_tabWidget = nullptr;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    QWebEngineView* createWindow(QWebEnginePage::WebWindowType type) override;

signals:
    void webActionEnabledChanged(QWebEnginePage::WebAction webAction, bool enabled);
    void favIconChanged(QIcon icon);
    void devToolsRequested(QWebEnginePage* source);
    void weburlChanged(QUrl url);

private:
    void handleRenderProcessEnded(QWebEnginePage::RenderProcessTerminationStatus status, int code);

    int m_loadProgress = 100;
    WebObject* m_bridge = nullptr;
};
