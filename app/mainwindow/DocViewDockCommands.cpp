// The document area's command slots: every file, clipboard, edit, arrange, selection and view
// command of the main window reaches the current document here (DocCommandTable.h says which
// id does what).
#include "DocViewDock.h"
#include "ui_DocViewDock.h"

#include "DocCommandTable.h"
#include "canvas/geometry/QPathHelp.h"
#include "editor/DocPreviewDialog.h"
#include "foundation/Translate.h"
#include "foundation/UiParamMgr.h"
#include "properties/ArrayCircularDialog.h"
#include "properties/ArrayRectangleDialog.h"
#include "properties/FillDialog.h"
#include "properties/OutlineDialog.h"
#include "properties/PenSelectDialog.h"

#include "param/defaultParamMgr.h"
#include "qovlink/qovDirMgr.h"
#include "qovlink/qovDoc.h"

#include <cmath>

namespace {

constexpr const char* kStoredFillKey = "9FillParam";

// The fill a request starts from when no default is stored: one line layer, 0.03 mm apart.
void fallbackFill(FillParam& fill)
{
    fill.layer[0].enabled = true;
    fill.layer[0].fillType = 1;
    fill.layer[0].caclAsOne = true;
    fill.layer[0].fillAngle = 0.0;
    fill.layer[0].fillSpace = 0.03;
    fill.enableEdge = false;
    fill.edgeFirst = false;
}

}  // namespace

bool DocViewDock::loadStoredFill(FillParam& fill)
{
    const std::shared_ptr<DefaultParamMgr> store = DefaultParamMgr::instance();
    if (store == nullptr)
        return false;
    SeriObject node(utils::JsonLoad{});
    if (store->getDefaultValue(kStoredFillKey, node) != 0)
        return false;
    FillParam loaded;
    if (loaded.load(node) != 0)
        return false;
    fill = loaded;
    return true;
}

bool DocViewDock::storeFill(const FillParam& fill)
{
    const std::shared_ptr<DefaultParamMgr> store = DefaultParamMgr::instance();
    if (store == nullptr)
        return false;
    SeriObject node(utils::JsonSave{});
    if (fill.save(node) != 0)
        return false;
    return store->setDefaultValue(kStoredFillKey, std::move(node)) == 0;
}

void DocViewDock::on_slot_mainAct(int id)
{
    if (const std::optional<DocCommand> command = docCommandFor(id, DispatchSlot::Main))
        runCommand(*command, DispatchSlot::Main);
}

void DocViewDock::on_slot_othersAct(int id)
{
    if (const std::optional<DocCommand> command = docCommandFor(id, DispatchSlot::Others))
        runCommand(*command, DispatchSlot::Others);
}

void DocViewDock::on_slot_zoomAct(float factor)
{
    const DocSceneHandle scene = currentDoc();
    if (scene == nullptr || scene->view() == nullptr)
        return;
    scene->view()->setZoomFactor(factor);
    scene->view()->zoom(factor);
}

