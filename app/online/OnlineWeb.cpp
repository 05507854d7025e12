// Loading of the embedded browser module on first use.
#include "OnlineWeb.h"

#include "foundation/firstUseModule.h"

namespace {

struct ModuleState {
    QString folder;
    std::function<void(OnlineWeb&)> whenLoaded;
    OnlineWeb* module = nullptr;
};

ModuleState& state()
{
    static ModuleState s;
    return s;
}

}  // namespace

void OnlineWeb::setModuleFolder(const QString& folder)
{
    state().folder = folder;
}

void OnlineWeb::setWhenLoaded(std::function<void(OnlineWeb&)> setUp)
{
    state().whenLoaded = std::move(setUp);
}

QString OnlineWeb::modulePath()
{
    return first_use_module::path(state().folder, kModuleFileName);
}

OnlineWeb* OnlineWeb::loaded()
{
    return state().module;
}

OnlineWeb* OnlineWeb::instance()
{
    ModuleState& s = state();
    if (s.module != nullptr)
        return s.module;
    // The web engine cannot be unloaded: the module stays for the process.
    s.module = first_use_module::open<OnlineWeb>(s.folder, kModuleFileName, kEntryName, "online pages");
    if (s.module == nullptr)
        return nullptr;
    if (s.whenLoaded)
        s.whenLoaded(*s.module);
    return s.module;
}
