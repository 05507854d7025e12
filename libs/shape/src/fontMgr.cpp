// Font discovery through fontconfig and the Hershey stroke fonts.
#include "shape/fontMgr.h"

#include "utils/logger.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <numeric>
#include <sys/stat.h>

namespace {

// Folders and fonts the system ships with (Debian packages hershey-fonts-data,
// fonts-dejavu-core and fonts-wqy-zenhei).
constexpr const char* kSingleStrokeFolder = "/usr/share/hershey-fonts";
constexpr const char* kShippedFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDefaultFontName = "DejaVu Sans";
constexpr const char* kCjkFontFamily = "WenQuanYi Zen Hei";

// Folds case byte by byte for the name and extension comparisons; multi-byte UTF-8 letters are not
// folded as characters. The lambda takes unsigned char because std::tolower is undefined for
// negative char values.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// The size test comes first: without it the subtraction would wrap around for an s shorter than
// tail.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// File name without folder and last extension: "/a/b.c/futural.jhf" gives "futural". The dot is
// searched after the folder is cut off, so a dot in a folder name does not count.
std::string stemOf(const std::string& file) {
    const size_t slash = file.find_last_of('/');
    std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
    const size_t dot = base.find_last_of('.');
    return dot == std::string::npos ? base : base.substr(0, dot);
}

// Reads the first value of a property, or an empty string when the pattern has none. The FcChar8
// pointer belongs to the pattern, so the text is copied and outlives the font set.
std::string patternString(FcPattern* p, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(p, object, 0, &value) != FcResultMatch || value == nullptr) return std::string();
    return reinterpret_cast<const char*>(value);
}

}  // namespace

// The scans run once, on the first call; C++ makes other threads wait until this static is
// initialised.
std::shared_ptr<FontMgr> FontMgr::instance() {
    static const std::shared_ptr<FontMgr> mgr(new FontMgr());
    return mgr;
}

// Fills m_fonts and m_families, which are parallel: entry i of one belongs to entry i of the
// other, so whatever adds to or reorders one must do the same to the other. No lock is taken,
// since instance() has not handed the object out yet.
FontMgr::FontMgr() {
    scanFontconfig();
    scanSingleStroke();
    if (m_fonts.empty()) {
        m_fonts.push_back(std::make_shared<FontEntity>(kFontTrueType, kDefaultFontName, kDefaultFontName,
                                                       kShippedFontFile));
        m_families.push_back(kDefaultFontName);
    }
    // Stable order: kind, then name, then file.
    std::vector<size_t> order(m_fonts.size());
    // Indices are sorted rather than the fonts, so that one permutation can then be applied to
    // both lists.
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const auto& fa = *m_fonts[a];
        const auto& fb = *m_fonts[b];
        if (fa.kind() != fb.kind()) return fa.kind() < fb.kind();
        if (fa.name() != fb.name()) return fa.name() < fb.name();
        return fa.filePath() < fb.filePath();
    });
    std::vector<std::shared_ptr<FontEntity>> fonts;
    std::vector<std::string> families;
    for (size_t i : order) {
        fonts.push_back(m_fonts[i]);
        families.push_back(m_families[i]);
    }
    m_fonts.swap(fonts);
    m_families.swap(families);
    m_default = findByFamilyLocked(kDefaultFontName);
    // front() is valid because the shipped font was added if both scans found nothing.
    if (!m_default) m_default = m_fonts.front();
}

