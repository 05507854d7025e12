/*
 * Creates browser windows, shows them and lists them until they are destroyed. The list does not
 * own them: a parent widget or closing ends a window.
 */
#include "Browser.h"

#include "BrowserWindow.h"

#include <QObject>
#include <QWebEngineProfile>

Browser::Browser() = default;

Browser::~Browser()
{
    // Windows may outlive the browser (their parent widget goes later): stop watching them.
    for (const QMetaObject::Connection& watch : m_windowWatches)
        QObject::disconnect(watch);
    delete m_otrProfile;
}

BrowserWindow* Browser::addWindow(BrowserWindow* window)
{
    m_windows.append(window);
    // At destroyed() the window is already partly torn down, so the lambda uses its pointer only
    // as a list key.
    m_windowWatches.append(QObject::connect(window, &QObject::destroyed, [this, window] { m_windows.removeOne(window); }));
    window->show();
    return window;
}

BrowserWindow* Browser::createWindow(QWidget* parent, bool offTheRecord, bool forDevTools)
{
    QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
    if (offTheRecord) {
        // Made on first demand and shared by later private windows; without a storage name the
        // profile is off the record.
        if (!m_otrProfile)
            m_otrProfile = new QWebEngineProfile();
        profile = m_otrProfile;
    }
    return addWindow(new BrowserWindow(parent, this, profile, forDevTools, false, m_nextUrl));
}

BrowserWindow* Browser::createDevToolsWindow()
{
    return addWindow(
        new BrowserWindow(nullptr, this, QWebEngineProfile::defaultProfile(), true, false, QString()));
}
