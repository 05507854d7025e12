// Shape list operations and the list's stored form.
#include "shape/shapeList.h"

#include "shape/shapeMgr.h"
#include "utils/logger.h"

#include <algorithm>

// Keeps shapes in order as shared pointers and tolerates empty (null) slots: lookups compare
// object identity, and walks over the list skip the nulls. Index-based edits check their range and
// answer with an error code, while at() answers null past the end. The stored form is an array of
// records, each carrying a type code that load hands to ShapeMgr::createShape before the new shape
// reads its own data. Loaded shapes gather in a separate list that is swapped in at the end.
std::shared_ptr<ShapeEntity> ShapeList::at(size_t index) const {
    return index < size() ? (*this)[index] : nullptr;
}

// Compares addresses, not contents, so an equal copy is not found. A null argument matches the
// first empty slot.
int64_t ShapeList::indexOf(const ShapeEntity* shape) const {
    for (size_t i = 0; i < size(); ++i) {
        if ((*this)[i].get() == shape) return static_cast<int64_t>(i);
    }
    return -1;
}

int64_t ShapeList::indexOf(const std::shared_ptr<ShapeEntity>& shape) const { return indexOf(shape.get()); }

void ShapeList::insertShapes(size_t position, const ShapeList& shapes) {
    // A position past the end means append: in a list of 3, position 10 becomes 3.
    position = std::min(position, size());
    insert(begin() + static_cast<std::ptrdiff_t>(position), shapes.begin(), shapes.end());
}

size_t ShapeList::removeShapes(const ShapeList& shapes) {
    const size_t before = size();
    erase(std::remove_if(begin(), end(),
                         [&](const std::shared_ptr<ShapeEntity>& s) {
                             // Empty slots stay even if the given list holds nulls too;
                             // removeNullShapes is the call that drops them.
                             return s && shapes.indexOf(s) >= 0;
                         }),
          end());
    return before - size();
}

size_t ShapeList::removeNullShapes() {
    const size_t before = size();
    erase(std::remove(begin(), end(), nullptr), end());
    return before - size();
}

SdkError ShapeList::replaceShape(size_t index, std::shared_ptr<ShapeEntity> shape) {
    if (index >= size()) return err::kOutOfRange;
    (*this)[index] = std::move(shape);
    return 0;
}

SdkError ShapeList::replaceShape(const std::shared_ptr<ShapeEntity>& oldShape, std::shared_ptr<ShapeEntity> shape) {
    // A null oldShape must not reach indexOf, which would find an empty slot and fill it.
    const int64_t i = oldShape ? indexOf(oldShape) : -1;
    if (i < 0) return err::kNotFound;
    (*this)[static_cast<size_t>(i)] = std::move(shape);
    return 0;
}

SdkError ShapeList::moveShapeUp(size_t index) {
    if (index >= size()) return err::kOutOfRange;
    if (index == 0) return err::kAlreadyAtHead;
    std::swap((*this)[index], (*this)[index - 1]);
    return 0;
}

SdkError ShapeList::moveShapeDown(size_t index) {
    if (index >= size()) return err::kOutOfRange;
    if (index + 1 == size()) return err::kAlreadyAtTail;
    std::swap((*this)[index], (*this)[index + 1]);
    return 0;
}

RectF2d ShapeList::getRange() const {
    RectF2d out;
    for (const auto& s : *this) {
        if (!s || s->range.isEmpty()) continue;
        const RectF2d& r = s->range;
        // The first range that is not empty is taken whole, so the starting rectangle does not
        // widen the result. Later ones extend it: x 0 to 10 joined with x 5 to 25 gives x 0, width
        // 25.
        if (out.isEmpty()) {
            out = r;
            continue;
        }
        const double x0 = std::min(out.x, r.x), y0 = std::min(out.y, r.y);
        const double x1 = std::max(out.x + out.width, r.x + r.width);
        const double y1 = std::max(out.y + out.height, r.y + r.height);
        out = RectF2d(x0, y0, x1 - x0, y1 - y0);
    }
    return out;
}

SdkError ShapeList::generateLogicPath() {
    SdkError first = 0;
    for (const auto& s : *this) {
        if (!s) continue;
        const SdkError e = s->generateLogicPath();
        // One failing shape does not stop the rest; the first error is the one reported.
        if (e && first == 0) first = e;
    }
    return first;
}

ShapeList ShapeList::clone(bool keepSelected) const {
    ShapeList out;
    out.reserve(size());
    // Empty slots are copied as empty, so an index means the same shape in both lists.
    for (const auto& s : *this) out.push_back(s ? s->clone(keepSelected) : nullptr);
    return out;
}

SdkError ShapeList::load(const SeriObject& obj, const char* key) {
    SeriArray arr(utils::JsonLoad{});
    SdkError e = obj.viewSeriArray(key, arr);
    if (e) return utils::passOrAbort(e);
    // Filled apart from the current content, which therefore survives when the array cannot be
    // read. Records that fail are left out, so the indexes of later shapes can be lower than their
    // record numbers.
    ShapeList shapes;
    for (size_t i = 0; i < arr.size(); ++i) {
        SeriObject node(utils::JsonLoad{});
        uint8_t kind = 0;
        if (arr.viewSeriObject(i, node) != 0 || node.get("type", kind) != 0) {
            utils::Logger(utils::kLogWarn, "shape").printf("shape record %zu has no type, left out", i);
            continue;
        }
        auto shape = ShapeMgr::instance()->createShape(kind, std::string());
        if (!shape) {
            utils::Logger(utils::kLogWarn, "shape").printf("shape record %zu of unknown type %u, left out", i,
                                                            static_cast<unsigned>(kind));
            continue;
        }
        if ((e = shape->load(node)) != 0) {
            utils::Logger(utils::kLogError, "shape").printf("shape record %zu (type %u) failed to load: 0x%x", i,
                                                             static_cast<unsigned>(kind), static_cast<unsigned>(e));
            continue;
        }
        shapes.push_back(std::move(shape));
    }
    swap(shapes);
    return 0;
}

SdkError ShapeList::save(SeriObject& obj, const char* key) const {
    SeriArray arr(utils::JsonSave{});
    for (const auto& s : *this) {
        // Empty slots are not stored, so shapes behind them move up after a reload.
        if (!s) continue;
        SeriObject node(utils::JsonSave{});
        node.setInfo(obj.info());
        SERI_KEY(s->save(node));
        SERI_KEY(arr.addSeriObject(std::move(node)));
    }
    return utils::passOrAbort(obj.setSeriArray(key, std::move(arr)));
}
