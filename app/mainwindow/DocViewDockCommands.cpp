// The document area's command slots: every file, clipboard, edit, arrange, selection and view
// command of the main window reaches the current document here (DocCommandTable.h says which
// id does what, DocCommands.h how), and the fill the main fill command keeps as its default.
#include "DocViewDock.h"

#include "DocCommandTable.h"

#include "param/defaultParamMgr.h"
#include "param/fillParam.h"

namespace {

constexpr const char* kStoredFillKey = "9FillParam";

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
        runDocCommand(*this, *command, DispatchSlot::Main);
}

void DocViewDock::on_slot_othersAct(int id)
{
    if (const std::optional<DocCommand> command = docCommandFor(id, DispatchSlot::Others))
        runDocCommand(*this, *command, DispatchSlot::Others);
}

void DocViewDock::on_slot_zoomAct(float factor)
{
    const DocSceneHandle scene = currentDoc();
    if (scene == nullptr || scene->view() == nullptr)
        return;
    scene->view()->setZoomFactor(factor);
    scene->view()->zoom(factor);
}
