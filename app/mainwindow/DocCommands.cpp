// The document area's operations: one row per operation with what it needs and its handler,
// the handlers themselves, and the check of a command's need before its handler runs.
#include "DocCommands.h"

#include "DocViewDock.h"
#include "EditDialogs.h"
#include "canvas/geometry/QPathHelp.h"
#include "editor/DocPreviewDialog.h"
#include "foundation/Translate.h"
#include "foundation/UiParamMgr.h"
#include "properties/ArrayCircularDialog.h"
#include "properties/ArrayRectangleDialog.h"
#include "properties/FillDialog.h"
#include "properties/OutlineDialog.h"
#include "properties/PenSelectDialog.h"

#include "qovlink/qovDirMgr.h"
#include "qovlink/qovDoc.h"

#include <cmath>
#include <cstddef>
#include <iterator>

namespace {

// The fill a request starts from when no default is stored: one line layer, 0.03 mm apart.
void fallbackFillParam(FillParam& fill)
{
    // Only the first layer and the two edge flags are set; whatever the other layers already hold
    // stays as it is.
    fill.layer[0].enabled = true;
    fill.layer[0].fillType = 1;
    fill.layer[0].caclAsOne = true;
    fill.layer[0].fillAngle = 0.0;
    fill.layer[0].fillSpace = 0.03;
    fill.enableEdge = false;
    fill.edgeFirst = false;
}

void zoomToBox(const DocSceneHandle& scene, const QRectF& box, bool ok)
{
    // The box means something only when ok is set. The scene may also have no view, and then there
    // is nothing to zoom.
    if (ok && scene->view() != nullptr)
        scene->view()->zoomRect(box, 20);
}

}  // namespace

