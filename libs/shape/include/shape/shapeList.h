// An ordered list of shared shapes: a copy shares the shapes, clone copies them. Also the
// list's stored form, an array of shape records under the caller's key.
#pragma once

#include "shape/shapeEntity.h"

#include <cstdint>
#include <memory>
#include <vector>

class ShapeList : public std::vector<std::shared_ptr<ShapeEntity>> {
public:
    using std::vector<std::shared_ptr<ShapeEntity>>::vector;

    // The shape at index, or null past the end.
    std::shared_ptr<ShapeEntity> at(size_t index) const;
    // Position of the shape (by identity), negative when absent.
    int64_t indexOf(const std::shared_ptr<ShapeEntity>& shape) const;
    int64_t indexOf(const ShapeEntity* shape) const;
    // Inserts before position; a position past the end appends.
    void insertShapes(size_t position, const ShapeList& shapes);
    // Removes every entry that holds one of the shapes; how many entries went.
    size_t removeShapes(const ShapeList& shapes);
    size_t removeNullShapes();
    // Puts shape (null allowed) at index: kOutOfRange past the end.
    SdkError replaceShape(size_t index, std::shared_ptr<ShapeEntity> shape);
    // Replaces the entry holding oldShape: kNotFound when it is not listed.
    SdkError replaceShape(const std::shared_ptr<ShapeEntity>& oldShape, std::shared_ptr<ShapeEntity> shape);
    // Up is towards the front of the list (index - 1), down towards the end. At the end
    // they were moving to: kAlreadyAtHead / kAlreadyAtTail; past the end: kOutOfRange.
    SdkError moveShapeUp(size_t index);
    SdkError moveShapeDown(size_t index);
    // The rectangle around all non-empty shape bounds; empty for none.
    RectF2d getRange() const;
    // Brings every shape up to date; 0 or the first failing code (the rest are still done).
    SdkError generateLogicPath();
    // Independent copies of the shapes, in order; null entries stay null.
    ShapeList clone(bool keepSelected) const;

    // The shapes as an array under key. Loading replaces the list only when the array was
    // read; a record of a kind this library does not know is logged and left out, and a
    // shape whose record fails is left out too.
    SdkError load(const SeriObject& obj, const char* key);
    SdkError save(SeriObject& obj, const char* key) const;
};