void DocViewDock::runCommand(const DocCommand& command, DispatchSlot slot)
{
    const DocSceneHandle scene = currentDoc();
    const std::shared_ptr<QovDoc> doc = scene != nullptr ? scene->m_doc : nullptr;
    switch (command.need) {
    case DocNeed::None:
        break;
    case DocNeed::Document:
        if (scene == nullptr)
            return;
        break;
    case DocNeed::Doc:
        if (doc == nullptr)
            return;
        break;
    case DocNeed::Selection:
        if (doc == nullptr || doc->getSelectedShapes().empty())
            return;
        break;
    }

    const UiParam settings = UiParamMgr::instance()->get();
    switch (command.op) {
    case DocOp::NewDoc: createDoc(QString(), true); break;
    case DocOp::OpenDialog: openWithDialog(); break;
    case DocOp::Save: saveCurrentDoc(); break;
    case DocOp::SaveAs: saveAsCurrentDoc(); break;
    case DocOp::Close: removeCurrentDoc(); break;
    case DocOp::Cut: scene->cutObj(); break;
    case DocOp::Copy: scene->copyObj(); break;
    case DocOp::Paste: scene->pasteObj(); break;
    case DocOp::Redo: scene->redo(); break;
    case DocOp::Undo: scene->undo(); break;
    case DocOp::Combine: scene->comboShape(); break;
    case DocOp::Split: scene->uncomboShape(); break;
    case DocOp::Group: scene->groupShape(); break;
    case DocOp::Ungroup: scene->ungroupShape(); break;
    case DocOp::Fill: fillCommand(scene, slot); break;
    case DocOp::Show: scene->setSelectedObjsVisible(true); break;
    case DocOp::Hide: scene->setSelectedObjsVisible(false); break;
    case DocOp::ToBezier: doc->toBezier(doc->getSelectedShapes()); break;
    case DocOp::Dotline: convetToDotline(); break;
    case DocOp::SplitText: doc->splitText(doc->getSelectedShapes()); break;
    case DocOp::Contour: contourCommand(scene, command.arg == 1); break;
    case DocOp::ArrayEdit: array(command.arg == 1); break;
    case DocOp::RemoveCross: removeCross(); break;
    case DocOp::AutoConnect: autoConnect(); break;
    case DocOp::SequenceNext: doc->sequenceStepNext(ShapeList()); break;
    case DocOp::SequencePrevious: doc->sequenceStepPrevious(ShapeList()); break;
    case DocOp::SequenceReset: doc->sequenceReset(ShapeList()); break;
    case DocOp::ChangeText: changeText(); break;
    case DocOp::SelectAll: scene->setItemsSelected(scene->objList(), true); break;
    case DocOp::ReverseSelection: {
        InteractiveObjectList unselected;
        for (const QSharedPointer<InteractiveObject>& object : scene->objList()) {
            const std::shared_ptr<ShapeEntity> shape = object != nullptr ? object->sdk_shape() : nullptr;
            if (shape != nullptr && !shape->isSelected())
                unselected.push_back(object);
        }
        scene->setItemsSelected(unselected, true);
        break;
    }
    case DocOp::RemoveSelection: scene->removeSelectedObj(); break;
    case DocOp::SelectByPen: {
        PenSelectDialog dialog(slot == DispatchSlot::Main ? this : nullptr);
        dialog.setShapeList(scene);
        dialog.exec();
        break;
    }
    case DocOp::Lock: scene->lockObjs(scene->selectedObjList(false)); break;
    case DocOp::Unlock: scene->unlockObjs(scene->selectedObjList(true)); break;
    case DocOp::UnlockAll: scene->unlockAllObjs(); break;
    case DocOp::MoveToOrigin: {
        // Rotary marking (type 2) puts the origin in the middle of the field's top edge.
        const QPointF target = settings.markType == 2 ? QPointF(settings.viewAreaWidth / 2, 0) : QPointF(0, 0);
        scene->moveTo(target);
        break;
    }
    case DocOp::Mirror:
        if (command.arg == 1)
            scene->mirrorSelectedObjs(true, false);
        else
            scene->mirrorSelectedObjs(false, true);
        break;
    case DocOp::PathOrder:
        for (const TitleWidgetPair& record : m_titlePairs) {
            if (record.scene != nullptr)
                record.scene->updatePathOrder();
        }
        break;
    case DocOp::ZoomIn:
        if (scene->view() != nullptr)
            scene->view()->zoomIn();
        break;
    case DocOp::ZoomOut:
        if (scene->view() != nullptr)
            scene->view()->zoomOut();
        break;
    case DocOp::ViewWorkspace:
        if (scene->view() != nullptr)
            scene->view()->zoomArea();
        break;
    case DocOp::ViewSelected: {
        bool ok = false;
        const QRectF box = scene->selectedItemsBoundray(&ok);
        if (ok && scene->view() != nullptr)
            scene->view()->zoomRect(box, 20);
        break;
    }
    case DocOp::ViewAll: {
        bool ok = false;
        const QRectF box = scene->itemsBoundray(scene->objList(), &ok);
        if (ok && scene->view() != nullptr)
            scene->view()->zoomRect(box, 20);
        break;
    }
    case DocOp::Align: scene->alignSelectedObjs(static_cast<ShapeAlignType>(command.arg)); break;
    case DocOp::Sort:
        if (doc != nullptr) {
            ShapeList shapes = doc->getShapeList();
            doc->sortShape(shapes, command.a, command.b);
        }
        break;
    case DocOp::WhLock: scene->whLockObjs(scene->selectedObjList(false)); break;
    case DocOp::WhUnlock: scene->whUnlockObjs(scene->selectedObjList(false)); break;
    case DocOp::Styling: scene->stylingShape(static_cast<ClipType>(command.arg)); break;
    case DocOp::Enlarge: scene->zoomIn(); break;
    case DocOp::Shrink: scene->zoomOut(); break;
    case DocOp::ArrayDialog: arrayDialogCommand(scene, command.arg == 1); break;
    case DocOp::Translate: {
        const float step = command.arg == 1 ? settings.keyboardLargeMoveStep : settings.keyboardSmallMoveStep;
        scene->translate(float(command.a) * step, float(command.b) * step);
        break;
    }
    case DocOp::Rotate: rotateByKey(scene, float(command.a) * settings.keyboardRotate); break;
    case DocOp::KeyScale: {
        bool ok = false;
        const QRectF box = scene->selectedItemsBoundray(&ok);
        if (!ok)
            return;
        const double percent = double(settings.keyboardScale) / 100.0;
        const float factor = static_cast<float>(command.a > 0 ? percent + 1.0 : 1.0 - percent);
        const QRectF scaled = QPathHelp::rectScale(box, factor, factor, nullptr);
        scene->setSize(scaled.size());
        break;
    }
    }
}