namespace doc_commands {
namespace {

void newDoc(const DocCommandRun& run) { run.dock.createDoc(QString(), true); }

// Lets the user pick a file in the preview dialog, starting in the documents folder, and hands it
// to createDoc, the same entry that newDoc uses.
void openDialog(const DocCommandRun& run)
{
    const QString folder = QString::fromStdString(QovDirMgr::docPath().getPathA());
    DocPreviewDialog dialog(&run.dock, QString(), Translate::docTypeFilterString(), folder);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Only the first chosen file is opened. An accepted dialog with an empty list opens nothing.
    const QStringList files = dialog.selectedFiles();
    if (!files.isEmpty())
        run.dock.createDoc(files.first(), true);
}

// The three file handlers have rows without a need, so they run with no current document too and
// leave that case to the dock.
void save(const DocCommandRun& run) { run.dock.saveCurrentDoc(); }
void saveAs(const DocCommandRun& run) { run.dock.saveAsCurrentDoc(); }
void close(const DocCommandRun& run) { run.dock.removeCurrentDoc(); }
// From here on many handlers use run.scene without a test. That holds because their rows ask for
// DocNeed::Document, so lowering such a row to None would let a null scene through.
void cut(const DocCommandRun& run) { run.scene->cutObj(); }
void copy(const DocCommandRun& run) { run.scene->copyObj(); }
void paste(const DocCommandRun& run) { run.scene->pasteObj(); }
void redo(const DocCommandRun& run) { run.scene->redo(); }
void undo(const DocCommandRun& run) { run.scene->undo(); }
void combine(const DocCommandRun& run) { run.scene->comboShape(); }
void split(const DocCommandRun& run) { run.scene->uncomboShape(); }
void group(const DocCommandRun& run) { run.scene->groupShape(); }
void ungroup(const DocCommandRun& run) { run.scene->ungroupShape(); }

// Reads the fill of the selection, lets the user edit it in the dialog and applies what was
// accepted. The slot decides what an unfilled selection starts from and whether the result becomes
// the default.
void fill(const DocCommandRun& run)
{
    const bool mainSlot = run.slot == DispatchSlot::Main;
    FillDialogParam request;
    request.param = FillParam();
    request.keepObj = true;
    request.param.enableEdge = false;
    request.param.edgeFirst = false;
    // When the scene cannot supply a fill for the selection, the dialog does not open at all.
    if (!run.scene->getSelectedObjsFillParam(request.param))
        return;
    // The stored default is used only for a selection without an enabled fill, so an existing fill
    // is shown as it is. If nothing is stored either, the fallback applies.
    if (mainSlot && !request.param.isFillEnabled()) {
        if (!DocViewDock::loadStoredFill(request.param))
            fallbackFillParam(request.param);
    }
    // Through the other slot the same dialog runs, so a selection that is already filled can
    // be edited from the menu as well as from the tool bar; only the main slot keeps the
    // accepted fill as the stored default.
    FillDialog dialog(&run.dock);
    dialog.setParam(request);
    dialog.present();
    if (dialog.exec() != QDialog::Accepted)
        return;
    const FillDialogParam accepted = dialog.getParam();
    run.scene->fillSelectedObjs(accepted.param, accepted.keepObj);
    if (mainSlot)
        DocViewDock::storeFill(accepted.param);
}

void show(const DocCommandRun& run) { run.scene->setSelectedObjsVisible(true); }
void hide(const DocCommandRun& run) { run.scene->setSelectedObjsVisible(false); }
// The Selection need of this row, shared with splitText, guarantees a document and at least one
// selected shape, so neither is tested here.
void toBezier(const DocCommandRun& run) { run.doc->toBezier(run.doc->getSelectedShapes()); }
// The rows of the EditDialogs handlers have no need, so run.scene may be null here and is passed
// on as it stands.
void dotline(const DocCommandRun& run) { EditDialogs(&run.dock, run.scene).dotline(); }
void splitText(const DocCommandRun& run) { run.doc->splitText(run.doc->getSelectedShapes()); }

// Offsets the selection outward or inward by the distance set in the dialog. The slider shows
// inward distances as negative numbers, while the scene takes a positive distance and a separate
// direction flag.
void contour(const DocCommandRun& run)
{
    const bool outer = run.command.arg == 1;
    OutlineDialog dialog(outer, &run.dock);
    if (outer)
        dialog.setSliderRange(0, 9.99, 100);
    else
        dialog.setSliderRange(-9.99, 0, 100);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const float distance = dialog.getOffset();
    // NaN differs from 0, so it passes the first test and is caught by isfinite, as infinity is. A
    // distance of 0 ends here without touching the scene.
    if (!(distance != 0.0f) || !std::isfinite(distance))
        return;
    // The sign is dropped because the flag already holds the direction: an inner distance of -0.5
    // becomes offsetObjs(0.5, true, false), an outer 0.5 becomes offsetObjs(0.5, false, false).
    run.scene->offsetObjs(std::fabs(distance), !outer, false);
}

void arrayEdit(const DocCommandRun& run) { EditDialogs(&run.dock, run.scene).array(run.command.arg == 1); }
void removeCross(const DocCommandRun& run) { EditDialogs(&run.dock, run.scene).removeCross(); }
void autoConnect(const DocCommandRun& run) { EditDialogs(&run.dock, run.scene).autoConnect(); }
// The three sequence handlers pass an empty shape list and do not read the selection themselves.
// Their rows need Doc, because they call the SDK document directly.
void sequenceNext(const DocCommandRun& run) { run.doc->sequenceStepNext(ShapeList()); }
void sequencePrevious(const DocCommandRun& run) { run.doc->sequenceStepPrevious(ShapeList()); }
void sequenceReset(const DocCommandRun& run) { run.doc->sequenceReset(ShapeList()); }
void changeText(const DocCommandRun& run) { EditDialogs(&run.dock, run.scene).changeText(); }
void selectAll(const DocCommandRun& run) { run.scene->setItemsSelected(run.scene->objList(), true); }

void reverseSelection(const DocCommandRun& run)
{
    // The list is complete before any selection changes, so isSelected still answers for the old
    // selection. Objects without an SDK shape are left out.
    InteractiveObjectList unselected;
    for (const QSharedPointer<InteractiveObject>& object : run.scene->objList()) {
        const std::shared_ptr<ShapeEntity> shape = object != nullptr ? object->sdk_shape() : nullptr;
        if (shape != nullptr && !shape->isSelected())
            unselected.push_back(object);
    }
    // The objects selected before are not deselected here; what becomes of them rests with
    // setItemsSelected.
    run.scene->setItemsSelected(unselected, true);
}

void removeSelection(const DocCommandRun& run) { run.scene->removeSelectedObj(); }

void selectByPen(const DocCommandRun& run)
{
    // Through the main slot the dialog belongs to the dock; through the other slot it has no
    // parent and is a top-level window of its own.
    PenSelectDialog dialog(run.slot == DispatchSlot::Main ? &run.dock : nullptr);
    dialog.setShapeList(run.scene);
    // The answer is not read: nothing is left to do here after the dialog closes.
    dialog.exec();
}

void lock(const DocCommandRun& run) { run.scene->lockObjs(run.scene->selectedObjList(false)); }
// Unlocking asks for the selected objects with true where locking asks with false, so the two
// lists need not be the same.
void unlock(const DocCommandRun& run) { run.scene->unlockObjs(run.scene->selectedObjList(true)); }
void unlockAll(const DocCommandRun& run) { run.scene->unlockAllObjs(); }

void moveToOrigin(const DocCommandRun& run)
{
    // Rotary marking (type 2) puts the origin in the middle of the field's top edge.
    const UiParam& settings = run.settings;
    // With type 2 and a width of 100 the target is (50, 0); with other types it is (0, 0).
    const QPointF target = settings.markType == 2 ? QPointF(settings.viewAreaWidth / 2, 0) : QPointF(0, 0);
    run.scene->moveTo(target);
}

void mirror(const DocCommandRun& run)
{
    // Exactly one of the two flags is set in a call, and an argument other than 1 takes the second
    // branch.
    if (run.command.arg == 1)
        run.scene->mirrorSelectedObjs(true, false);
    else
        run.scene->mirrorSelectedObjs(false, true);
}

void pathOrder(const DocCommandRun& run)
{
    // Goes through all records of the dock, not just the current one, which is why the row has no
    // need. Records without a scene are skipped.
    for (const TitleWidgetPair& record : run.dock.titlePairs()) {
        if (record.scene != nullptr)
            record.scene->updatePathOrder();
    }
}

void zoomIn(const DocCommandRun& run)
{
    // The Document need covers the scene but not its view, so each of the view handlers tests the
    // view itself.
    if (run.scene->view() != nullptr)
        run.scene->view()->zoomIn();
}

void zoomOut(const DocCommandRun& run)
{
    if (run.scene->view() != nullptr)
        run.scene->view()->zoomOut();
}

void viewWorkspace(const DocCommandRun& run)
{
    if (run.scene->view() != nullptr)
        run.scene->view()->zoomArea();
}

void viewSelected(const DocCommandRun& run)
{
    // When no box can be given for the selection, ok stays false and zoomToBox leaves the view
    // alone.
    bool ok = false;
    const QRectF box = run.scene->selectedItemsBoundray(&ok);
    zoomToBox(run.scene, box, ok);
}

void viewAll(const DocCommandRun& run)
{
    bool ok = false;
    const QRectF box = run.scene->itemsBoundray(run.scene->objList(), &ok);
    zoomToBox(run.scene, box, ok);
}

// The number comes from the command table and is cast without a range check.
void align(const DocCommandRun& run) { run.scene->alignSelectedObjs(static_cast<ShapeAlignType>(run.command.arg)); }

void sort(const DocCommandRun& run)
{
    // The row asks only for a document scene, and a scene may hold no SDK document, so that is
    // tested here.
    if (run.doc == nullptr)
        return;
    // The whole shape list of the document is sorted, whatever is selected.
    ShapeList shapes = run.doc->getShapeList();
    run.doc->sortShape(shapes, run.command.a, run.command.b);
}

void whLock(const DocCommandRun& run) { run.scene->whLockObjs(run.scene->selectedObjList(false)); }
void whUnlock(const DocCommandRun& run) { run.scene->whUnlockObjs(run.scene->selectedObjList(false)); }
void styling(const DocCommandRun& run) { run.scene->stylingShape(static_cast<ClipType>(run.command.arg)); }
// Enlarge and shrink call the scene's own zoom methods, whereas zoomIn and zoomOut above act on
// its view.
void enlarge(const DocCommandRun& run) { run.scene->zoomIn(); }
void shrink(const DocCommandRun& run) { run.scene->zoomOut(); }

void arrayDialog(const DocCommandRun& run)
{
    // Both dialogs fill the same parameter type, so one call at the end serves both. A cancelled
    // dialog returns before the scene is touched.
    ArrayParam param;
    if (run.command.arg == 1) {
        ArrayCircularDialog dialog(&run.dock);
        if (dialog.exec() != QDialog::Accepted)
            return;
        param = dialog.getParam();
    } else {
        ArrayRectangleDialog dialog(&run.dock);
        if (dialog.exec() != QDialog::Accepted)
            return;
        param = dialog.getParam();
    }
    run.scene->array(param, false);
}

void translate(const DocCommandRun& run)
{
    // The command holds only the direction; the length comes from the settings. With a large step
    // of 10, the large left key (arg 1, a -1, b 0) moves the selection by (-10, 0).
    const float step = run.command.arg == 1 ? run.settings.keyboardLargeMoveStep : run.settings.keyboardSmallMoveStep;
    run.scene->translate(float(run.command.a) * step, float(run.command.b) * step);
}

void rotate(const DocCommandRun& run)
{
    // The scene turns the first selected shape to an absolute angle: the key turns it by one
    // step from where it stands, so that every press turns it further.
    const float step = float(run.command.a) * run.settings.keyboardRotate;
    // The first object with a shape supplies the starting angle, and the loop ends there. At 30
    // degrees with a step of 5, the clockwise key asks for 25. With no such object nothing is
    // turned.
    for (const QSharedPointer<InteractiveObject>& object : run.scene->selectedObjList(false)) {
        const std::shared_ptr<ShapeEntity> shape = object != nullptr ? object->sdk_shape() : nullptr;
        if (shape == nullptr)
            continue;
        run.scene->rotate(float(shape->angle) + step, nullptr);
        return;
    }
}

// Resizes the selection by the percentage in the settings. Nothing happens when the selection has
// no box.
void keyScale(const DocCommandRun& run)
{
    bool ok = false;
    const QRectF box = run.scene->selectedItemsBoundray(&ok);
    if (!ok)
        return;
    const double percent = double(run.settings.keyboardScale) / 100.0;
    // A setting of 10 gives 1.1 for up and 0.9 for down. Up followed by down therefore ends at
    // 0.99 of the starting size, not at the size before. The down factor stays positive only for
    // settings below 100.
    const float factor = static_cast<float>(run.command.a > 0 ? percent + 1.0 : 1.0 - percent);
    const QRectF scaled = QPathHelp::rectScale(box, factor, factor, nullptr);
    // Only the size of the scaled box is used; its position is dropped.
    run.scene->setSize(scaled.size());
}

}  // namespace
}  // namespace doc_commands

