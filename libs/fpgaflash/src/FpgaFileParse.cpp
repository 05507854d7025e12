// Reading, writing and converting packaged FPGA configuration files.
#include "fpgaflash/FpgaFileParse.h"

#include "utils/codec.h"
#include "utils/cryptoLibrary.h"
#include "utils/safeFileWriter.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

const char kHeaderEnd[] = "\r\n\r\n";

// False for a null path, a failed conversion or an empty result, so no caller goes on to open a
// file with an empty name.
bool toPath(const wchar_t* path, std::string& out) {
    return path != nullptr && utils::codec::unicode2Utf8(std::wstring(path), out) == err::kOk && !out.empty();
}

// A decimal number as the header gives it: leading blanks skipped, a text that is no number is 0.
// False when the number does not fit an int.
bool parseNumber(const std::string& text, int& value) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an older ERANGE would
    // make a good number fail.
    errno = 0;
    // Parsing stops at the first character that is no digit, so "12abc" gives 12. The wider type
    // lets 3000000000 be read in full and then fail the int range test instead of wrapping.
    const long long v = std::strtoll(begin, &end, 10);
    if (end == begin) {
        value = 0;
        return true;
    }
    if (errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    value = int(v);
    return true;
}

// Reads a numeric key into an unsigned field of `max`; a missing key gives 0.
bool readField(const std::string& header, const char* key, int max, int& out) {
    std::string text;
    if (!FpgaFileParse::ReadHeaderValue(header, key, text)) {
        out = 0;
        return true;
    }
    int v = 0;
    // A value out of range fails the whole header: "256" for a maximum of 255 is refused here,
    // where the caller's later cast to uint8_t would have turned it into 0.
    if (!parseNumber(text, v) || v < 0 || v > max) return false;
    out = v;
    return true;
}

// Cuts the text to size - 1 bytes and zeroes the rest, so the field is NUL-terminated and holds no
// remains of an earlier value. size must be at least 1, because size - 1 would wrap on 0.
void copyText(char* dst, size_t size, const std::string& src) {
    const size_t n = std::min(src.size(), size - 1);
    std::memcpy(dst, src.data(), n);
    std::memset(dst + n, 0, size - n);
}

