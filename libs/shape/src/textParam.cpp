// Text settings: comparison and stored form.
#include "shape/textParam.h"

#include "shape/fontMgr.h"
#include "utils/errorHandle.h"

#include <cmath>

// Compares text settings and moves them to and from a SeriObject. save and load use the same key
// names, so a key changed in one has to change in the other. The font is stored as its type and
// name, and load asks FontMgr for the matching font again. load starts from the values the object
// already holds and replaces them as it goes, so the order of the keys decides what has been taken
// over if it returns early.
bool TextParam::operator==(const TextParam& o) const {
    // Two missing fonts count as equal, one missing font does not; isSameFont is reached only when
    // both exist.
    const bool sameFont = (!font && !o.font) || (font && o.font && font->isSameFont(*o.font));
    return sameFont && charHeight == o.charHeight && charSpace == o.charSpace && rowSpace == o.rowSpace &&
           charWidthScale == o.charWidthScale && italicAngle == o.italicAngle && spaceType == o.spaceType &&
           alignType == o.alignType && styleFlags == o.styleFlags;
}

SdkError TextParam::load(const SeriObject& obj) {
    uint32_t fontType = kFontTrueType;
    std::string fontName;
    SERI_KEY(obj.get("fontType", fontType));
    SERI_KEY(obj.get("fontName", fontName));
    if (!fontName.empty()) {
        // A font that is not found is no error: the object keeps the font it had.
        if (auto f = FontMgr::instance()->findFont(fontType, fontName)) font = f;
    }
    SERI_KEY(obj.get("charHeight", charHeight));
    SERI_KEY(obj.get("charSpace", charSpace));
    SERI_KEY(obj.get("rowSpace", rowSpace));
    SERI_KEY(obj.get("charWidthScale", charWidthScale));
    SERI_KEY(obj.get("italicAngle", italicAngle));
    // Read into plain bytes first, so that a number outside the enum never reaches the members;
    // such a value is dropped and the current setting stays.
    uint8_t space = spaceType, align = alignType;
    SERI_KEY(obj.get("spaceType", space));
    SERI_KEY(obj.get("alignType", align));
    if (space <= kCharSpaceCenter) spaceType = static_cast<CharSpaceType>(space);
    if (align >= kAlignLeft && align <= kAlignBottomRight) alignType = static_cast<CharAlignType>(align);
    SERI_KEY(obj.get("styleFlags", styleFlags));
    return 0;
}

SdkError TextParam::save(SeriObject& obj) const {
    // Without a font an empty name is written, for which load skips the lookup.
    SERI_KEY(obj.set("fontType", font ? font->type() : uint32_t(kFontTrueType)));
    SERI_KEY(obj.set("fontName", font ? font->name() : std::string()));
    SERI_KEY(obj.set("charHeight", charHeight));
    SERI_KEY(obj.set("charSpace", charSpace));
    SERI_KEY(obj.set("rowSpace", rowSpace));
    SERI_KEY(obj.set("charWidthScale", charWidthScale));
    SERI_KEY(obj.set("italicAngle", italicAngle));
    SERI_KEY(obj.set("spaceType", static_cast<uint8_t>(spaceType)));
    SERI_KEY(obj.set("alignType", static_cast<uint8_t>(alignType)));
    SERI_KEY(obj.set("styleFlags", styleFlags));
    return 0;
}
