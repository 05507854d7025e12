// Decoding through iconv(3) into the platform's wide characters.
#include "utils/textCodec.h"

#include "utils/codec.h"

#include <cerrno>
#include <iconv.h>
#include <string>
#include <vector>

namespace utils::codec {

namespace {

struct CodecInfo {
    const char* display;
    const char* iconvName;
};

constexpr CodecInfo kCodecs[] = {
    {"GBK", "GBK"},         {"UTF-8", "UTF-8"},      {"BIG5", "BIG5"},         {"Shift-JIS", "SHIFT_JIS"},
    {"EUC-KR", "EUC-KR"},   {"UNICODE", "UTF-16LE"}, {"UNICODE_BE", "UTF-16BE"},
};
constexpr size_t kCodecCount = sizeof kCodecs / sizeof kCodecs[0];

// Wide strings are UTF-32 in native order on this platform.
static_assert(sizeof(wchar_t) == 4, "wchar_t is expected to hold UTF-32");
constexpr const char* kWideName = "WCHAR_T";

// Opening a conversion loads its gconv module and closing it unloads it again, which costs
// far more than converting a text of a few hundred bytes; importers decode every text of a
// file. Each thread keeps the conversions it has used open, reset before each use, and
// remembers the names iconv does not know.
class ConversionCache {
public:
    ConversionCache() = default;
    ConversionCache(const ConversionCache&) = delete;
    ConversionCache& operator=(const ConversionCache&) = delete;
    ~ConversionCache() {
        for (const Entry& e : m_entries) close(e.cd);
    }

    // The conversion from one charset to another, in its initial state; (iconv_t)-1 when
    // iconv knows no such conversion.
    iconv_t get(const char* to, const char* from) {
        for (Entry& e : m_entries) {
            if (e.to == to && e.from == from) {
                if (e.cd != kUnknown) iconv(e.cd, nullptr, nullptr, nullptr, nullptr);
                return e.cd;
            }
        }
        iconv_t cd = iconv_open(to, from);
        if (m_entries.size() == kMaxEntries) {
            close(m_entries.front().cd);
            m_entries.erase(m_entries.begin());
        }
        m_entries.push_back({to, from, cd});
        return cd;
    }

private:
    static void close(iconv_t cd) {
        if (cd != kUnknown) iconv_close(cd);
    }

    inline static const iconv_t kUnknown = reinterpret_cast<iconv_t>(-1);
    // Every charset the encoding detector names and the code pages drawings declare; a caller
    // cycling through more only reopens.
    static constexpr size_t kMaxEntries = 64;
    struct Entry {
        std::string to;
        std::string from;
        iconv_t cd;
    };
    std::vector<Entry> m_entries;
};

iconv_t openConversion(const char* to, const char* from) {
    thread_local ConversionCache cache;
    return cache.get(to, from);
}

}  // namespace

const char* codecName(CodecType type) { return type < kCodecCount ? kCodecs[type].display : ""; }

SdkError toUnicode(const char* bytes, size_t length, CodecType type, std::wstring& out) {
    if (type >= kCodecCount) return err::kNotSupported;
    if (type == kCodecUtf8) return utf82Unicode(bytes, length, out);
    if (length == 0) {
        out.clear();
        return err::kOk;
    }
    iconv_t cd = openConversion(kWideName, kCodecs[type].iconvName);
    if (cd == reinterpret_cast<iconv_t>(-1)) return err::kNotSupported;
    // Every encoding here needs at least one byte per character.
    std::vector<wchar_t> buf(length + 1);
    char* in = const_cast<char*>(bytes);
    size_t inLeft = length;
    char* dst = reinterpret_cast<char*>(buf.data());
    size_t dstLeft = buf.size() * sizeof(wchar_t);
    size_t r = iconv(cd, &in, &inLeft, &dst, &dstLeft);
    // A sequence cut at the end is as invalid as a wrong one.
    if (r != static_cast<size_t>(-1)) r = iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    if (r == static_cast<size_t>(-1) || inLeft != 0) return err::kParserFailed;
    const size_t n = (buf.size() * sizeof(wchar_t) - dstLeft) / sizeof(wchar_t);
    out.assign(buf.data(), n);
    return err::kOk;
}

SdkError toUtf8(const char* bytes, size_t length, const char* charset, std::string& out) {
    if (charset == nullptr || (bytes == nullptr && length != 0)) return err::kIllegalParam;
    iconv_t cd = openConversion("UTF-8", charset);
    if (cd == reinterpret_cast<iconv_t>(-1)) return err::kNotSupported;
    // Most texts grow by less than half (two-byte CJK characters become three bytes); the
    // buffer grows when a text needs more.
    std::string buf(length + length / 2 + 16, '\0');
    char* in = const_cast<char*>(bytes);
    size_t inLeft = length;
    size_t used = 0;
    bool failed = false;
    for (bool flushing = false;;) {
        char* dst = &buf[used];
        size_t dstLeft = buf.size() - used;
        const size_t r = flushing ? iconv(cd, nullptr, nullptr, &dst, &dstLeft) : iconv(cd, &in, &inLeft, &dst, &dstLeft);
        used = buf.size() - dstLeft;
        if (r != static_cast<size_t>(-1)) {
            if (flushing) break;
            flushing = true;  // a sequence cut at the end is as invalid as a wrong one
            continue;
        }
        if (errno != E2BIG) {
            failed = true;
            break;
        }
        buf.resize(buf.size() + buf.size() / 2 + 16);
    }
    if (failed || inLeft != 0) return err::kParserFailed;
    buf.resize(used);
    out = std::move(buf);
    return err::kOk;
}

SdkError gbk2Utf8(const char* bytes, size_t length, std::string& out) { return toUtf8(bytes, length, "GBK", out); }

}  // namespace utils::codec
