// The entry points of the linked importers. Their descriptor texts are those of each
// plug-in library's own create; the tests compare the two.
#include "pluginhost/pluginEntries.h"

#include "dxfload/dxfload.h"
#include "gcodeload/gcodeload.h"
#include "gerberload/gerberload.h"
#include "imgload/imgload.h"
#include "pltload/pltload.h"
#include "svgload/svgload.h"

// Gives each linked importer a namespace of its own with a create and a destroy, so that the
// equally named functions can live in one binary. Both forward to ImporterPlugin for the same
// importer class, which pairs each descriptor with the destroy that belongs to it. The arguments
// after the class fill ImporterPluginInfo in their order.
#define PLUGINHOST_ENTRIES(space, Importer, ...)                                       \
    namespace space {                                                                  \
    PluginInterface* create(SdkError& error) {                                         \
        return ImporterPlugin<Importer>::create(error, ImporterPluginInfo{__VA_ARGS__}); \
    }                                                                                  \
    void destroy(PluginInterface* descriptor) { ImporterPlugin<Importer>::destroy(descriptor); } \
    }

// The same values stand in SHAPE_IMPORTER_PLUGIN in pltload.cpp, and those of the image line in
// imgload.cpp, so a change of version or text has to be made in both places.
PLUGINHOST_ENTRIES(plt_plugin, pltload, kImportVector, "pltload", "1.0.2689", "Standard HP-GL(plt) file import pluginInterface")
PLUGINHOST_ENTRIES(svg_plugin, svgload, kImportVector, "svgload", "1.0.2689", "Standard HP-GL(svg) file import pluginInterface")
PLUGINHOST_ENTRIES(dxf_plugin, dxfload, kImportVector, "dxfload", "1.0.2627", "Standard dxf file import pluginInterface")
PLUGINHOST_ENTRIES(gcode_plugin, gcodeload, kImportVector, "gcodeload", "1.0.2562", "Standard gcodeload pluginInterface")
PLUGINHOST_ENTRIES(gerber_plugin, gerberload, kImportVector, "gerberload", "1.0.2562", "Standard gerberload pluginInterface")
PLUGINHOST_ENTRIES(img_plugin, imgload, kImportBitmap, "image importer", "1.0.2627", "Standard image file import pluginInterface")
