// One SVG import: the file's drawable elements as Bezier shapes in a group.
#pragma once

#include "shape/groupEntity.h"
#include "svgload/svgReader.h"

#include <memory>
#include <string>

class svgAdapter {
public:
    explicit svgAdapter(const SvgReadLimits& limits = {}) : m_limits(limits) {}
    ~svgAdapter() = default;

    // Fills the group (target's when it is a group, else a new one) with one Bezier shape
    // "new shape" per drawable element, in document order, in millimetres (96 pixels to the
    // inch, the viewBox mapped onto width and height) with y pointing up. 0, the file's opening code, kParserFailed for a file that is no SVG, or
    // kTooManyItems; on failure the target is untouched and the adapter holds no group.
    SdkError parser(const std::string& filePath, const std::shared_ptr<ShapeEntity>& target);
    const std::shared_ptr<GroupEntity>& group() const { return m_group; }

    // The shapes of an SVG text (the same conversion, for callers that hold the text).
    static SdkError readShapes(const char* text, size_t length, ShapeList& shapes, const SvgReadLimits& limits);

private:
    SvgReadLimits m_limits;
    std::shared_ptr<GroupEntity> m_group;
};