namespace {

// One row per operation, in the order of DocOp: what it needs before it runs and its handler.
struct DocOpRow {
    // The key of the row. It is not searched for at run time: makeDocCommand goes straight to the
    // index, and this field lets the compile-time check prove that the index is right.
    DocOp op;
    // Must cover each pointer that the handler uses without testing it: Document for run.scene,
    // Doc or Selection for run.doc as well.
    DocNeed need;
    DocCommandHandler handler;
};

// A new operation needs its row at the same position as its entry in DocOp. The need column is the
// only guard between a command and its handler, so choose it by what the handler dereferences.
constexpr DocOpRow kOpRows[] = {
    {DocOp::NewDoc, DocNeed::None, &doc_commands::newDoc},
    {DocOp::OpenDialog, DocNeed::None, &doc_commands::openDialog},
    {DocOp::Save, DocNeed::None, &doc_commands::save},
    {DocOp::SaveAs, DocNeed::None, &doc_commands::saveAs},
    {DocOp::Close, DocNeed::None, &doc_commands::close},
    {DocOp::Cut, DocNeed::Document, &doc_commands::cut},
    {DocOp::Copy, DocNeed::Document, &doc_commands::copy},
    {DocOp::Paste, DocNeed::Document, &doc_commands::paste},
    {DocOp::Redo, DocNeed::Document, &doc_commands::redo},
    {DocOp::Undo, DocNeed::Document, &doc_commands::undo},
    {DocOp::Combine, DocNeed::Document, &doc_commands::combine},
    {DocOp::Split, DocNeed::Document, &doc_commands::split},
    {DocOp::Group, DocNeed::Document, &doc_commands::group},
    {DocOp::Ungroup, DocNeed::Document, &doc_commands::ungroup},
    {DocOp::Fill, DocNeed::Document, &doc_commands::fill},
    {DocOp::Show, DocNeed::Document, &doc_commands::show},
    {DocOp::Hide, DocNeed::Document, &doc_commands::hide},
    {DocOp::ToBezier, DocNeed::Selection, &doc_commands::toBezier},
    {DocOp::Dotline, DocNeed::None, &doc_commands::dotline},
    {DocOp::SplitText, DocNeed::Selection, &doc_commands::splitText},
    // The contour and array dialogs work on the current document: without one there is
    // nothing to offset or copy, so they need it like every other edit.
    {DocOp::Contour, DocNeed::Document, &doc_commands::contour},
    {DocOp::ArrayEdit, DocNeed::None, &doc_commands::arrayEdit},
    {DocOp::RemoveCross, DocNeed::None, &doc_commands::removeCross},
    {DocOp::AutoConnect, DocNeed::None, &doc_commands::autoConnect},
    {DocOp::SequenceNext, DocNeed::Doc, &doc_commands::sequenceNext},
    {DocOp::SequencePrevious, DocNeed::Doc, &doc_commands::sequencePrevious},
    {DocOp::SequenceReset, DocNeed::Doc, &doc_commands::sequenceReset},
    {DocOp::ChangeText, DocNeed::None, &doc_commands::changeText},
    {DocOp::SelectAll, DocNeed::Document, &doc_commands::selectAll},
    {DocOp::ReverseSelection, DocNeed::Document, &doc_commands::reverseSelection},
    {DocOp::RemoveSelection, DocNeed::Document, &doc_commands::removeSelection},
    {DocOp::SelectByPen, DocNeed::Document, &doc_commands::selectByPen},
    {DocOp::Lock, DocNeed::Document, &doc_commands::lock},
    {DocOp::Unlock, DocNeed::Document, &doc_commands::unlock},
    {DocOp::UnlockAll, DocNeed::Document, &doc_commands::unlockAll},
    {DocOp::MoveToOrigin, DocNeed::Document, &doc_commands::moveToOrigin},
    {DocOp::Mirror, DocNeed::Document, &doc_commands::mirror},
    {DocOp::PathOrder, DocNeed::None, &doc_commands::pathOrder},
    {DocOp::ZoomIn, DocNeed::Document, &doc_commands::zoomIn},
    {DocOp::ZoomOut, DocNeed::Document, &doc_commands::zoomOut},
    {DocOp::ViewWorkspace, DocNeed::Document, &doc_commands::viewWorkspace},
    {DocOp::ViewSelected, DocNeed::Document, &doc_commands::viewSelected},
    {DocOp::ViewAll, DocNeed::Document, &doc_commands::viewAll},
    {DocOp::Align, DocNeed::Document, &doc_commands::align},
    {DocOp::Sort, DocNeed::Document, &doc_commands::sort},
    {DocOp::WhLock, DocNeed::Document, &doc_commands::whLock},
    {DocOp::WhUnlock, DocNeed::Document, &doc_commands::whUnlock},
    {DocOp::Styling, DocNeed::Document, &doc_commands::styling},
    {DocOp::Enlarge, DocNeed::Document, &doc_commands::enlarge},
    {DocOp::Shrink, DocNeed::Document, &doc_commands::shrink},
    {DocOp::ArrayDialog, DocNeed::Document, &doc_commands::arrayDialog},
    {DocOp::Translate, DocNeed::Document, &doc_commands::translate},
    {DocOp::Rotate, DocNeed::Document, &doc_commands::rotate},
    {DocOp::KeyScale, DocNeed::Document, &doc_commands::keyScale},
};

// Runs at compile time through the static_assert below, so a missing, doubled or misplaced row
// stops the build instead of pairing an operation with another one's handler.
constexpr bool rowsFollowTheOperations()
{
    for (std::size_t i = 0; i < std::size(kOpRows); ++i) {
        if (static_cast<std::size_t>(kOpRows[i].op) != i)
            return false;
    }
    // KeyScale stands for the last entry of DocOp. When an operation is added after it, this line
    // has to name the new one, or an operation without a row would go unnoticed.
    return std::size(kOpRows) == static_cast<std::size_t>(DocOp::KeyScale) + 1;
}
static_assert(rowsFollowTheOperations(), "one row per operation, in the order of DocOp");

// The needs build on each other: a non-null doc implies a scene, since runDocCommand takes the doc
// from the scene, and Selection adds at least one selected shape to that.
bool needHolds(DocNeed need, const DocSceneHandle& scene, const std::shared_ptr<QovDoc>& doc)
{
    switch (need) {
    case DocNeed::None: return true;
    case DocNeed::Document: return scene != nullptr;
    case DocNeed::Doc: return doc != nullptr;
    case DocNeed::Selection: return doc != nullptr && !doc->getSelectedShapes().empty();
    }
    // Reached only by a value outside the enum, which then blocks the operation.
    return false;
}

}  // namespace

