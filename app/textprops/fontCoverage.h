// Whether a text's font covers its characters, as the text pages warn about it. A font whose
// file cannot be read draws nothing itself: the layout then draws every character with the
// fallback fonts, so those are what the check asks about; the text is not to blame for an
// unreadable file.
#pragma once

#include "shape/fontMgr.h"

#include <memory>
#include <string>

namespace font_coverage {

// True when some character of the content (line breaks aside) will not be drawn as the font
// should draw it: the readable font lacks it, or, for an unreadable outline font, no fallback
// font has it either. A missing font covers nothing.
inline bool lacksCharacters(const std::shared_ptr<FontEntity>& font, const std::wstring& content)
{
    if (!font)
        return true;
    const bool readable = font->isUsable();
    const bool fallsBack = !readable && font->kind() == kFontTrueType;
    for (wchar_t c : content) {
        if (c == 10 || c == 13)
            continue;
        const auto code = uint32_t(c);
        const bool drawn =
            readable ? font->hasGlyph(code) : fallsBack && FontMgr::instance()->fallbackFont(code) != nullptr;
        if (!drawn)
            return true;
    }
    return false;
}

}  // namespace font_coverage
