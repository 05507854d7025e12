// The base of every object property page of the property panel: a page takes one canvas object
// (or none), shows its property record and writes each accepted change back to the document as
// one undoable shape edit. It sits beneath the panel because the text pages here derive from it.
#pragma once

#include "canvas/InteractiveObject.h"
#include "param/fillParam.h"
#include "widgets/CWidget.h"

#include <QSharedPointer>

#include <functional>

class PropWidget : public CWidget {
public:
    // No configuration name: pages keep no size of their own in the UI cache.
    explicit PropWidget(QWidget* parent = nullptr);

    // Writes the page's current values to its object.
    virtual void apply() = 0;
    // Takes the object (or none) and shows its values; the panel hands a page only objects of
    // the type it is registered for.
    virtual void setObject(QSharedPointer<InteractiveObject> obj) = 0;

    void clear() { setObject(QSharedPointer<InteractiveObject>()); }

    // The fill action of the text and code pages: the fill dialog and the scene that applies it
    // live above this folder, so the property panel installs the action; without one the fill
    // buttons do nothing.
    using FillAction = std::function<void(QWidget* parent, QSharedPointer<InteractiveObject> obj)>;
    static void setFillAction(FillAction action);
    // Runs the installed fill action for the object; nothing without an object or an action.
    void runFillAction(QSharedPointer<InteractiveObject> obj);

    // The fill dialog on a fill record alone (the code settings dialogs' fill button): true, with
    // the record changed, when the operator accepted it; false without an installed editor.
    using FillEditor = std::function<bool(QWidget* parent, FillParam& fill)>;
    static void setFillEditor(FillEditor editor);
    static bool runFillEditor(QWidget* parent, FillParam& fill);
};
