// A browser window without chrome: one tab widget, no menus, tool bar or address field. The web
// dialogs embed one as a child widget.
#pragma once

#include <QWidget>

class Browser;
class QWebEngineProfile;
class WebTabWidget;
class WebView;

class BrowserWindow : public QWidget {
    Q_OBJECT
public:
    BrowserWindow(QWidget* parent, Browser* browser, QWebEngineProfile* profile, bool forDevTools,
                  bool unused, const QString& nextUrl);

    QSize sizeHint() const override;
    WebTabWidget* tabWidget() const { return m_tabWidget; }
    WebView* currentTab() const;
    // Stops, closes and deletes the view of every tab.
    void closeAllTabPage();

    // "<page title> - <browser name>", or the browser name alone for an empty title.
    static QString windowTitleFor(const QString& pageTitle, bool offTheRecord);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void handleWebViewTitleChanged(const QString& title);

    Browser* m_browser;
    QWebEngineProfile* m_profile;
    WebTabWidget* m_tabWidget;
    bool m_devTools;
};
