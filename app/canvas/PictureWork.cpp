// The picture module as the program reaches it: loaded at the first effect that asks and kept; a
// load that failed is tried again at the next.
#include "PictureWork.h"

#include "foundation/firstUseModule.h"

namespace {

struct ModuleState {
    QString folder;
    PictureWorkModule* module = nullptr;
};

ModuleState& state()
{
    static ModuleState s;
    return s;
}

}  // namespace

void PictureWorkModule::setModuleFolder(const QString& folder)
{
    state().folder = folder;
}

QString PictureWorkModule::modulePath()
{
    return first_use_module::path(state().folder, kModuleFileName);
}

PictureWorkModule* PictureWorkModule::loaded()
{
    return state().module;
}

PictureWorkModule* PictureWorkModule::instance()
{
    ModuleState& s = state();
    if (s.module == nullptr)
        s.module = first_use_module::open<PictureWorkModule>(s.folder, kModuleFileName, kEntryName, "picture effects");
    return s.module;
}
