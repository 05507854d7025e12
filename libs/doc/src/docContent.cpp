// The content of a document: the project record and the low-level shape-list edits.
#include "doc/docContent.h"

#include "shape/groupEntity.h"
#include "shape/shapeUtil.h"
#include "utils/errorHandle.h"
#include "utils/logger.h"
#include "utils/timeDate.h"

#include <set>
#include <unordered_set>

namespace {

constexpr const char* kModule = "doc";

// Keys of the project record, in the order they are written.
constexpr const char* kTitleKey = "title";
constexpr const char* kShapesKey = "shapes";
// Load and save share this spelling, so it is part of the file format: with another one, the
// sources in existing files would not be found.
constexpr const char* kDatafeedsKey = "dataSrources";
constexpr const char* kColorsKey = "colors";
constexpr const char* kCreateTimeKey = "createTime";
constexpr const char* kModifyTimeKey = "modifyTime";
// The data-source manager's own array, counted to notice sources it could not read.
constexpr const char* kDatafeedMapKey = "datafeedMap";

constexpr const char* kGroupName = "Group";

void logKeyFailure(const char* key, SdkError code) {
    utils::Logger(utils::kLogWarn, kModule).printf("project key \"%s\" failed, error: 0x%08x", key, code);
}

// Replaces the manager's sources by the first of each uuid: a file with the same uuid
// twice would otherwise give two sources of which only the first can ever be reached.
void dropDuplicateSources(DatafeedMgr& mgr) {
    std::vector<std::string> ids = mgr.allDatafeeds();
    std::set<std::string> seen;
    std::vector<std::pair<std::string, std::shared_ptr<DatafeedEntity>>> kept;
    for (const std::string& id : ids) {
        if (seen.insert(id).second) {
            kept.emplace_back(id, mgr.getDatafeed(id));
        } else {
            utils::Logger(utils::kLogWarn, kModule).printf("duplicate data source uuid %s: the first is kept", id.c_str());
        }
    }
    // Equal counts mean no uuid was repeated, and the manager is left untouched.
    if (kept.size() == ids.size()) return;
    // The shared pointers in kept hold the sources alive while the manager is emptied and filled
    // again.
    mgr.clear();
    for (auto& item : kept) mgr.addDatafeed(item.first, std::move(item.second));
}

}  // namespace

bool isDatafeedCarrier(const ShapeEntity* shape) {
    return shape != nullptr && shape->type != kShapeGroup && shape->isSupportDs();
}

DocContent::DocContent() : datafeedMgr(std::make_shared<DatafeedMgr>()), colorMgr(std::make_shared<ColorMgr>()) {
    for (size_t pen = 0; pen < kDefaultColorCount; ++pen) colorMgr->at(pen) = utils::Color::Black;
}

// The source manager is emptied, not replaced, so load can go on using the same object afterwards.
void DocContent::reset() {
    title.clear();
    filePath = utils::path();
    m_changed.exchange(false);
    m_blockSignal.exchange(false);
    shapes.clear();
    if (datafeedMgr) datafeedMgr->clear();
}

// The source must be another document, because reset runs first and would empty it before anything
// is copied.
SdkError DocContent::clone(const std::string& newTitle, const DocContent& source) {
    reset();
    filePath = utils::path();
    title = newTitle;
    shapes = source.shapes.clone(false);
    datafeedMgr = source.datafeedMgr ? source.datafeedMgr->clone() : std::make_shared<DatafeedMgr>();
    colorMgr = source.colorMgr ? source.colorMgr->clone() : std::make_shared<ColorMgr>();
    m_changed.exchange(source.isContentChanged_s());
    m_blockSignal.exchange(source.isBlockSignal_s());
    // Whatever flag the source had, the copy ends up marked as changed.
    m_changed.exchange(true);
    // With no creation time, the first save of the copy stamps its own instead of carrying over
    // the source's.
    createTime.clear();
    modifyTime.clear();
    return 0;
}