DocCommand makeDocCommand(DocOp op, int arg, double a, double b)
{
    // The index is not checked at run time; the static_assert above makes it valid for every named
    // DocOp.
    const DocOpRow& row = kOpRows[static_cast<std::size_t>(op)];
    DocCommand command;
    command.op = op;
    // Need and handler are copied into the command, so runDocCommand works from the command alone
    // and does not look at the table again.
    command.need = row.need;
    command.arg = arg;
    command.a = a;
    command.b = b;
    command.handler = row.handler;
    return command;
}

void runDocCommand(DocViewDock& dock, const DocCommand& command, DispatchSlot slot)
{
    // A default-constructed DocCommand has no handler and is ignored.
    if (command.handler == nullptr)
        return;
    // These two local handles share ownership, so scene and document outlive the handler even if
    // it removes the current document from the dock, as close does.
    const DocSceneHandle scene = dock.currentDoc();
    const std::shared_ptr<QovDoc> doc = scene != nullptr ? scene->m_doc : nullptr;
    if (!needHolds(command.need, scene, doc))
        return;
    // Taken by value, so the handler works with one set of settings even if they change while its
    // dialog is open.
    const UiParam settings = UiParamMgr::instance()->get();
    // The run holds references to this function's locals and parameters, so a handler must not
    // keep it after returning.
    command.handler(DocCommandRun{dock, slot, command, scene, doc, settings});
}
