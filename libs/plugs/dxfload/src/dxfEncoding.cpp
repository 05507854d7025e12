// Code pages of drawings: the header's name for it, the detector's guess, then GBK.
#include "dxfload/dxfEncoding.h"

#include "utils/encodeDetect.h"
#include "utils/logger.h"
#include "utils/textCodec.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

constexpr const char* kModule = "dxfload";

// $DWGCODEPAGE names that are not simply a Windows or DOS code page number.
struct NamedCodePage {
    const char* dxfName;
    const char* charset;
};
constexpr NamedCodePage kNamedCodePages[] = {
    {"ANSI_936", "GBK"},       {"GB2312", "GBK"},     {"ANSI_932", "CP932"},   {"DOS932", "CP932"},
    {"ANSI_949", "CP949"},     {"KSC5601", "CP949"},  {"ANSI_950", "BIG5"},    {"BIG5", "BIG5"},
    {"JOHAB", "JOHAB"},        {"ANSI_1361", "JOHAB"}, {"MACINTOSH", "MACINTOSH"},
};

std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

bool allDigits(const std::string& s) {
    return !s.empty() && s.size() <= 5 && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// One line of text from *p (its end and carriage returns left out); p moves past it.
bool nextLine(const char*& p, const char* end, std::string& line) {
    if (p >= end) return false;
    const void* feed = std::memchr(p, '\n', end - p);
    const char* stop = feed ? static_cast<const char*>(feed) : end;
    const char* e = stop;
    while (e > p && e[-1] == '\r') --e;
    line.assign(p, e);
    p = feed ? stop + 1 : end;
    return true;
}

std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return std::string();
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

bool convert(const char* data, size_t length, const std::string& charset, DxfDecoded& out) {
    std::string text;
    if (charset.empty() || utils::codec::toUtf8(data, length, charset.c_str(), text) != 0 || text.empty()) return false;
    out.charset = charset;
    out.text = std::move(text);
    out.converted = true;
    return true;
}

}  // namespace

std::string dxfCodePageCharset(const std::string& codePage) {
    const std::string name = upper(trimmed(codePage));
    for (const NamedCodePage& c : kNamedCodePages) {
        if (name == c.dxfName) return c.charset;
    }
    if (name.rfind("ANSI_", 0) == 0 && allDigits(name.substr(5))) return "CP" + name.substr(5);
    if (name.rfind("DOS", 0) == 0 && allDigits(name.substr(3))) return "CP" + name.substr(3);
    if (name.rfind("ISO8859-", 0) == 0 && allDigits(name.substr(8))) return "ISO-8859-" + name.substr(8);
    return std::string();
}

std::string dxfHeaderCodePage(const char* text, size_t length) {
    // Pairs of lines: a group code, then its value. The header is the first section and
    // short; the search stops at its end.
    const char* p = text;
    const char* end = text + length;
    std::string code, value;
    bool wanted = false;
    while (nextLine(p, end, code) && nextLine(p, end, value)) {
        const std::string c = trimmed(code);
        if (c == "0" && value == "ENDSEC") break;
        if (c == "9") {
            wanted = value == "$DWGCODEPAGE";
        } else if (wanted && c == "3") {
            return trimmed(value);
        }
    }
    return std::string();
}

DxfDecoded dxfDecode(const char* data, size_t length) {
    DxfDecoded out;
    std::string guessed;
    const int codec = utils::encodeDetect(data, length, &guessed);
    if (codec == utils::codec::kCodecUtf8) {
        out.charset = "UTF-8";
        return out;
    }
    const std::string codePage = dxfHeaderCodePage(data, length);
    const std::string declared = dxfCodePageCharset(codePage);
    if (convert(data, length, declared, out)) return out;
    if (!codePage.empty()) {
        utils::Logger(utils::kLogWarn, kModule).printf("code page %s does not read the file, guessing", codePage.c_str());
    }
    // The detector judges by statistics, which the few short texts of a drawing often fool:
    // a double-byte guess is taken, but bytes that read as GBK (the double-byte code page
    // these drawings most often come in) are taken as GBK before a single-byte guess.
    const bool doubleByte = codec == utils::codec::kCodecGbk || codec == utils::codec::kCodecBig5 ||
                            codec == utils::codec::kCodecShiftJis || codec == utils::codec::kCodecEucKr ||
                            codec == utils::codec::kCodecUnicode || codec == utils::codec::kCodecUnicodeBE;
    if (doubleByte && convert(data, length, guessed, out)) return out;
    if (convert(data, length, "GBK", out)) return out;
    if (!doubleByte && convert(data, length, guessed, out)) return out;
    out.charset = "UTF-8";
    return out;
}
