// Object property page base.
#include "PropWidget.h"

PropWidget::PropWidget(QWidget* parent) : CWidget(parent, Qt::WindowFlags(), QString()) {}

namespace {

// One action serves all pages. The function-local static is built on the first call, so installing
// works whatever the start-up order of other statics.
PropWidget::FillAction& installedFillAction()
{
    static PropWidget::FillAction action;
    return action;
}

PropWidget::FillEditor& installedFillEditor()
{
    static PropWidget::FillEditor editor;
    return editor;
}

}  // namespace

void PropWidget::setFillAction(FillAction action) { installedFillAction() = std::move(action); }

void PropWidget::runFillAction(QSharedPointer<InteractiveObject> obj)
{
    if (obj && installedFillAction())
        installedFillAction()(this, obj);
}

void PropWidget::setFillEditor(FillEditor editor) { installedFillEditor() = std::move(editor); }

bool PropWidget::runFillEditor(QWidget* parent, FillParam& fill)
{
    // The test comes first because calling an empty std::function throws std::bad_function_call.
    return installedFillEditor() && installedFillEditor()(parent, fill);
}
