// Owns the embedded browser's windows and its private profile.
#pragma once

#include <QMetaObject>
#include <QString>
#include <QVector>

class BrowserWindow;
class QWebEngineProfile;
class QWidget;

class Browser {
public:
    Browser();
    ~Browser();
    Browser(const Browser&) = delete;
    Browser& operator=(const Browser&) = delete;

    BrowserWindow* createWindow(QWidget* parent, bool offTheRecord = false, bool forDevTools = false);
    BrowserWindow* createDevToolsWindow();
    QVector<BrowserWindow*> windows() const { return m_windows; }

    // The route every window made from now on hands to its pages.
    QString m_nextUrl;

private:
    BrowserWindow* addWindow(BrowserWindow* window);

    QVector<BrowserWindow*> m_windows;
    QVector<QMetaObject::Connection> m_windowWatches;
    QWebEngineProfile* m_otrProfile = nullptr;
};
