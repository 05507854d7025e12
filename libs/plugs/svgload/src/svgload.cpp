// The SVG importer and its plug-in entry points.
#include "svgload/svgload.h"

#include "svgload/svgAdapter.h"

namespace {

ImporterFileTypes g_fileTypes({{"*.svg", "svg Files"}});

}  // namespace

const std::vector<FileExtension>* svgload::supporttedFileTypes() const { return g_fileTypes.get(); }

void svgload::global_clear() { g_fileTypes.clear(); }

// The unnamed second argument is ignored. The adapter's code goes into error, and its group is
// returned whether or not that code reports a failure, so a returned pointer alone does not tell
// that the import succeeded.
std::shared_ptr<ShapeEntity> svgload::parser(const std::string& filePath, const std::string&,
                                             const std::shared_ptr<ShapeEntity>& target, SdkError& error) {
    svgAdapter adapter;
    error = adapter.parser(filePath, target);
    return adapter.group();
}

SHAPE_IMPORTER_PLUGIN(svgload, kImportVector, "svgload", "1.0.2689", "Standard HP-GL(svg) file import pluginInterface")
