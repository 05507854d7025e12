// One installed font: its kind, names and file, the glyph query, and the glyph outlines the
// text layout places (outline fonts through FreeType, single-stroke fonts from Hershey files).
#pragma once

#include "param/shapePath.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

enum FontType : uint32_t {
    kFontTrueType = 0,
    kFontSingleType = 1,  // single-stroke fonts: open centre lines, never filled
    kFontBitmap = 2,
    kFontCustom = 3,
};

// A glyph in font units normalised so that the height of a capital letter is 1; y upwards,
// the origin on the baseline at the left side bearing's start.
struct GlyphOutline {
    PathsF2d paths;      // closed contours (outline fonts) or strokes (single-stroke fonts)
    double advance = 0;  // distance to the next glyph's origin
};

class FontEntity {
public:
    FontEntity(uint32_t fontType, const std::string& fontName, const std::string& fontDisplayName,
               const std::string& fontFile, int faceIndex = 0);
    ~FontEntity();
    FontEntity(const FontEntity&) = delete;
    FontEntity& operator=(const FontEntity&) = delete;

    // The kind in the low four bits; higher bits are free for the font's own flags.
    uint32_t type() const { return m_type; }
    FontType kind() const { return static_cast<FontType>(m_type & 0x0f); }
    const std::string& name() const { return m_name; }
    const std::string& displayName() const { return m_displayName; }
    const std::string& filePath() const { return m_file; }
    int faceIndex() const { return m_faceIndex; }
    // Fonts are the same font when kind and name agree.
    bool isSameFont(const FontEntity& other) const {
        return kind() == other.kind() && m_name == other.m_name;
    }

    // Whether the font draws the character (code point).
    bool hasGlyph(uint32_t code) const;
    // The characters the font's listing says it covers (the system's font index has read them
    // from the file): hasGlyph answers from it without opening the file, until an opening of the
    // file has failed.
    using Coverage = std::function<bool(uint32_t code)>;
    void setCoverage(Coverage coverage);
    // The glyph of the character; false (out untouched) when the font has none or the file
    // cannot be read. Outlines are flattened to tolerance (in normalised units).
    bool glyph(uint32_t code, GlyphOutline& out) const;
    // Whether the font file could be opened (checked on first use).
    bool isUsable() const;

private:
    struct Face;
    bool openLocked() const;
    bool loadGlyphLocked(uint32_t code, GlyphOutline& out) const;

    uint32_t m_type;
    std::string m_name;
    std::string m_displayName;
    std::string m_file;
    int m_faceIndex;

    // Faces are opened on first use and glyphs kept once built; both behind the lock,
    // because one font is shared by every text of every thread.
    mutable std::mutex m_lock;
    mutable std::unique_ptr<Face> m_face;
    mutable bool m_openTried = false;
    Coverage m_coverage;
    mutable std::map<uint32_t, std::shared_ptr<const GlyphOutline>> m_glyphs;
};
