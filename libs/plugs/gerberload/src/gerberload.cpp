// The Gerber importer and its plug-in entry points.
#include "gerberload/gerberload.h"

#include "gerberload/gerberInterpreter.h"
#include "shape/groupEntity.h"
#include "shape/polylineEntity.h"
#include "shape/shapeMgr.h"
#include "utils/logger.h"
#include "utils/ro_mmfile.h"
#include "utils/warmHeapRoom.h"

#include <string_view>

namespace {

// Excellon drill files share some suffixes with the layers but are another format; the
// table offers none of theirs (.drl).
ImporterFileTypes g_fileTypes({
    {"*.gtl;*.gbl;*.top;*.bot;", "gerber line layer file"},
    {"*.gto;*.gbo;", "gerber silkscreen file"},
    {"*.gtp;*.gbp;", "gerber solder paste layer file"},
    {"*.gts;*.gbs;", "gerber resist layer file"},
    {"*.gpt;*.gpb;", "gerber pad layer file"},
    {"*.gm1;*.gd1;*.gg1;", "gerber mechanical drilling layer file"},
    {"*.gko;", "gerber keep out layer file"},
    {"*.gbr;*.gbx;*.274x;", "gerber 274x file"},
    {"*.cs;*.di;", "gerber other file"},
});

// An Excellon program opens with its header "M48", perhaps after ";" comment lines.
bool isExcellon(std::string_view text) {
    size_t p = 0;
    while (p < text.size()) {
        while (p < text.size() && (text[p] == ' ' || text[p] == '\t' || text[p] == '\r' || text[p] == '\n')) ++p;
        if (p < text.size() && text[p] == ';') {
            p = text.find('\n', p);
            if (p == std::string_view::npos) return false;
            continue;
        }
        return text.compare(p, 3, "M48") == 0;
    }
    return false;
}

// An outline's polyline besides its points: the entity, its shared count, its name, its
// list of paths, the list of its marking path (which keeps the same points) and the
// allocator's bookkeeping, about.
constexpr size_t kPolylineBytes = sizeof(PolylineEntity) + 128;

}  // namespace

const std::vector<FileExtension>* gerberload::supporttedFileTypes() const { return g_fileTypes.get(); }

void gerberload::global_clear() { g_fileTypes.clear(); }

std::shared_ptr<ShapeEntity> gerberload::parser(const std::string& filePath, const std::string&,
                                                const std::shared_ptr<ShapeEntity>& target, SdkError& error) {
    utils::ro_mmfile file;
    error = file.open(utils::path(filePath), utils::ro_mmfile::kWholeFile, 0);
    if (error) return nullptr;
    const std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
    if (isExcellon(text)) {
        utils::Logger(utils::kLogError, "gerberload").printf("%s is an Excellon drill file, not read", filePath.c_str());
        error = err::kNotSupportedContent;
        return nullptr;
    }
    GerberInterpreter interpreter;
    error = interpreter.run(text);
    file.close();
    PathsF2d outlines;
    if (!error) error = interpreter.finish(outlines);
    if (error) return nullptr;

    // One polyline per outline, after an empty one named "empty"; nothing for a file that
    // draws nothing.
    ShapeList shapes;
    shapes.reserve(outlines.size() + 1);
    if (!outlines.empty()) shapes.push_back(ShapeMgr::instance()->createShape(kShapePolyline, "empty"));
    // The outlines' polylines differ only in their paths: each is a copy of one made fresh,
    // which spares working out the default settings (a date among them) for every pad.
    // A large layer writes its polylines into tens of megabytes of fresh heap: it is faulted
    // in ahead, room by room, and kept until their logic paths are made.
    utils::WarmHeapRoom room;
    const auto fresh = ShapeMgr::instance()->createShape(kShapePolyline, "new shape");
    for (auto& outline : outlines) {
        room.willAllocate(kPolylineBytes);
        auto line = std::static_pointer_cast<PolylineEntity>(fresh->clone(true));
        PathsF2d paths;
        paths.push_back(std::move(outline));
        line->changePaths(std::move(paths));
        shapes.push_back(line);
    }
    auto group = std::dynamic_pointer_cast<GroupEntity>(target);
    if (!group) group = std::static_pointer_cast<GroupEntity>(ShapeMgr::instance()->createShape(kShapeGroup, "new shape"));
    group->setShapes(shapes);
    error = group->generateLogicPath();
    return group;
}

SHAPE_IMPORTER_PLUGIN(gerberload, kImportVector, "gerberload", "1.0.2562", "Standard gerberload pluginInterface")
