// The Zelk OEM object and the tool-bar group it installs.
#include "CZelkObject.h"

#include "Zelk_ToolbarParts.h"

// Creates a tool-bar widget on request and passes language changes and its own destruction on to
// the last one made.
CZelkObject::CZelkObject()
    : COEMObject(_GetName())
{
}

CZelkObject::~CZelkObject()
{
    // Null once the parent has destroyed the widget, which is then left alone.
    if (m_toolbarParts) {
        m_toolbarParts->close();
        m_toolbarParts->deleteLater();
    }
    m_toolbarParts = nullptr;
}

QWidget* CZelkObject::InstallToolbarParts(QWidget* parent)
{
    m_toolbarParts = new Zelk_ToolbarParts(parent);
    return m_toolbarParts;
}

void CZelkObject::NotifyLanguageChanged(const QString&)
{
    if (m_toolbarParts)
        m_toolbarParts->retranslateUi();
}
