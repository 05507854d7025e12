// The registry of the linked importers.
#include "pluginhost/pluginhost.h"

#include "pluginhost/pluginEntries.h"
#include "utils/logger.h"

#include <algorithm>

namespace {

// Builds and shares one process-wide list of importer descriptors. Each table row pairs a create
// function with the destroy that must release its result, and the pair is joined in a shared_ptr.
// The list is made on the first request and then filtered per call by type. Returned lists share
// ownership, so a descriptor outlives a reset while a caller still holds it.
struct Entry {
    PluginInterface* (*create)(SdkError&);
    void (*destroy)(PluginInterface*);
};

bool holds(const std::vector<PluginType>& types, int32_t type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

}  // namespace

Pluginhost& Pluginhost::instance() {
    static Pluginhost host;
    return host;
}

Pluginhost::~Pluginhost() { reset(); }

// Pops from the back, so the registry lets go of descriptors in reverse order of creation. The
// next getPluginList finds the list empty and builds a new set.
void Pluginhost::reset() {
    while (!m_plugins.empty()) m_plugins.pop_back();
}

Pluginhost::PluginList Pluginhost::getPluginList(std::vector<PluginType> include, std::vector<PluginType> exclude) {
    if (m_plugins.empty()) loadAllPlugins(m_plugins);
    if (include.empty() && exclude.empty()) return m_plugins;
    PluginList taken;
    for (const auto& plugin : m_plugins) {
        // An empty include list admits every type, and exclude wins when a type stands in both.
        if ((include.empty() || holds(include, plugin->type)) && (exclude.empty() || !holds(exclude, plugin->type))) {
            taken.push_back(plugin);
        }
    }
    return taken;
}

void Pluginhost::loadAllPlugins(PluginList& out) {
    // The importers in the order a host offers them.
    const Entry entries[] = {
        {&plt_plugin::create, &plt_plugin::destroy},
        {&svg_plugin::create, &svg_plugin::destroy},
        {&dxf_plugin::create, &dxf_plugin::destroy},
        {&gcode_plugin::create, &gcode_plugin::destroy},
        {&gerber_plugin::create, &gerber_plugin::destroy},
        {&img_plugin::create, &img_plugin::destroy},
    };
    SdkError error = 0;
    PluginList made;
    for (const Entry& entry : entries) {
        std::shared_ptr<PluginInterface> plugin(entry.create(error), entry.destroy);
        if (error != 0) {
            utils::Logger(utils::kLogError, "pluginhost").printf("create PluginInterface failed: 0x%08x", error);
            continue;
        }
        made.push_back(std::move(plugin));
    }
    // The previous contents of out move into made and are released on return, after the new set
    // exists.
    out.swap(made);
}
