// The process-wide font list: installed outline fonts found through fontconfig, the
// single-stroke fonts, fonts loaded by file, the default font and the fallback for
// characters a font does not draw.
#pragma once

#include "shape/fontEntity.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class FontMgr {
public:
    static std::shared_ptr<FontMgr> instance();

    // Every font, or those of one kind, sorted by kind and name. The full list is never empty:
    // when no font is installed the font shipped with the system is listed.
    std::vector<std::shared_ptr<FontEntity>> installedFontList() const;
    std::vector<std::shared_ptr<FontEntity>> installedFontList(FontType type) const;

    // A font from a file (TrueType/OpenType, or a Hershey .jhf file as a single-stroke font);
    // the listed font when the file is listed already; null when it cannot be read.
    std::shared_ptr<FontEntity> loadFontByFileName(const std::string& file);
    // Every font file directly in the folder (.ttf, .otf, .ttc, .jhf), in name order, as
    // loadFontByFileName loads them; the number of fonts listed afterwards that were not before.
    // A missing folder adds nothing.
    size_t loadFontFolder(const std::string& folder);
    // The listed font whose file bears that name (case-insensitive; a name without extension
    // matches the file's stem). Folders in fileName, with either separator, are ignored, so
    // a name read from a drawing never reaches the file system. Null when none.
    std::shared_ptr<FontEntity> findFontByFileName(const std::string& fileName) const;
    // The first listed font of that name or family (case-insensitive), null when none.
    std::shared_ptr<FontEntity> findFontByFamilyName(const std::string& family) const;
    // The font a listed font of that kind and name stands for (documents store the name).
    std::shared_ptr<FontEntity> findFont(uint32_t type, const std::string& name) const;

    std::shared_ptr<FontEntity> getDefaultFont() const;
    void setDefaultFont(std::shared_ptr<FontEntity> font);

    // A font that draws the character when the text's own font does not: the default font,
    // then a CJK font, then any listed outline font; null when none draws it.
    std::shared_ptr<FontEntity> fallbackFont(uint32_t code) const;

private:
    FontMgr();
    void scanFontconfig();
    void scanSingleStroke();
    std::shared_ptr<FontEntity> findByFamilyLocked(const std::string& family) const;

    mutable std::mutex m_lock;
    std::vector<std::shared_ptr<FontEntity>> m_fonts;
    std::vector<std::string> m_families;  // family of each font, same order
    std::shared_ptr<FontEntity> m_default;
    // Fallback answers by character (null: no font draws it), so a text full of a missing
    // character asks every font once only.
    mutable std::map<uint32_t, std::shared_ptr<FontEntity>> m_fallback;
};
