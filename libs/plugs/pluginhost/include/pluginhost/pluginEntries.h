// The registry's own copy of each linked importer's entry points: they make the same
// descriptors as the plug-in library's exported C functions create and destroy, with the
// importer class the library exports.
#pragma once

#include "shape/importerBaseEntity.h"

#define PLUGINHOST_DECLARE_ENTRIES(space)               \
    namespace space {                                   \
    PluginInterface* create(SdkError& error);           \
    void destroy(PluginInterface* descriptor);          \
    }

PLUGINHOST_DECLARE_ENTRIES(plt_plugin)
PLUGINHOST_DECLARE_ENTRIES(svg_plugin)
PLUGINHOST_DECLARE_ENTRIES(dxf_plugin)
PLUGINHOST_DECLARE_ENTRIES(gcode_plugin)
PLUGINHOST_DECLARE_ENTRIES(gerber_plugin)
PLUGINHOST_DECLARE_ENTRIES(img_plugin)

#undef PLUGINHOST_DECLARE_ENTRIES
