// Tool button with a drop-down menu of values.
#include "CDropButton.h"

#include "CMenu.h"
#include "foundation/CUiPropertyObj.h"

namespace {
const char* const kValueProperty = "drop_value";
}

// The toolkit's own ordering of values; it is marked for removal in later versions, where the
// menu order has to be settled again.
bool CDropButton::VariantOrder::operator()(const QVariant& a, const QVariant& b) const
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return a < b;
    QT_WARNING_POP
}

CDropButton::CDropButton(QWidget* parent) : QToolButton(parent)
{
    setCheckable(true);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setPopupMode(QToolButton::MenuButtonPopup);
}

void CDropButton::insert(const QIcon& icon, const QVariant& value, const QString& text)
{
    if (value.isNull())
        return;
    const bool wasEmpty = m_items.empty();
    m_items[value] = {icon, text};
    if (wasEmpty)
        setCurrentValue(value);
}

void CDropButton::setCurrentValue(const QVariant& value)
{
    const auto found = m_items.find(value);
    if (found == m_items.end())
        return;
    setProperty(kValueProperty, value);
    setIcon(found->second.icon);
    if (!found->second.text.isEmpty())
        setText(found->second.text);
}

QVariant CDropButton::getCurrentValue() const
{
    return property(kValueProperty);
}

bool CDropButton::containValue(const QVariant& value) const
{
    return m_items.count(value) != 0;
}

QIcon CDropButton::icon(const QVariant& value) const
{
    const auto found = m_items.find(value);
    return found == m_items.end() ? QIcon() : found->second.icon;
}

void CDropButton::setIconSizeWithScale(const QSize& size)
{
    setIconSize(CUiPropertyObj::scaledScreenSize(size));
}

void CDropButton::setCMenu(CMenu* menu)
{
    m_pMenu = menu;
    setMenu(menu);
}

void CDropButton::initializeMenuAction()
{
    if (m_pMenu == nullptr) {
        m_pMenu = new CMenu(this);
        setMenu(m_pMenu);
    }
    m_pMenu->clear();
    for (const auto& [value, entry] : m_items)
        m_pMenu->addAction(entry.icon, entry.text)->setData(value);
    // Once, however often the menu is rebuilt: a second connection would report each choice
    // twice.
    connect(this, &QToolButton::triggered, this, &CDropButton::on_menu_triggered,
            Qt::UniqueConnection);
}

void CDropButton::on_menu_triggered(QAction* act)
{
    if (act == nullptr)
        return;
    const QVariant value = act->data();
    setCurrentValue(value);
    if (value.isValid())
        emit signal_currentValueChanged(value);
}
