// The static plug-in registry: the importers linked in rather than found in the plug-in
// folder, their descriptors made, kept, filtered by plug-in type and released here. It checks
// and routes nothing; that is the plug-in loader's work.
#pragma once

#include "shape/importerBaseEntity.h"

#include <memory>
#include <vector>

class Pluginhost {
public:
    // Each descriptor is released by the destroy of the plug-in that made it.
    using PluginList = std::vector<std::shared_ptr<PluginInterface>>;

    // The process-wide registry, empty until the first getPluginList; its descriptors are
    // released at process exit.
    static Pluginhost& instance();

    // Releases the listed descriptors, last first; the next getPluginList makes a fresh set.
    // A caller still holding one keeps it until it lets go.
    void reset();

    // The registry's descriptors (made first when the list is empty) whose type is in
    // include (or include is empty) and not in exclude (or exclude is empty), in the
    // registry's order. The result shares the descriptors.
    PluginList getPluginList(std::vector<PluginType> include, std::vector<PluginType> exclude);

    // Fresh descriptors of every linked importer, in the order HPGL, SVG, DXF, G-code,
    // Gerber, image, swapped into out (whatever out held is released). A plug-in whose create
    // reports an error is logged and left out.
    static void loadAllPlugins(PluginList& out);

    Pluginhost(const Pluginhost&) = delete;
    Pluginhost& operator=(const Pluginhost&) = delete;

private:
    Pluginhost() = default;
    ~Pluginhost();

    PluginList m_plugins;
};
