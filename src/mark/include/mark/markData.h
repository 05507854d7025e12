// Mark data: what one marking job carries from the shape conversion to the markers. One
// MarkData per converted shape holds its paths grouped by pen (the parameter library's
// ShapePath) and, in an owned MarkDataInfo, what kind of item it is with its settings.
#pragma once

#include "param/extParam.h"
#include "param/shapePath.h"
#include "shape/axisEntity.h"
#include "shape/inputEntity.h"
#include "shape/outputEntity.h"
#include "shape/pointPowerMap.h"

#include <cstdint>
#include <string>
#include <vector>

// Item kinds, stored in MarkDataInfo::type. 0 to 9 are path data; 10 and above are items
// the markers act on without geometry.
enum MarkDataInfoType : int32_t {
    kInfoUnknown = -1,  // a shape of any other kind: nothing to mark
    kInfoPath = 0,
    kInfoImage = 1,
    kInfoTimer = 10,
    kInfoGpo = 11,
    kInfoGpi = 12,
    kInfoAxis = 13,
};

// Mark data is never stored: load and save do nothing.
class MarkDataInfo : public ExtParam {
public:
    MarkDataInfo() = default;
    MarkDataInfo(int32_t kind, std::wstring content) : type(kind), text(std::move(content)) {}

    MarkDataInfo* clone() const override { return new MarkDataInfo(*this); }
    SdkError load(const SeriObject&) override { return 0; }
    SdkError save(SeriObject&) const override { return 0; }

    int32_t type = kInfoPath;
    std::wstring text;  // path data: the shape's content text when it was converted
};

class MarkDataInfoImage : public MarkDataInfo {
public:
    MarkDataInfoImage() : MarkDataInfo(kInfoImage, std::wstring()) {}
    MarkDataInfoImage* clone() const override { return new MarkDataInfoImage(*this); }

    bool dotMode = false;        // dots at their own time, not at the pen's speed (not grey scale)
    bool bidirectional = false;  // every other row scanned backwards
    bool powerMapEnable = false;
    PointPowerMap powerMap;      // indexed by 255 minus the grey value
    uint8_t segmentMethod = 0;   // 1: grey scale
    int32_t dotTime = 0;         // µs
};

class MarkDataInfoGpi : public MarkDataInfo {
public:
    MarkDataInfoGpi() : MarkDataInfo(kInfoGpi, std::wstring()) {}
    MarkDataInfoGpi* clone() const override { return new MarkDataInfoGpi(*this); }

    InputParam input;
};

class MarkDataInfoGpo : public MarkDataInfo {
public:
    MarkDataInfoGpo() : MarkDataInfo(kInfoGpo, std::wstring()) {}
    MarkDataInfoGpo* clone() const override { return new MarkDataInfoGpo(*this); }

    OutputParam output;
};

class MarkDataInfoTimer : public MarkDataInfo {
public:
    MarkDataInfoTimer() : MarkDataInfo(kInfoTimer, std::wstring()) {}
    MarkDataInfoTimer* clone() const override { return new MarkDataInfoTimer(*this); }

    int32_t delay = 0;  // ms
};

class MarkDataInfoAxis : public MarkDataInfo {
public:
    MarkDataInfoAxis() : MarkDataInfo(kInfoAxis, std::wstring()) {}
    MarkDataInfoAxis* clone() const override { return new MarkDataInfoAxis(*this); }

    AxisEntityParam axis;
};

// One item of a job: its units and bound (empty: (0, 0, -1, -1)), then its kind. Copies
// clone the info.
struct MarkData : ShapePath {
    ExtParamProxy info;

    // The info as a MarkDataInfo, or null when there is none.
    const MarkDataInfo* dataInfo() const { return dynamic_cast<const MarkDataInfo*>(info.get()); }
};

class MarkDataList : public std::vector<MarkData> {
public:
    using std::vector<MarkData>::vector;

    // Entry index takes data's units, bound and a copy of its info; an index outside the
    // list appends a copy instead. Nothing is ever dropped.
    void replace(int index, const MarkData& data);
    void replace(int index, MarkData&& data);
};

// Bounds of mark data: the union rule of every bound here (an empty side takes the other)
// and the bound of a point list.
RectF2d uniteMarkBound(const RectF2d& a, const RectF2d& b);
RectF2d pointsMarkBound(const std::vector<MPointF2d>& points);
