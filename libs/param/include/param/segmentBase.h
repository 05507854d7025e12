// Serialisable curve segments: the common base, the kinds, and the factories that make a
// segment of a kind or read one back from its record.
#pragma once

#include "utils/sdkError.h"

#include <cstdint>
#include <memory>

class SeriObject;

enum SegmentType : uint32_t {
    kSegmentLine = 1,
    kSegmentArc = 2,
    kSegmentBezier = 3,
    kSegmentNURBS = 4,
    kSegmentCardinalSpline = 5,
};

class SegmentBase {
public:
    explicit SegmentBase(SegmentType kind) : type(kind) {}

    // Reads "type" into the kind (derived loads never read it: the factory does).
    virtual SdkError load(const SeriObject& obj);
    // Writes "type"; every derived save starts with it.
    virtual SdkError save(SeriObject& obj) const;
    virtual ~SegmentBase() = default;

    // A default segment of the kind (an arc by three points); empty for an unknown kind.
    static std::shared_ptr<SegmentBase> createSegment(SegmentType kind);
    // The segment of the record's "type", loaded from the record; empty for a missing or
    // unknown kind and for a failed load.
    static std::shared_ptr<SegmentBase> createSegment(const SeriObject& obj);

    SegmentType type;
};
