// The Gerber importer and its plug-in entry points.
#include "gerberload/gerberload.h"

#include "gerberload/gerberInterpreter.h"
#include "shape/groupEntity.h"
#include "shape/polylineEntity.h"
#include "shape/shapeMgr.h"
#include "utils/logger.h"
#include "utils/ro_mmfile.h"

#include <cmath>
#include <iterator>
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

// A line as paths that no fill takes for an outline: as it is, or, when it returns to its
// start (a hairline frame), cut in two at its point farthest from the start. Both halves are
// marked; neither encloses anything.
PathsF2d openPaths(PathF2d line) {
    PathsF2d out;
    const auto gap = [](const PointF2d& a, const PointF2d& b) { return std::hypot(a.x - b.x, a.y - b.y); };
    if (line.size() < 3 || gap(line.front(), line.back()) > kShapeTolerance) {
        out.push_back(std::move(line));
        return out;
    }
    size_t far = 0;
    for (size_t i = 1; i + 1 < line.size(); ++i) {
        if (gap(line[i], line.front()) > gap(line[far], line.front())) far = i;
    }
    if (gap(line[far], line.front()) <= kShapeTolerance) {
        out.push_back(std::move(line));  // a loop within the tolerance: a point, nothing to fill
        return out;
    }
    PathF2d back(line.begin() + far, line.end());
    line.resize(far + 1);
    out.push_back(std::move(line));
    out.push_back(std::move(back));
    return out;
}

// Once done of the list's paths (its front) have been taken, and they are more than half of
// it, the list keeps only the rest, in a block of their size, and done starts again at 0:
// the list of a hundred thousand outlines (megabytes) is given back as its polylines are
// made, rather than held to the end beside them. All the moves together are fewer than the
// list's paths.
void dropTaken(PathsF2d& list, size_t& done) {
    if (done * 2 < list.size()) return;
    PathsF2d rest;
    rest.attribute = list.attribute;
    rest.reserve(list.size() - done);
    std::move(list.begin() + done, list.end(), std::back_inserter(rest));
    list.swap(rest);
    done = 0;
}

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
    PathsF2d outlines, lines;
    {
        // The interpreter's lists and the merge's working room go before the shapes are made:
        // a layer's shapes are the most memory its import holds at once.
        GerberInterpreter interpreter;
        error = interpreter.run(text);
        file.close();
        if (!error) error = interpreter.finish(outlines, lines);
    }
    if (error) return nullptr;

    // One polyline per outline, then one per line, after an empty one named "empty"; nothing
    // for a file that draws nothing.
    ShapeList shapes;
    shapes.reserve(outlines.size() + lines.size() + 1);
    if (!outlines.empty() || !lines.empty()) shapes.push_back(ShapeMgr::instance()->createShape(kShapePolyline, "empty"));
    // The outlines' polylines differ only in their paths: each is a copy of one made fresh,
    // which spares working out the default settings (a date among them) for every pad.
    // They are written into the heap the merge has just freed (no room is made for them: a
    // room on large pages held more memory and saved no time).
    const auto fresh = ShapeMgr::instance()->createShape(kShapePolyline, "new shape");
    for (size_t done = 0; !outlines.empty();) {
        auto line = std::static_pointer_cast<PolylineEntity>(fresh->clone(true));
        PathsF2d paths;
        paths.push_back(std::move(outlines[done]));
        line->changePaths(std::move(paths));
        // Its marking path at once: the paths move into it, and the block that held them is
        // used again by the next polyline rather than a hundred thousand being held at once.
        // One that fails is generated again, and reports, with the group.
        line->generateLogicPath();
        shapes.push_back(line);
        dropTaken(outlines, ++done);
    }
    for (auto& path : lines) {
        auto line = std::static_pointer_cast<PolylineEntity>(fresh->clone(true));
        line->changePaths(openPaths(std::move(path)));
        line->generateLogicPath();
        shapes.push_back(line);
    }
    // The emptied list of lines is freed before the marking paths are built; the group takes
    // the list of shapes itself.
    PathsF2d().swap(lines);
    auto group = std::dynamic_pointer_cast<GroupEntity>(target);
    if (!group) group = std::static_pointer_cast<GroupEntity>(ShapeMgr::instance()->createShape(kShapeGroup, "new shape"));
    group->setShapes(std::move(shapes));
    error = group->generateLogicPath();
    return group;
}

SHAPE_IMPORTER_PLUGIN(gerberload, kImportVector, "gerberload", "1.0.2562", "Standard gerberload pluginInterface")