void FontMgr::scanFontconfig() {
    // The process's own configuration, loaded once and shared with the toolkit's font database:
    // a private one would parse every configuration file and font cache a second time.
    FcConfig* config = FcConfigReference(nullptr);
    if (config == nullptr) return;
    FcPattern* pattern = FcPatternCreate();
    // Restricts the listing to scalable fonts; the format test in the loop narrows it further.
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // FcFontList returns only the properties named here. Reading another one in the loop needs its
    // name added to this list, or the lookup finds nothing.
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FULLNAME, FC_STYLE, FC_FILE, FC_INDEX, FC_FONTFORMAT,
                                            FC_CHARSET, static_cast<char*>(nullptr));
    FcFontSet* set = FcFontList(config, pattern, objects);
    for (int i = 0; set != nullptr && i < set->nfont; ++i) {
        FcPattern* p = set->fonts[i];
        const std::string file = patternString(p, FC_FILE);
        const std::string family = patternString(p, FC_FAMILY);
        const std::string format = patternString(p, FC_FONTFORMAT);
        if (file.empty() || family.empty()) continue;
        // Outline formats FreeType draws; bitmap strikes have no outlines to mark.
        if (format != "TrueType" && format != "CFF") continue;
        std::string full = patternString(p, FC_FULLNAME);
        const std::string style = patternString(p, FC_STYLE);
        // Without a full name one is built from family and style: "Foo" and "Bold" give "Foo
        // Bold", which is then displayed as "Foo Bold [Bold]".
        if (full.empty()) full = style.empty() ? family : family + " " + style;
        // The face within the file, needed for collections that hold several; it stays 0 when the
        // pattern has no index.
        int index = 0;
        FcPatternGetInteger(p, FC_INDEX, 0, &index);
        const std::string display = style.empty() ? full : full + " [" + style + "]";
        auto font = std::make_shared<FontEntity>(kFontTrueType, full, display, file, index);
        FcCharSet* charset = nullptr;
        if (FcPatternGetCharSet(p, FC_CHARSET, 0, &charset) == FcResultMatch && charset != nullptr) {
            // The font index's own copy, kept as long as the font asks it.
            std::shared_ptr<FcCharSet> kept(FcCharSetCopy(charset), FcCharSetDestroy);
            font->setCoverage([kept](uint32_t code) { return FcCharSetHasChar(kept.get(), code) != FcFalse; });
        }
        m_fonts.push_back(std::move(font));
        m_families.push_back(family);
    }
    if (set) FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    // Gives back the reference taken at the top; the configuration itself lives on for its other
    // users.
    FcConfigDestroy(config);
}

void FontMgr::scanSingleStroke() {
    DIR* dir = opendir(kSingleStrokeFolder);
    if (dir == nullptr) return;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (!endsWith(name, ".jhf")) continue;
        const std::string stem = stemOf(name);
        // Hershey files are known by file name alone, so the stem serves as both name and family:
        // "futural.jhf" is found as "futural" and displayed as "futural [single line]".
        m_fonts.push_back(std::make_shared<FontEntity>(kFontSingleType, stem, stem + " [single line]",
                                                       std::string(kSingleStrokeFolder) + "/" + name));
        m_families.push_back(stem);
    }
    closedir(dir);
}

// Returns a copy of the list, so callers can walk it without the lock while other threads load
// fonts. The entities themselves are shared.
std::vector<std::shared_ptr<FontEntity>> FontMgr::installedFontList() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_fonts;
}

std::vector<std::shared_ptr<FontEntity>> FontMgr::installedFontList(FontType type) const {
    std::lock_guard<std::mutex> guard(m_lock);
    std::vector<std::shared_ptr<FontEntity>> out;
    // Only the low four bits of type are compared with the kind; higher bits are ignored.
    for (const auto& f : m_fonts)
        if (f->kind() == (type & 0x0f)) out.push_back(f);
    return out;
}

// Returns the listed font when the path matches exactly, otherwise opens the file and appends it.
// The lock is released while the file is examined, so slow disk access does not hold up other
// callers. Fonts added here go to the end, outside the constructor's sort order.
std::shared_ptr<FontEntity> FontMgr::loadFontByFileName(const std::string& file) {
    {
        std::lock_guard<std::mutex> guard(m_lock);
        for (const auto& f : m_fonts)
            if (f->filePath() == file) return f;
    }
    struct stat st {};
    // Folders and other non-regular files are refused before a FontEntity is made for them.
    if (stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    const std::string stem = stemOf(file);
    const bool stroke = endsWith(lower(file), ".jhf");
    auto font = std::make_shared<FontEntity>(stroke ? kFontSingleType : kFontTrueType, stem, stem, file);
    if (!font->isUsable()) return nullptr;
    std::lock_guard<std::mutex> guard(m_lock);
    m_fonts.push_back(font);
    m_families.push_back(stem);
    return font;
}

// Loads the font files directly in folder, without descending, and returns by how much the list
// grew. Files already listed add nothing: three files of which one is known give 2. Unreadable
// ones are logged and skipped.
size_t FontMgr::loadFontFolder(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return 0;
    std::vector<std::string> files;
    while (dirent* entry = readdir(dir)) {
        // The lowered name only serves the extension test; the path keeps the original spelling,
        // since file names may be case-sensitive.
        const std::string name = lower(entry->d_name);
        if (endsWith(name, ".ttf") || endsWith(name, ".otf") || endsWith(name, ".ttc") || endsWith(name, ".jhf"))
            files.push_back(folder + "/" + entry->d_name);
    }
    closedir(dir);
    // readdir promises no order, so sorting makes the order of the added fonts repeatable.
    std::sort(files.begin(), files.end());
    size_t before;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        before = m_fonts.size();
    }
    // m_lock must not be held here: loadFontByFileName takes it itself, and a std::mutex cannot be
    // locked twice by one thread.
    for (const std::string& file : files) {
        if (!loadFontByFileName(file))
            utils::Logger(utils::kLogWarn, "shape").printf("font %s cannot be read", file.c_str());
    }
    std::lock_guard<std::mutex> guard(m_lock);
    return m_fonts.size() - before;
}

