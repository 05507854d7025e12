// How the window's parts get their actions made: the window builds every CAction from an
// ActionSet record and keeps the menu actions it made, so that the parts' bars and menus carry
// actions of one kind, found again by their id.
#pragma once

#include "widgets/ActionSet.h"

class CAction;
class QMenu;
class QObject;
class QWidget;

class ActionHost {
public:
    virtual ~ActionHost() = default;
    // An action of a bar (or any widget), owned by it; triggering it calls the receiver's slot.
    virtual CAction* addToolActionWithSlot(QWidget* widget, ActionSet set, const QObject* receiver, const char* slot,
                                           bool visible) = 0;
    // An action of a menu, owned by it and kept by the window.
    virtual CAction* addMenuActionWithSlot(QMenu* menu, ActionSet set, const QObject* receiver, const char* slot) = 0;
    // A menu action made by addMenuActionWithSlot goes with its menu: the window lets it go.
    virtual void forgetMenuAction(CAction* action) = 0;
};
