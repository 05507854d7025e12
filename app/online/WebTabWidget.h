// The tabs of a browser window, each a web view; forwards the current view's state. In
// single-view mode (the dialogs) it keeps one visible page and sends what a second tab would
// show to the desktop's browser.
#pragma once

#include <QIcon>
#include <QTabWidget>
#include <QUrl>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>

class QWebEngineProfile;
class WebView;

class WebTabWidget : public QTabWidget {
    Q_OBJECT
public:
    explicit WebTabWidget(QWebEngineProfile* profile, QWidget* parent = nullptr);

    WebView* currentWebView() const;
    WebView* webView(int index) const;
    void openUrl(const QUrl& url);

    QString m_nextUrl;
    bool m_devTools = false;

signals:
    void linkHovered(const QString& link);
    void loadProgress(int progress);
    void titleChanged(const QString& title);
    void urlChanged(const QUrl& url);
    void favIconChanged(const QIcon& icon);
    void webActionEnabledChanged(QWebEnginePage::WebAction action, bool enabled);
    void devToolsRequested(QWebEnginePage* source);
    void findTextFinished(const QWebEngineFindTextResult& result);

public slots:
    void setUrl(const QUrl& url);
    void triggerWebPageAction(QWebEnginePage::WebAction action);
    WebView* createTab();
    WebView* createBackgroundTab();
    void closeTab(int index);
    void nextTab();
    void previousTab();

private slots:
    void handleCurrentChanged(int index);
    void handleContextMenuRequested(const QPoint& pos);
    void cloneTab(int index);
    void closeOtherTabs(int index);
    void reloadAllTabs();
    void reloadTab(int index);

private:
    void setupView(WebView* webView);

    QWebEngineProfile* m_profile;
};
