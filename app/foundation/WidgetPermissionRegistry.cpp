// Guarded widgets and the application of the current user's rights to them.
#include "WidgetPermissionRegistry.h"

#include "UserStore.h"

#include <QWidget>

// Keeps a map from widget to the right guarding it and enables, disables, shows or hides each
// widget to match the current user. Constructing the registry takes the store's single listener
// slot, so log-in, log-out and changed rights lead to applyRights, which asks the store about each
// entry. Entries leave through releaseWidget or the widget's destroyed signal; the map does not
// own the widgets.
WidgetPermissionRegistry::WidgetPermissionRegistry(UserStore& users)
    : m_users(users)
{
    m_users.setChangeListener([this] { applyRights(); });
}

WidgetPermissionRegistry::~WidgetPermissionRegistry()
{
    // The listener captures this, so it must be gone before the registry is.
    m_users.setChangeListener({});
}

WidgetPermissionRegistry& WidgetPermissionRegistry::instance()
{
    // The store's static is complete before the registry's, so it is destroyed after it and the
    // destructor can still use it.
    static WidgetPermissionRegistry registry(UserStore::instance());
    return registry;
}

void WidgetPermissionRegistry::guardWidget(QWidget* widget, PermissionType type, PermissionMode mode)
{
    if (widget == nullptr)
        return;
    // Looked up before the map is written, since a repeated entry must not connect a second time.
    const bool known = m_widgets.count(widget) != 0;
    const PermissionItem item{type, mode};
    m_widgets[widget] = item;
    // An entry outliving its widget would be applied to freed memory at the next change of user.
    if (!known)
        QObject::connect(widget, &QObject::destroyed, &m_connections, [this, widget] { m_widgets.erase(widget); });
    applyRights(widget, item, m_users.currentUser());
}

void WidgetPermissionRegistry::releaseWidget(QWidget* widget)
{
    if (m_widgets.erase(widget) != 0)
        QObject::disconnect(widget, &QObject::destroyed, &m_connections, nullptr);
}

void WidgetPermissionRegistry::applyRights()
{
    const QString user = m_users.currentUser();
    for (const auto& [widget, item] : m_widgets)
        applyRights(widget, item, user);
}

void WidgetPermissionRegistry::applyRights(QWidget* widget, const PermissionItem& item, const QString& user)
{
    // Only 1 refuses; the answer 2, not guarded, leaves the widget on.
    const bool refused = widgetRight(widget, user) == 1;
    applyMode(widget, item.mode, !refused);
}

int WidgetPermissionRegistry::widgetRight(QWidget* widget, const QString& user) const
{
    auto entry = m_widgets.find(widget);
    if (entry == m_widgets.end())
        return 2;
    return m_users.isGranted(user, entry->second.type) ? 0 : 1;
}

int WidgetPermissionRegistry::widgetRight(QWidget* widget) const
{
    return widgetRight(widget, m_users.currentUser());
}

bool WidgetPermissionRegistry::setEnabledUnlessRefused(QWidget* widget, bool wanted) const
{
    const bool refused = widgetRight(widget) == 1;
    widget->setEnabled(wanted && !refused);
    return refused;
}

bool WidgetPermissionRegistry::setVisibleUnlessRefused(QWidget* widget, bool wanted) const
{
    const bool refused = widgetRight(widget) == 1;
    widget->setVisible(wanted && !refused);
    return refused;
}

void WidgetPermissionRegistry::applyMode(QWidget* widget, PermissionMode mode, bool on)
{
    if (mode == PermissionModeHide)
        widget->setVisible(on);
    else
        widget->setEnabled(on);
}