// Reads the keys in turn and returns the first failure met. A nonzero result does not mean that
// nothing was loaded: when passOrAbort lets an error pass, the later keys are still read.
SdkError DocContent::load(const SeriObject& obj) {
    reset();
    SdkError first = 0;
    // The key-failure rule, remembering the first failure so that the caller knows the
    // content is not the whole file.
    auto failed = [&first](const char* key, SdkError code) {
        if (code == 0) return false;
        logKeyFailure(key, code);
        if (first == 0) first = code;
        // True makes the caller stop loading. A code that passOrAbort turns into 0 lets the next
        // key be read, but it is already kept in first.
        return utils::passOrAbort(code) != 0;
    };

    if (failed(kTitleKey, obj.get(kTitleKey, title))) return first;

    // The stored array is read only for its size, which shows whether shapes.load left any out: 10
    // stored and 8 loaded is reported as 2 of 10 and becomes kParserFailed.
    SeriArray storedShapes(utils::JsonLoad{});
    SdkError e = obj.getSeriArray(kShapesKey, storedShapes);
    if (e == 0) e = shapes.load(obj, kShapesKey);
    if (e == 0) {
        const SeriArray& stored = storedShapes;
        if (stored.size() != shapes.size()) {
            utils::Logger(utils::kLogWarn, kModule)
                .printf("%zu of %zu shapes could not be read", stored.size() - shapes.size(), stored.size());
            e = err::kParserFailed;
        }
    }
    if (failed(kShapesKey, e)) return first;

    SeriObject sources(utils::JsonLoad{});
    e = obj.getSeriObject(kDatafeedsKey, sources);
    if (e == 0) e = datafeedMgr->load(sources);
    if (e == 0) {
        SeriArray stored(utils::JsonLoad{});
        // An array that cannot be read counts as zero stored, so a record without one is no error
        // as long as no source was loaded.
        size_t storedCount = sources.getSeriArray(kDatafeedMapKey, stored) == 0 ? stored.size() : 0;
        // Repeats go before the count is taken, so they count as a loss too: 3 stored sources with
        // one uuid repeated leave 2, and the load reports kParserFailed.
        dropDuplicateSources(*datafeedMgr);
        size_t loaded = datafeedMgr->allDatafeeds().size();
        if (loaded != storedCount) {
            utils::Logger(utils::kLogWarn, kModule)
                .printf("%zu of %zu data sources could not be read", storedCount - loaded, storedCount);
            e = err::kParserFailed;
        }
    }
    if (failed(kDatafeedsKey, e)) return first;

    if (failed(kColorsKey, obj.getStruct(kColorsKey, *colorMgr))) return first;

    // Times are informative: a file without them is complete.
    obj.get(kCreateTimeKey, createTime);
    obj.get(kModifyTimeKey, modifyTime);

    // Comes last because it needs both the shapes and their sources. A load stopped at an earlier
    // key does not get here.
    refreshDatafeedTexts();
    return first;
}

// Works out the text of each enabled carrier again from its sources. With no sources in the
// manager, the shapes keep the texts they were stored with.
void DocContent::refreshDatafeedTexts() {
    if (!datafeedMgr || datafeedMgr->allDatafeeds().empty()) return;
    for (const auto& shape : shapeUtil::getSupportDsShapes(shapes)) {
        if (!isDatafeedCarrier(shape.get()) || !shape->dsEnabled()) continue;
        std::vector<std::string> ids = shape->getDsIdList();
        if (ids.empty()) continue;
        std::wstring text = datafeedMgr->getData(ids);
        // setText is called only for a real difference, so shapes whose text already agrees are
        // not touched.
        if (text != shape->getText()) shape->setText(text);
    }
}

// Stops at the first error that passOrAbort does not let pass, and obj then holds only the keys
// written so far. Though const, it updates createTime and modifyTime.
SdkError DocContent::save(SeriObject& obj) const {
    SdkError e = utils::passOrAbort(obj.set(kTitleKey, title));
    if (e) return e;
    e = utils::passOrAbort(shapes.save(obj, kShapesKey));
    if (e) return e;
    // Only sources that some shape refers to are written. Passing false includes those of shapes
    // with data switched off, so their uuids still lead to a source after the file is loaded
    // again.
    std::shared_ptr<DatafeedMgr> used = getShapesDatafeedMgr(shapeUtil::getSupportDsShapes(shapes), false);
    e = utils::passOrAbort(obj.setStruct(kDatafeedsKey, *used));
    if (e) return e;
    if (colorMgr) {
        e = utils::passOrAbort(obj.setStruct(kColorsKey, *colorMgr));
        if (e) return e;
    }
    const std::string now = utils::TimeDate().toISOString();
    // Set on the first save and kept by later ones. Both times come from the same now, so after a
    // first save they are equal.
    if (createTime.empty()) createTime = now;
    obj.set(kCreateTimeKey, createTime);
    modifyTime = now;
    obj.set(kModifyTimeKey, modifyTime);
    return 0;
}

