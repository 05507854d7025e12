// The HPGL importer and its plug-in entry points.
#include "pltload/pltload.h"

#include "pltload/pltAdapter.h"

namespace {

// Passes the file to an adapter made for that one call and returns the group it holds, which stays
// null when the adapter reports an error. The filter table serves the whole library until
// global_clear empties it.
ImporterFileTypes g_fileTypes({{"*.plt;*.hgl", "HPGL Plotter File"}});

}  // namespace

const std::vector<FileExtension>* pltload::supporttedFileTypes() const { return g_fileTypes.get(); }

void pltload::global_clear() { g_fileTypes.clear(); }

std::shared_ptr<ShapeEntity> pltload::parser(const std::string& filePath, const std::string&,
                                             const std::shared_ptr<ShapeEntity>& target, SdkError& error) {
    pltAdapter adapter;
    error = adapter.parser(filePath, target);
    return adapter.group();
}

SHAPE_IMPORTER_PLUGIN(pltload, kImportVector, "pltload", "1.0.2689", "Standard HP-GL(plt) file import pluginInterface")
