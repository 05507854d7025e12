// The registry of widgets that a right guards: a refused right disables the widget (or hides it),
// applied when the widget is entered and again at every change of user or rights that the user
// store reports.
#pragma once

#include "UserPermission.h"

#include <QObject>
#include <QString>

#include <map>

class QWidget;
class UserStore;

class WidgetPermissionRegistry {
public:
    // Listens to `users` for changes of user and rights; `users` must outlive the registry.
    explicit WidgetPermissionRegistry(UserStore& users);
    ~WidgetPermissionRegistry();
    WidgetPermissionRegistry(const WidgetPermissionRegistry&) = delete;
    WidgetPermissionRegistry& operator=(const WidgetPermissionRegistry&) = delete;

    // The application's registry, over the application's user store.
    static WidgetPermissionRegistry& instance();

    // Guards `widget` with the right `type` and applies it at once; entering it again changes
    // the type and mode. A destroyed widget leaves the registry by itself.
    void guardWidget(QWidget* widget, PermissionType type, PermissionMode mode);
    // The widget leaves the registry and keeps its present state.
    void releaseWidget(QWidget* widget);
    // Applies the current user's rights to every guarded widget.
    void applyRights();
    void applyRights(QWidget* widget, const PermissionItem& item, const QString& user);
    // 0 granted, 1 refused, 2 not guarded. Refused also when the user does not exist or holds
    // no right of the widget's type.
    int widgetRight(QWidget* widget, const QString& user) const;
    int widgetRight(QWidget* widget) const;
    // Enabled (visible) when wanted and not refused; true when the right is refused.
    bool setEnabledUnlessRefused(QWidget* widget, bool wanted) const;
    bool setVisibleUnlessRefused(QWidget* widget, bool wanted) const;
    // Mode PermissionModeHide sets visibility, any other the enabled state, ignoring rights.
    static void applyMode(QWidget* widget, PermissionMode mode, bool on);

private:
    UserStore& m_users;
    std::map<QWidget*, PermissionItem> m_widgets;
    // Context of the widgets' destroyed connections: they end with the registry.
    QObject m_connections;
};