// The result is never null: without a manager it is an empty one, which lets save dereference it
// unchecked.
std::shared_ptr<DatafeedMgr> DocContent::getShapesDatafeedMgr(const ShapeList& list, bool onlyEnabled) const {
    auto used = std::make_shared<DatafeedMgr>();
    if (!datafeedMgr) return used;
    for (const auto& shape : list) {
        if (!isDatafeedCarrier(shape.get())) continue;
        if (onlyEnabled && !shape->dsEnabled()) continue;
        for (const std::string& id : shape->getDsIdList()) {
            // Unknown and repeated uuids are refused by the manager and so written once or not at all.
            used->addDatafeed(id, datafeedMgr->getDatafeed(id));
        }
    }
    return used;
}

bool DocContent::checkShapesInList(const ShapeList& list) const {
    // A few shapes are looked up one by one; more against a set of the document's shapes, so
    // that an edit of the whole document (a sort, a selection of thousands) stays linear.
    constexpr size_t kLookUpOneByOne = 16;
    if (list.size() <= kLookUpOneByOne) {
        for (const auto& shape : list) {
            if (shapes.indexOf(shape) < 0) return false;
        }
        return true;
    }
    // Shapes are compared by address, not by content. The raw pointers are good for the length of
    // the call because the document's list holds the shapes.
    std::unordered_set<const ShapeEntity*> present;
    present.reserve(shapes.size());
    for (const auto& shape : shapes) present.insert(shape.get());
    for (const auto& shape : list) {
        if (present.count(shape.get()) == 0) return false;
    }
    return true;
}

// The added list must not be shapes itself, since a container may not insert a range of its own
// elements.
void DocContent::addShape(const ShapeList& add) {
    shapes.insert(shapes.end(), add.begin(), add.end());
    setContentChanged_s(true);
}

void DocContent::addShape(const std::shared_ptr<ShapeEntity>& shape) {
    shapes.push_back(shape);
    setContentChanged_s(true);
}

void DocContent::deleteShapeFromList(const ShapeList& remove) {
    for (const auto& shape : remove) {
        // The position is looked up afresh for each shape because every erase shifts those behind
        // it. Shapes not in the document are passed over.
        int64_t at = shapes.indexOf(shape);
        if (at >= 0) shapes.erase(shapes.begin() + at);
    }
    setContentChanged_s(true);
}

// The new shapes go in where the first old one stands, then the old ones are removed wherever they
// are: replacing B and D in A B C D by X and Y gives A X Y C. If the first old shape is not in the
// document, the list stays as it is.
void DocContent::replaceShapes(const ShapeList& oldShapes, const ShapeList& newShapes) {
    if (oldShapes.empty()) return;
    int64_t at = shapes.indexOf(oldShapes.front());
    if (at >= 0) {
        shapes.insertShapes(static_cast<size_t>(at), newShapes);
        for (const auto& shape : oldShapes) {
            int64_t old = shapes.indexOf(shape);
            if (old >= 0) shapes.erase(shapes.begin() + old);
        }
    }
    setContentChanged_s(true);
}

void DocContent::replaceShapes(const std::shared_ptr<ShapeEntity>& oldShape, const ShapeList& newShapes) {
    replaceInPlace(oldShape, newShapes);
    setContentChanged_s(true);
}

void DocContent::replaceShape(const std::shared_ptr<ShapeEntity>& oldShape,
                              const std::shared_ptr<ShapeEntity>& newShape) {
    int64_t at = shapes.indexOf(oldShape);
    if (at >= 0) shapes[static_cast<size_t>(at)] = newShape;
    setContentChanged_s(true);
}

void DocContent::setShapeList(const ShapeList& list) {
    shapes = list;
    setContentChanged_s(true);
}

