// Hatch-fill settings of a shape: up to three fill layers with their own pattern, pen,
// spacing, angle and offsets, the edge flags, and whether two settings mark the same.
#pragma once

#include "param/seriObject.h"

#include <cstddef>
#include <cstdint>

// One fill layer. Starts from its built-in values, then from the stored default
// "14FillLayerParam".
struct FillLayerParam {
    bool enabled = false;
    // 1 to 4 line patterns (angle, spacing, cross fill, even spacing, line offsets), 5 spacing
    // alone, 6 to 8 ray patterns (ray settings).
    uint8_t fillType = 4;
    uint8_t penID = 0;
    bool enableOutline = false;     // one extra pass along the edge
    bool caclAsOne = false;         // the object is filled as a whole
    bool enableFillEvenly = false;  // lines spread evenly; start and end offsets unused
    bool enableCrossFill = false;
    double fillAngle = 0.0;  // degrees
    double fillSpace = 1.0;
    double rayStartAngle = 0.0;
    uint64_t rayLineCount = 360;
    double startOffset = 0.0;
    double endOffset = 0.0;
    double outlineOffset = 0.0;  // negative: the fill reaches beyond the shape by its magnitude
    uint8_t clipType = 4;        // handed to the fill generation as it is
    Variant userData;

    FillLayerParam();

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
    // Whether both layers give the same marking, comparing only what the fill type uses.
    bool isSameEffect(const FillLayerParam& other) const;
    // How far the fill reaches beyond the shape (0 when disabled); always true.
    bool fillAffectOnShapeRange(double& range) const;
};

struct FillParam {
    static constexpr size_t kLayerCount = 3;

    FillLayerParam layer[kLayerCount];
    bool enableEdge = false;
    bool edgeFirst = false;
    bool simplify = false;
    Variant userData;

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
    SdkError validate() const { return 0; }

    bool isFillEnabled() const { return enabledFillLayerCount() != 0; }
    // Switches every layer off; whether any was on.
    bool disableFill();
    uint64_t enabledFillLayerCount() const;
    bool isSameEffect(const FillParam& other) const;
    // The largest reach of the layers, never negative; always true.
    bool fillAffectOnShapeRange(double& range) const;
};