// Matches by file name alone, ignoring case and folder. Both slash kinds are cut, so
// "C:\Fonts\Arial.ttf" looks for "arial.ttf" wherever it is installed.
std::shared_ptr<FontEntity> FontMgr::findFontByFileName(const std::string& fileName) const {
    const size_t cut = fileName.find_last_of("/\\");
    const std::string name = lower(cut == std::string::npos ? fileName : fileName.substr(cut + 1));
    if (name.empty() || name == "." || name == "..") return nullptr;
    // A name without a dot also matches on the stem: "arial" finds "Arial.ttf", while "arial.otf"
    // does not.
    const bool withExtension = name.find('.') != std::string::npos;
    std::lock_guard<std::mutex> guard(m_lock);
    for (const auto& f : m_fonts) {
        const std::string& file = f->filePath();
        const size_t slash = file.find_last_of('/');
        const std::string base = lower(slash == std::string::npos ? file : file.substr(slash + 1));
        if (base == name || (!withExtension && lower(stemOf(base)) == name)) return f;
    }
    return nullptr;
}

std::shared_ptr<FontEntity> FontMgr::findFontByFamilyName(const std::string& family) const {
    std::lock_guard<std::mutex> guard(m_lock);
    return findByFamilyLocked(family);
}

// The caller holds m_lock, except in the constructor. Full names are tried over the whole list
// before families, so an exact face wins over an earlier font that merely shares the family; among
// family matches the first in list order is returned.
std::shared_ptr<FontEntity> FontMgr::findByFamilyLocked(const std::string& family) const {
    const std::string key = lower(family);
    for (const auto& f : m_fonts)
        if (lower(f->name()) == key) return f;
    for (size_t i = 0; i < m_fonts.size(); ++i)
        if (lower(m_families[i]) == key) return m_fonts[i];
    return nullptr;
}

// Unlike the family search, this compares the name exactly, including case.
std::shared_ptr<FontEntity> FontMgr::findFont(uint32_t type, const std::string& name) const {
    std::lock_guard<std::mutex> guard(m_lock);
    for (const auto& f : m_fonts)
        if (f->kind() == (type & 0x0f) && f->name() == name) return f;
    return nullptr;
}

std::shared_ptr<FontEntity> FontMgr::getDefaultFont() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_default;
}

// Null is ignored, so a default once set is never cleared. The font need not be in the list.
void FontMgr::setDefaultFont(std::shared_ptr<FontEntity> font) {
    if (!font) return;
    std::lock_guard<std::mutex> guard(m_lock);
    m_default = std::move(font);
}

// Finds a TrueType font that has the character: the default font first, then the CJK family, then
// the installed fonts in list order. The answer is remembered per code. The lock is held only
// around the cache, because the methods called between take it themselves.
std::shared_ptr<FontEntity> FontMgr::fallbackFont(uint32_t code) const {
    {
        std::lock_guard<std::mutex> guard(m_lock);
        auto it = m_fallback.find(code);
        if (it != m_fallback.end()) return it->second;
    }
    std::shared_ptr<FontEntity> found;
    const auto def = getDefaultFont();
    if (def && def->kind() == kFontTrueType && def->hasGlyph(code)) found = def;
    if (!found) {
        auto cjk = findFontByFamilyName(kCjkFontFamily);
        if (cjk && cjk->hasGlyph(code)) found = cjk;
    }
    if (!found) {
        // Walks a copy of the list, so hasGlyph runs without the lock.
        for (const auto& f : installedFontList(kFontTrueType)) {
            if (f->hasGlyph(code)) {
                found = f;
                break;
            }
        }
    }
    std::lock_guard<std::mutex> guard(m_lock);
    // A null result is stored too, so a character that no font covers does not cause the whole
    // search again.
    m_fallback[code] = found;
    return found;
}