// Puts the pieces in the shape's place in the list; with no pieces the shape is simply removed. It
// does not set the changed flag, which is left to the callers.
void DocContent::replaceInPlace(const std::shared_ptr<ShapeEntity>& shape, const ShapeList& pieces) {
    int64_t at = shapes.indexOf(shape);
    if (at < 0) return;
    shapes.insertShapes(static_cast<size_t>(at), pieces);
    // The insertion pushed the old shape back by the number of pieces: at position 2 with 3
    // pieces, it is now at 5.
    shapes.erase(shapes.begin() + at + static_cast<int64_t>(pieces.size()));
}

// The group goes to the end of the list, not to the place of its members. Members that are not in
// the document still become part of the group.
SdkError DocContent::createShapeGroup(const ShapeList& members, std::shared_ptr<ShapeEntity>& group) {
    group = std::make_shared<GroupEntity>(members, kGroupName);
    for (const auto& shape : members) {
        int64_t at = shapes.indexOf(shape);
        if (at >= 0) shapes.erase(shapes.begin() + at);
    }
    shapes.push_back(group);
    setContentChanged_s(true);
    return 0;
}

// Opens one level only, so a group inside a group comes out whole. Shapes that are not groups, or
// not in the document, are skipped and do not appear in pieces.
SdkError DocContent::breakUpShapeGroup(const ShapeList& groups, ShapeList& pieces) {
    ShapeList result;
    for (const auto& shape : groups) {
        if (shapes.indexOf(shape) < 0) continue;
        auto group = std::dynamic_pointer_cast<GroupEntity>(shape);
        if (!group) continue;
        ShapeList members = group->getShapes();
        result.insert(result.end(), members.begin(), members.end());
        replaceInPlace(shape, members);
    }
    // Assigned only after the loop, so a caller may pass the same list as input and output.
    pieces = result;
    setContentChanged_s(true);
    return 0;
}

SdkError DocContent::breakUpPolyline(const ShapeList& list, ShapeList& pieces, int value) {
    ShapeList result;
    for (const auto& shape : list) {
        ShapeList out;
        shapeUtil::breakUpPolyline(ShapeList{shape}, out, value);
        result.insert(result.end(), out.begin(), out.end());
        // Whatever came out takes the shape's place, so an empty result removes the shape from the
        // document.
        replaceInPlace(shape, out);
    }
    pieces = result;
    setContentChanged_s(true);
    return 0;
}

SdkError DocContent::breakUpBezier(const ShapeList& list, ShapeList& pieces, int value) {
    ShapeList result;
    for (const auto& shape : list) {
        ShapeList out;
        shapeUtil::breakUpBezier(ShapeList{shape}, out, value);
        result.insert(result.end(), out.begin(), out.end());
        replaceInPlace(shape, out);
    }
    pieces = result;
    setContentChanged_s(true);
    return 0;
}

// Sends each shape to the method for its type. Those methods edit the document; this one only
// gathers the pieces they return.
SdkError DocContent::breakUpShape(const ShapeList& list, ShapeList& pieces, int value) {
    ShapeList result;
    for (const auto& shape : list) {
        if (!shape) continue;
        ShapeList step;
        switch (shape->type) {
            case kShapeBezier: breakUpBezier(ShapeList{shape}, step, value); break;
            case kShapePolyline: breakUpPolyline(ShapeList{shape}, step, value); break;
            case kShapeGroup: breakUpShapeGroup(ShapeList{shape}, step); break;
            // This continues the outer loop: a shape of any other type stays in the document and
            // is not listed in pieces.
            default: continue;
        }
        // A single piece that can still be split (a one-path polyline) is split again.
        if (step.size() == 1 && shapeUtil::getBreakableShapes(step).size() == 1) {
            ShapeList again;
            // The single piece already stands in the document, so the second split replaces it
            // there. A group holding one polyline first gives the polyline, then that polyline's
            // pieces.
            breakUpShape(step, again, value);
            step = again;
        }
        result.insert(result.end(), step.begin(), step.end());
    }
    pieces = result;
    setContentChanged_s(true);
    return 0;
}

void DocContent::setTitle(const std::string& text) {
    title = text;
    setContentChanged_s(true);
}

// Marks the content as changed even when the path is the same as before.
void DocContent::setFilePath(const utils::path& path) {
    filePath = path;
    setContentChanged_s(true);
}
