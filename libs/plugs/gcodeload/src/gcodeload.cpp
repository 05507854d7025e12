// The G-code importer and its plug-in entry points.
#include "gcodeload/gcodeload.h"

#include "gcodeload/gcodeInterpreter.h"
#include "shape/importSupport.h"
#include "utils/ro_mmfile.h"

namespace {

ImporterFileTypes g_fileTypes({
    {"*.tap", "CAMASTER Vectric gcode file"},
    {"*.g", "Cura 3D printer gcode file"},
    {"*.gc", "Cura 3D printer gcode file"},
    {"*.gco", "Cura 3D printer gcode file"},
    {"*.gcode", "Cura 3D printer gcode file"},
    {"*.NCF", "HAAS gcode file"},
    {"*.ngc", "LinuxCNC gcode file"},
    {"*.EIA", "Mazak's Mazatrol gcode file"},
});

}  // namespace

const std::vector<FileExtension>* gcodeload::supporttedFileTypes() const { return g_fileTypes.get(); }

void gcodeload::global_clear() { g_fileTypes.clear(); }

std::shared_ptr<ShapeEntity> gcodeload::parser(const std::string& filePath, const std::string&,
                                               const std::shared_ptr<ShapeEntity>& target, SdkError& error) {
    utils::ro_mmfile file;
    error = file.open(utils::path(filePath), utils::ro_mmfile::kWholeFile, 0);
    if (error) return nullptr;
    GcodeInterpreter interpreter;
    error = interpreter.run(std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
    file.close();
    if (error) return nullptr;
    auto group = importer::targetGroup(target);
    importer::fillGroup(*group, filePath, importer::penPolylines(interpreter.tools()));
    return group;
}

SHAPE_IMPORTER_PLUGIN(gcodeload, kImportVector, "gcodeload", "1.0.2562", "Standard gcodeload pluginInterface")