bool isHexDigest(const std::string& text) {
    if (text.size() != FpgaFileParse::kMd5Chars) return false;
    // The cast matters: passing a negative char to isxdigit is undefined behaviour.
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string lower(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Puts the bytes in place through SafeFileWriter, with commit() as the last step. Open, write and
// commit failures all come back as FPGA_FILE_OPEN. Empty content skips the write but is still
// committed.
uint8_t writeWhole(const std::string& target, const std::string& bytes) {
    utils::SafeFileWriter writer(utils::path(target), bytes.size());
    if (!writer.isOpen()) return FPGA_FILE_OPEN;
    if (!bytes.empty() && writer.write(0, bytes.data(), bytes.size()) != err::kOk) return FPGA_FILE_OPEN;
    return writer.commit() == err::kOk ? FPGA_OK : FPGA_FILE_OPEN;
}

}  // namespace

// Appends to out without clearing it, so out should arrive empty. After a read error it still
// holds the bytes read so far, and callers must go by the result code.
uint8_t FpgaFileParse::ReadFile(const wchar_t* path, std::vector<uint8_t>& out) {
    std::string name;
    if (!toPath(path, name)) return FPGA_FILE_OPEN;
    FILE* f = std::fopen(name.c_str(), "rb");
    if (f == nullptr) return FPGA_FILE_OPEN;
    uint8_t block[kReadBlock];
    size_t n = 0;
    while ((n = std::fread(block, 1, sizeof block, f)) > 0) out.insert(out.end(), block, block + n);
    // fread returns 0 at the end of the file and on an error alike; only ferror tells them apart,
    // and it has to be asked before fclose.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    return failed ? FPGA_FILE_OPEN : FPGA_OK;
}

uint8_t FpgaFileParse::ReadRbf(const wchar_t* path, std::vector<uint8_t>& out) {
    if (path == nullptr) return FPGA_NO_ARGUMENT;
    return ReadFile(path, out);
}

// Splits a package at its first blank line. The same four bytes appearing later, inside the
// configuration, are left alone as data. Both outputs stay untouched when it returns false.
bool FpgaFileParse::XrbfParse(const std::vector<uint8_t>& file, std::string& header, std::vector<uint8_t>& data) {
    if (file.size() < kMinPackage) return false;
    size_t end = 0;  // one past the blank line
    // i is the last byte of a four-byte window, so it starts at 3 to keep i - 3 in range. A blank
    // line in bytes 40 to 43 is found at i = 43 and gives end = 44, the first configuration byte.
    for (size_t i = 3; i < file.size(); ++i) {
        if (std::memcmp(&file[i - 3], kHeaderEnd, 4) == 0) {
            end = i + 1;
            break;
        }
    }
    // Besides a missing blank line, this refuses a package with nothing behind its header.
    if (end == 0 || end >= file.size()) return false;
    header.assign(reinterpret_cast<const char*>(file.data()), end);
    data.assign(file.begin() + std::ptrdiff_t(end), file.end());
    return true;
}

// Takes the text from behind the first "key:" up to the line end, or to the end of the header if
// there is none. Nothing is trimmed. A key with no text gives true and an empty value; a missing
// key gives false and leaves value as it was.
bool FpgaFileParse::ReadHeaderValue(const std::string& header, const std::string& key, std::string& value) {
    const size_t at = header.find(key + ":");
    if (at == std::string::npos) return false;
    const size_t begin = at + key.size() + 1;
    const size_t eol = header.find(kEol, begin);
    value = header.substr(begin, eol == std::string::npos ? std::string::npos : eol - begin);
    return true;
}

bool FpgaFileParse::ReadHeaderValue(const std::string& header, const std::string& key, int& value) {
    std::string text;
    if (!ReadHeaderValue(header, key, text)) return false;
    return parseNumber(text, value);
}

// The numbers are gathered in locals and range-checked before info is written, so a header refused
// for a bad number changes neither record. A version that is missing or has no dot counts as 0.0.
bool FpgaFileParse::ReadHeader(const std::string& header, FPGAInfo& info, FPGAXrbfInfo& xinfo) {
    if (header.find(std::string(kFlag) + kEol) == std::string::npos) return false;

    int major = 0, minor = 0;
    std::string version;
    if (ReadHeaderValue(header, kKeyVersion, version)) {
        const size_t dot = version.find('.');
        if (dot != std::string::npos) {
            // "1.12" splits into major 1 and minor 12. In "1.2.3" the minor text is "2.3", which
            // parses as 2.
            if (!parseNumber(version.substr(0, dot), major) || !parseNumber(version.substr(dot + 1), minor)) return false;
            if (major < 0 || major > UINT8_MAX || minor < 0 || minor > UINT8_MAX) return false;
        }
    }
    int platform = 0, protocol = 0, hardware = 0;
    if (!readField(header, kKeyPlatform, UINT8_MAX, platform) || !readField(header, kKeyProtocol, UINT8_MAX, protocol) ||
        !readField(header, kKeyHardware, UINT16_MAX, hardware))
        return false;

    info.verMajor = uint8_t(major);
    info.verMinor = uint8_t(minor);
    info.platform = uint8_t(platform);
    info.protocol = uint8_t(protocol);
    info.hardware = uint16_t(hardware);
    std::string md5;
    if (ReadHeaderValue(header, kKeyMd5, md5)) copyText(info.md5, sizeof info.md5, md5);
    else std::memset(info.md5, 0, sizeof info.md5);

    const struct {
        const char* key;
        char* field;
    } texts[] = {{kKeyVersionInfo, xinfo.versionInfo},
                 {kKeyPlatformInfo, xinfo.platformInfo},
                 {kKeyProtocolInfo, xinfo.protocolInfo},
                 {kKeyProductInfo, xinfo.productInfo},
                 {kKeyHardwareInfo, xinfo.hardwareInfo}};
    // Unlike the MD5 field, which is cleared when its key is missing, a text whose key is missing
    // keeps what the caller's record held.
    for (const auto& t : texts) {
        std::string value;
        if (ReadHeaderValue(header, t.key, value)) copyText(t.field, FPGAXrbfInfo::kTextSize, value);
    }
    return true;
}

// Works on copies of the caller's records and hands them over together with the configuration only
// after every check has passed. A failure therefore leaves info, xinfo and data unchanged.
uint8_t FpgaFileParse::ReadXrbf(const wchar_t* path, FPGAInfo& info, FPGAXrbfInfo& xinfo, std::vector<uint8_t>& data) {
    if (path == nullptr) return FPGA_NO_ARGUMENT;
    std::vector<uint8_t> file;
    const uint8_t rc = ReadFile(path, file);
    if (rc != FPGA_OK) return rc;
    std::string header;
    std::vector<uint8_t> body;
    FPGAInfo readInfo = info;
    FPGAXrbfInfo readXinfo = xinfo;
    if (!XrbfParse(file, header, body) || !ReadHeader(header, readInfo, readXinfo)) return FPGA_BAD_DATA;
    std::string md5;
    // The comparison is made only when the value has the form of a digest; a missing or different
    // text skips it. The case is folded because Md5Hex prints lower-case digits. If hashing fails,
    // Md5Hex returns an empty string, which cannot match, so the package is refused.
    if (ReadHeaderValue(header, kKeyMd5, md5) && isHexDigest(md5) && lower(md5) != Md5Hex(body)) return FPGA_BAD_DATA;
    info = readInfo;
    xinfo = readXinfo;
    data = std::move(body);
    return FPGA_OK;
}

// Reads the entire package, not just the header, so a configuration that contradicts its digest
// fails this query too. The configuration itself is dropped.
uint8_t FpgaFileParse::GetXrbfInfo(const wchar_t* path, FPGAInfo* info, FPGAXrbfInfo* xinfo) {
    if (path == nullptr || info == nullptr || xinfo == nullptr) return FPGA_NO_ARGUMENT;
    std::vector<uint8_t> scratch;
    return ReadXrbf(path, *info, *xinfo, scratch);
}

// The package is built in memory from a fully read source, and the target is first touched in
// writeWhole(). An unreadable source or a bad target path therefore leaves an existing target as
// it was.
uint8_t FpgaFileParse::RbfToXrbf(const wchar_t* rbfPath, const wchar_t* xrbfPath, const FPGAInfo* info,
                                 const FPGAXrbfInfo* xinfo) {
    if (rbfPath == nullptr || xrbfPath == nullptr || info == nullptr || xinfo == nullptr) return FPGA_NO_ARGUMENT;
    std::vector<uint8_t> raw;
    const uint8_t rc = ReadFile(rbfPath, raw);
    if (rc != FPGA_OK) return rc;
    std::string target;
    if (!toPath(xrbfPath, target)) return FPGA_FILE_OPEN;
    std::ostringstream out;
    if (!WriteHeader(out, *info, *xinfo, raw)) return FPGA_FILE_OPEN;
    out.write(reinterpret_cast<const char*>(raw.data()), std::streamsize(raw.size()));
    return writeWhole(target, out.str());
}

// Needs only the blank line and some data behind it; the header is cut off without its keys being
// read.
uint8_t FpgaFileParse::XrbfToRbf(const wchar_t* xrbfPath, const wchar_t* rbfPath) {
    if (xrbfPath == nullptr || rbfPath == nullptr) return FPGA_NO_ARGUMENT;
    std::vector<uint8_t> file;
    const uint8_t rc = ReadFile(xrbfPath, file);
    if (rc != FPGA_OK) return rc;
    std::string header;
    std::vector<uint8_t> data;
    if (!XrbfParse(file, header, data)) return FPGA_BAD_DATA;
    std::string target;
    if (!toPath(rbfPath, target)) return FPGA_FILE_OPEN;
    return writeWhole(target, std::string(data.begin(), data.end()));
}

// Writes the layout that XrbfParse() and ReadHeader() take apart: the flag line, one "key:value"
// line per entry, then a lone kEol. That last one follows the previous line's own end and so forms
// the blank line. The MD5 line comes from GetMD5(), not from info.md5.
bool FpgaFileParse::WriteHeader(std::ostream& out, const FPGAInfo& info, const FPGAXrbfInfo& xinfo,
                                const std::vector<uint8_t>& data) {
    char version[16];
    std::snprintf(version, sizeof version, "%d.%d", int(info.verMajor), int(info.verMinor));
    // strnlen stops at the field size, so a caller's text without a terminator is not read past
    // its array.
    auto text = [](const char* field) { return std::string(field, strnlen(field, FPGAXrbfInfo::kTextSize)); };
    return WriteHeaderFlag(out) && WriteHeaderValue(out, kKeyVersion, version) &&
           WriteHeaderValue(out, kKeyPlatform, int(info.platform)) &&
           WriteHeaderValue(out, kKeyProtocol, int(info.protocol)) &&
           WriteHeaderValue(out, kKeyHardware, int(info.hardware)) && WriteHeaderValue(out, kKeyMd5, GetMD5(data)) &&
           WriteHeaderValue(out, kKeyVersionInfo, text(xinfo.versionInfo)) &&
           WriteHeaderValue(out, kKeyPlatformInfo, text(xinfo.platformInfo)) &&
           WriteHeaderValue(out, kKeyProtocolInfo, text(xinfo.protocolInfo)) &&
           WriteHeaderValue(out, kKeyProductInfo, text(xinfo.productInfo)) &&
           WriteHeaderValue(out, kKeyHardwareInfo, text(xinfo.hardwareInfo)) && WriteStr(out, kEol);
}

bool FpgaFileParse::WriteHeaderFlag(std::ostream& out) { return WriteStr(out, std::string(kFlag) + kEol); }

bool FpgaFileParse::WriteHeaderValue(std::ostream& out, const std::string& key, const std::string& value) {
    return WriteStr(out, key + ":" + value + kEol);
}

bool FpgaFileParse::WriteHeaderValue(std::ostream& out, const std::string& key, int value) {
    return WriteHeaderValue(out, key, std::to_string(value));
}

std::string FpgaFileParse::GetMD5(const std::vector<uint8_t>&) { return kMd5Placeholder; }

// The stream keeps its failed state, so a false here ends the && chain in WriteHeader() at the
// first failed piece.
bool FpgaFileParse::WriteStr(std::ostream& out, const std::string& text) {
    out.write(text.data(), std::streamsize(text.size()));
    return bool(out);
}

// Gives two lower-case digits per byte, so 0x0A becomes "0a" and the length stays fixed. An empty
// string means hashing failed.
std::string FpgaFileParse::Md5Hex(const std::vector<uint8_t>& data) {
    unsigned char digest[utils::crypto::kMd5Length];
    if (utils::crypto::md5(data.data(), data.size(), digest) != err::kOk) return std::string();
    std::string hex;
    char two[3];
    for (unsigned i = 0; i < sizeof digest; ++i) {
        std::snprintf(two, sizeof two, "%02x", digest[i]);
        hex += two;
    }
    return hex;
}