void DocViewDock::openWithDialog()
{
    const QString folder = QString::fromStdString(QovDirMgr::docPath().getPathA());
    DocPreviewDialog dialog(this, QString(), Translate::docTypeFilterString(), folder);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QStringList files = dialog.selectedFiles();
    if (!files.isEmpty())
        createDoc(files.first(), true);
}

void DocViewDock::fillCommand(const DocSceneHandle& scene, DispatchSlot slot)
{
    FillDialogParam request;
    request.param = FillParam();
    request.keepObj = true;
    request.param.enableEdge = false;
    request.param.edgeFirst = false;
    if (!scene->getSelectedObjsFillParam(request.param))
        return;
    if (slot == DispatchSlot::Main && !request.param.isFillEnabled()) {
        if (!loadStoredFill(request.param))
            fallbackFill(request.param);
    }
    // Through the other slot the same dialog runs, so a selection that is already filled can
    // be edited from the menu as well as from the tool bar; only the main slot keeps the
    // accepted fill as the stored default.
    FillDialog dialog(this);
    dialog.setParam(request);
    dialog.present();
    if (dialog.exec() != QDialog::Accepted)
        return;
    const FillDialogParam accepted = dialog.getParam();
    scene->fillSelectedObjs(accepted.param, accepted.keepObj);
    if (slot == DispatchSlot::Main)
        storeFill(accepted.param);
}

void DocViewDock::contourCommand(const DocSceneHandle& scene, bool outer)
{
    OutlineDialog dialog(outer, this);
    if (outer)
        dialog.setSliderRange(0, 9.99, 100);
    else
        dialog.setSliderRange(-9.99, 0, 100);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const float distance = dialog.getOffset();
    if (!(distance != 0.0f) || !std::isfinite(distance))
        return;
    scene->offsetObjs(std::fabs(distance), !outer, false);
}

void DocViewDock::arrayDialogCommand(const DocSceneHandle& scene, bool circular)
{
    ArrayParam param;
    if (circular) {
        ArrayCircularDialog dialog(this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        param = dialog.getParam();
    } else {
        ArrayRectangleDialog dialog(this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        param = dialog.getParam();
    }
    scene->array(param, false);
}

void DocViewDock::rotateByKey(const DocSceneHandle& scene, float step)
{
    // The scene turns the first selected shape to an absolute angle: the key turns it by one
    // step from where it stands, so that every press turns it further.
    for (const QSharedPointer<InteractiveObject>& object : scene->selectedObjList(false)) {
        const std::shared_ptr<ShapeEntity> shape = object != nullptr ? object->sdk_shape() : nullptr;
        if (shape == nullptr)
            continue;
        scene->rotate(float(shape->angle) + step, nullptr);
        return;
    }
}
