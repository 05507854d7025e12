// The OEM object of the customer "Zelk": default capabilities and an extra group of buttons for
// the main window's top tool bar.
#pragma once

#include "COEMObject.h"

#include <QPointer>

class Zelk_ToolbarParts;

class CZelkObject : public COEMObject {
public:
    CZelkObject();
    // Closes the last tool-bar group and leaves its deletion to the event loop.
    ~CZelkObject() override;
    static const char* _GetName() { return "Zelk"; }

    // A new group on every call; the object remembers the last one (earlier ones stay with their
    // parents).
    QWidget* InstallToolbarParts(QWidget* parent) override;
    // Puts the translated button texts back on the remembered group.
    void NotifyLanguageChanged(const QString& language) override;

private:
    // Guarded: the parent tool bar owns the widget and may destroy it first.
    QPointer<Zelk_ToolbarParts> m_toolbarParts;
};
