// The editing commands that ask for their parameters first, with the values last confirmed.
#include "EditDialogs.h"

#include "canvas/ReadableObject.h"
#include "editor/DocHandleGroupEditorBlock.h"
#include "foundation/Translate.h"
#include "properties/ArrayDialog.h"
#include "properties/ConvertDotlineDialog.h"
#include "properties/TextModifyDialog.h"
#include "widgets/CInputDialog.h"
#include "widgets/CMessageBox.h"

#include "qovlink/qovDoc.h"

#include <memory>

namespace {

// Runs the editing commands that need parameters, each along the same path: check that there is a
// document and a suitable selection, ask in a dialog, then apply the answer to the document. The
// numeric commands start from one set of remembered values, shared by all EditDialogs objects for
// as long as the program runs. A cancelled dialog leaves both those values and the document as
// they were. Changing text remembers nothing and takes its starting text from the selection.
struct RememberedEditValues {
    float dotLength = 1.0f;
    float dotInterval = 0.5f;
    float crossSpacing = 1.0f;
    float connectSpacing = 1.0f;
    // Built on the first array command: its constructor takes the stored defaults.
    std::unique_ptr<ArrayParam> array;
};

// Built on first use and returned by reference, so what a command writes here is what the next one
// offers.
RememberedEditValues& remembered()
{
    static RememberedEditValues values;
    return values;
}

// The spacing the operator confirms in a one-line box; false when cancelled or not a number.
bool askSpacing(QWidget* parent, const QString& title, const QString& hint, float& spacing)
{
    CInputDialog::InputSet set;
    set.title = title;
    set.hint = hint;
    // Serves as both input and output: it starts as the present value with three decimals, 0.5 as
    // "0.500", and holds the operator's entry afterwards.
    QString text = QString::number(double(spacing), 'f', 3);
    set.text = text;
    if (CInputDialog::showInput(set, text, parent) != CInputDialog::Positive)
        return false;
    bool ok = false;
    const float value = text.toFloat(&ok);
    if (!ok)
        return false;
    // Written only after the entry has parsed, so cancelling or typing "abc" keeps the earlier
    // spacing.
    spacing = value;
    return true;
}

}  // namespace

EditDialogs::EditDialogs(QWidget* parent, DocSceneHandle scene) : m_parent(parent), m_scene(std::move(scene)) {}

// Null when there is no scene or the scene has no document, so callers need only one check.
std::shared_ptr<QovDoc> EditDialogs::doc() const
{
    return m_scene != nullptr ? m_scene->m_doc : nullptr;
}

void EditDialogs::dotline()
{
    const std::shared_ptr<QovDoc> doc = this->doc();
    if (doc == nullptr)
        return;
    const ShapeList selected = doc->getSelectedShapes();
    if (selected.empty())
        return;
    RememberedEditValues& values = remembered();
    ConvertDotlineDialog dialog(m_parent);
    dialog.set(values.dotLength, values.dotInterval);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Stored only after the dialog is accepted, then passed on from the store, so the document
    // gets exactly what will be offered next time.
    values.dotLength = dialog.getLine();
    values.dotInterval = dialog.getSpace();
    doc->toDotted(selected, values.dotLength, values.dotInterval);
}

void EditDialogs::array(bool withDialog)
{
    RememberedEditValues& values = remembered();
    if (values.array == nullptr)
        values.array = std::make_unique<ArrayParam>();
    const DocSceneHandle& scene = m_scene;
    if (scene == nullptr || scene->m_doc == nullptr || scene->m_doc->getSelectedShapes().empty())
        return;

    // Saved because both branches below may change the flag in the shared parameters. If it was
    // true and withDialog is false, the scene receives false and the stored flag returns to true
    // afterwards.
    const bool enabledBefore = values.array->enabled;
    bool inner = true;
    if (withDialog) {
        ArrayDialog dialog(m_parent);
        dialog.setMode(true);
        dialog.setParam(*values.array);
        // Leaving here needs no restoring, as the stored parameters have not been touched yet.
        if (dialog.exec() != QDialog::Accepted)
            return;
        *values.array = dialog.getParam();
        inner = dialog.isInnerArray();
    } else {
        values.array->enabled = false;
    }
    scene->array(*values.array, inner);
    // The enabled state chosen in the dialog is for this run only.
    values.array->enabled = enabledBefore;
}

void EditDialogs::removeCross()
{
    const std::shared_ptr<QovDoc> doc = this->doc();
    if (doc == nullptr)
        return;
    const ShapeList selected = doc->getSelectedShapes();
    if (selected.empty())
        return;
    // A reference into the remembered values: askSpacing() writes the confirmed number straight
    // into the store, and the call below uses it.
    float& spacing = remembered().crossSpacing;
    if (!askSpacing(m_parent, tr("Remove intersections"), tr("Please input space"), spacing))
        return;
    doc->removeCross(selected, double(spacing));
}

void EditDialogs::autoConnect()
{
    const std::shared_ptr<QovDoc> doc = this->doc();
    if (doc == nullptr)
        return;
    ShapeList selected = doc->getSelectedShapes();
    if (selected.empty())
        return;
    // Remembered apart from the spacing for intersections, so confirming one does not alter what
    // the other offers.
    float& spacing = remembered().connectSpacing;
    if (!askSpacing(m_parent, tr("Auto connect"), tr("Please input space"), spacing))
        return;
    doc->autoConnect(selected, double(spacing));
}

void EditDialogs::changeText()
{
    const DocSceneHandle& scene = m_scene;
    if (scene == nullptr || scene->m_doc == nullptr)
        return;
    const InteractiveObjectList unlocked = scene->selectedObjList(false);
    std::vector<ReadableObject*> readable;
    // Keeps only the objects that carry text. The raw pointers stay valid because the list above
    // holds shared pointers to the same objects until the method ends.
    for (const QSharedPointer<InteractiveObject>& object : unlocked) {
        if (auto* text = dynamic_cast<ReadableObject*>(object.data()))
            readable.push_back(text);
    }
    if (readable.empty())
        return;

    TextModifyDialog dialog(m_parent);
    // The first text found is offered as the one to replace; the operator may change it, so the
    // source is read back from the dialog afterwards.
    dialog.setSourceString(readable.front()->getText());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString replacement = dialog.getDestinationString();
    const QString source = dialog.getSourceString();
    if (replacement.isEmpty() || source.isEmpty()) {
        CMessageBox::showMes(m_parent, Translate::invalidString(), Translate::tipString(), CMessageBox::Ok);
        return;
    }
    // One undo step for every text changed.
    DocHandleGroupEditorBlock block(scene, unlocked);
    for (ReadableObject* text : readable) {
        // The whole text must match, including case: with source "A1", an object reading "A1"
        // changes while "A12" and "a1" stay.
        if (text->getText() == source)
            text->changeText(replacement);
    }
}
