// The colour table, its stored form and its process-wide instance.
#include "param/colorMgr.h"

#include "utils/logger.h"

#include <climits>
#include <cstdio>
#include <mutex>
#include <new>
#include <string>

namespace {

// Keeps one colour per pen number, reads and writes that table, and manages the one shared
// instance. The static load has to come before instance(), which otherwise logs an error and
// returns null. The mutex guards only the shared pointer, not the colours, so threads that change
// one table must arrange that among themselves.
constexpr const char* kModule = "param";
constexpr const char* kColorKey = "color";
constexpr const char* kModeKey = "mode";

std::mutex g_mutex;
std::shared_ptr<ColorMgr> g_instance;

void log(int level, const std::string& text) { utils::Logger(level, kModule).printf("%s", text.c_str()); }

// The pen number of a member name: its leading decimal digits after optional blanks and
// sign ("5", "05" and " +5" are pen 5); 0 without digits; saturated to 32 bits.
int32_t penOf(const std::string& name) {
    size_t i = 0;
    while (i < name.size() && (name[i] == ' ' || name[i] == '\t' || name[i] == '\n' || name[i] == '\r' ||
                               name[i] == '\f' || name[i] == '\v')) {
        ++i;
    }
    bool negative = false;
    if (i < name.size() && (name[i] == '+' || name[i] == '-')) negative = name[i++] == '-';
    int64_t value = 0;
    for (; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) {
        value = value * 10 + (name[i] - '0');
        // Capped at each digit so that a long name cannot overflow. The cap is one above INT32_MAX
        // to leave room for the lowest negative value: "-99999999999" gives -2147483648, while the
        // positive form is cut to 2147483647 below.
        if (value > int64_t(INT32_MAX) + 1) value = int64_t(INT32_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT32_MAX) value = INT32_MAX;
    return static_cast<int32_t>(value);
}

}  // namespace

// Asking for an unknown pen adds it as transparent, and save will then write it. The const
// overload gives the same colour without adding anything.
utils::Color& ColorMgr::at(size_t pen) {
    return m_colors.try_emplace(keyOf(pen), utils::Color::Transparent).first->second;
}

const utils::Color& ColorMgr::at(size_t pen) const {
    auto it = m_colors.find(keyOf(pen));
    return it == m_colors.end() ? utils::Color::Transparent : it->second;
}

SdkError ColorMgr::load(const SeriObject& obj) {
    uint8_t mode = obj.load(kModeKey, uint8_t(utils::rgba));
    SeriObject colors(utils::JsonLoad{});
    if (SdkError e = obj.viewSeriObject(kColorKey, colors)) return utils::passOrAbort(e);
    // Checked before the cast, since the mode decides how many bytes are read for each colour.
    if (mode < utils::gray || mode > utils::hsv) {
        char text[48];
        std::snprintf(text, sizeof text, "error color mode: %hhu", mode);
        log(utils::kLogWarn, text);
        return err::kParserFailed;
    }
    const auto colorMode = static_cast<utils::color_modes>(mode);
    const size_t width = utils::Color::byteSize(colorMode);
    // Filled on the side and swapped in at the end, so the earlier refusals leave the present
    // colours alone.
    std::unordered_map<int32_t, utils::Color> table;
    for (const std::string& name : colors.keys()) {
        SeriArray bytesArray(utils::JsonLoad{});
        if (colors.viewSeriArray(name.c_str(), bytesArray) != 0) continue;
        uint8_t bytes[utils::Color::kMaxBytes] = {0, 0, 0, 0};
        // Takes at most as many bytes as the mode has. A shorter array is accepted, with n telling
        // the colour how many were given.
        const size_t n = bytesArray.size() < width ? bytesArray.size() : width;
        bool readable = true;
        for (size_t i = 0; i < n && readable; ++i) readable = bytesArray.get(i, bytes[i]) == 0;
        if (!readable) continue;
        // Names that mean the same pen, such as "5" and "05", fall together, and the one that
        // comes later in keys() wins.
        table.insert_or_assign(penOf(name), utils::Color(colorMode, bytes, n));
    }
    m_colors.swap(table);
    return err::kOk;
}

SdkError ColorMgr::save(SeriObject& obj) const {
    SeriObject colors(utils::JsonSave{});
    for (const auto& [pen, color] : m_colors) {
        const uint32_t value = color.rgbaValue();
        SeriArray bytes(utils::JsonSave{});
        // Lowest byte first: 0x11223344 is written as 0x44, 0x33, 0x22, 0x11. Every colour is
        // written as rgba whatever mode it was loaded in, which is why the mode key below is
        // fixed.
        for (unsigned i = 0; i < 4; ++i) {
            if (bytes.add(static_cast<uint8_t>(value >> (8 * i))) != 0) break;
        }
        colors.setSeriArray(std::to_string(pen).c_str(), std::move(bytes));
    }
    SERI_KEY(obj.setSeriObject(kColorKey, std::move(colors)));
    SERI_KEY(obj.set(kModeKey, uint8_t(utils::rgba)));
    return err::kOk;
}

SdkError ColorMgr::load(const param::InitParam&) {
    std::lock_guard<std::mutex> lock(g_mutex);
    // A repeated call keeps the existing instance and its colours and still reports success.
    if (!g_instance) {
        try {
            g_instance = std::make_shared<ColorMgr>();
        } catch (const std::bad_alloc&) {
            log(utils::kLogError, "not enough memory to initialize colorMgr");
            return err::kNoMemory;
        }
    }
    log(utils::kLogDebug, "colorMgr loaded.");
    return err::kOk;
}

void ColorMgr::unload() {
    std::shared_ptr<ColorMgr> released;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // Only the pointer is taken under the lock. released lives until the function ends, so a
        // table freed here is freed after the mutex is open again; callers that still hold a
        // pointer keep it alive.
        released.swap(g_instance);
    }
    log(utils::kLogDebug, "colorMgr unloaded.");
}

// Hands out a share in the ownership, so the result stays valid after unload. It can be null and
// has to be checked.
std::shared_ptr<ColorMgr> ColorMgr::instance() {
    std::shared_ptr<ColorMgr> mgr;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        mgr = g_instance;
    }
    if (!mgr) log(utils::kLogError, "please call ColorMgr::load() first");
    return mgr;
}
