// How a text is laid out: font, character height, spacings, width scale, italic angle,
// alignment and style bits; part of every text and of the human-readable line of codes.
#pragma once

#include "param/seriObject.h"
#include "shape/fontEntity.h"

#include <cstdint>
#include <memory>

// What charSpace measures: 0 added to each character's own advance, 1 the gap between the
// drawn edges of neighbours, 2 the distance between the centres of neighbours.
enum CharSpaceType : uint8_t { kCharSpaceAuto = 0, kCharSpaceEdge = 1, kCharSpaceCenter = 2 };

// Which point of the text's box sits on the text's origin; lines are aligned within the box
// the same way horizontally (left, centre or right).
enum CharAlignType : uint8_t {
    kAlignLeft = 1,
    kAlignTop = 2,
    kAlignCenter = 3,
    kAlignBottom = 4,
    kAlignRight = 5,
    kAlignTopLeft = 6,
    kAlignTopRight = 7,
    kAlignBottomLeft = 8,
    kAlignBottomRight = 9,
};

struct TextParam {
    // styleFlags bits.
    static constexpr uint8_t kStyleVertical = 0x01;
    static constexpr uint8_t kStyleLeftToRight = 0x02;
    static constexpr uint8_t kStyleTopToBottom = 0x04;
    static constexpr uint8_t kStyleBold = 0x08;
    static constexpr uint8_t kStyleDot = 0x10;
    static constexpr uint8_t kStyleItalic = 0x20;
    static constexpr uint8_t kStyleEqualWidth = 0x40;
    static constexpr uint8_t kStyleFixedSize = 0x80;

    std::shared_ptr<FontEntity> font;  // null: the default font at layout time
    float charHeight = 5.0f;           // height of a capital letter, mm
    double charSpace = 0;              // mm, as spaceType says
    double rowSpace = 0;               // mm between lines
    double charWidthScale = 1.0;
    double italicAngle = 15.0;  // degrees, used with kStyleItalic
    CharSpaceType spaceType = kCharSpaceAuto;
    CharAlignType alignType = kAlignCenter;
    uint8_t styleFlags = kStyleLeftToRight | kStyleTopToBottom;

    // Same settings; fonts compare by kind and name.
    bool operator==(const TextParam& o) const;
    bool operator!=(const TextParam& o) const { return !(*this == o); }

    // The font is stored by kind and name and found again in the font list; a font that is
    // not installed leaves the default font in place.
    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
};
