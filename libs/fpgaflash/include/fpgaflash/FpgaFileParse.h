// Packaged FPGA configuration files (".xrbf"): a text header naming platform, protocol, hardware and
// version, then the raw configuration (the content of an ".rbf" file). Reading, writing, converting.
//
// Layout: "Vrex-FPGA" CR LF | key ":" value CR LF, one per key in writer order | CR LF | raw bytes.
#pragma once

#include "fpgaflash/fpgaflashTypes.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

class FpgaFileParse {
public:
    static constexpr const char* kFlag = "Vrex-FPGA";
    static constexpr const char* kEol = "\r\n";
    static constexpr const char* kKeyVersion = "Version";
    static constexpr const char* kKeyPlatform = "Platform";
    static constexpr const char* kKeyProtocol = "Protocol";
    static constexpr const char* kKeyHardware = "Hardware";
    static constexpr const char* kKeyMd5 = "MD5";
    static constexpr const char* kKeyVersionInfo = "VersionInfo";
    static constexpr const char* kKeyPlatformInfo = "PlatformInfo";
    static constexpr const char* kKeyProtocolInfo = "ProtocolInfo";
    static constexpr const char* kKeyProductInfo = "ProductInfo";
    static constexpr const char* kKeyHardwareInfo = "HardwareInfo";
    static constexpr const char* kMd5Placeholder = "XXXXX";
    static constexpr size_t kMd5Chars = 32;
    static constexpr size_t kReadBlock = 1024;
    static constexpr size_t kMinPackage = 8;  // 7 bytes or fewer cannot hold a header and data

    // Appends the whole file to out. FPGA_FILE_OPEN when it cannot be opened for reading.
    static uint8_t ReadFile(const wchar_t* path, std::vector<uint8_t>& out);
    static uint8_t ReadRbf(const wchar_t* path, std::vector<uint8_t>& out);

    // Splits a package into its header text (with the blank line) and the data after it.
    static bool XrbfParse(const std::vector<uint8_t>& file, std::string& header, std::vector<uint8_t>& data);
    // Fills both records from a header. False (records untouched) without the flag line or when a
    // number does not fit its field: a cut value could make a foreign package look compatible.
    static bool ReadHeader(const std::string& header, FPGAInfo& info, FPGAXrbfInfo& xinfo);
    static bool ReadHeaderValue(const std::string& header, const std::string& key, std::string& value);
    // A text that is not a number reads as 0; false when the key is missing or the number does not fit an int.
    static bool ReadHeaderValue(const std::string& header, const std::string& key, int& value);

    // Reads a package. A header whose "MD5" value is a real digest (32 hexadecimal digits) must match
    // the data; any other value is a placeholder and is not checked.
    static uint8_t ReadXrbf(const wchar_t* path, FPGAInfo& info, FPGAXrbfInfo& xinfo, std::vector<uint8_t>& data);
    static uint8_t GetXrbfInfo(const wchar_t* path, FPGAInfo* info, FPGAXrbfInfo* xinfo);
    // The target file is replaced in one step: a failure leaves an existing one as it was.
    static uint8_t RbfToXrbf(const wchar_t* rbfPath, const wchar_t* xrbfPath, const FPGAInfo* info,
                             const FPGAXrbfInfo* xinfo);
    static uint8_t XrbfToRbf(const wchar_t* xrbfPath, const wchar_t* rbfPath);

    static bool WriteHeader(std::ostream& out, const FPGAInfo& info, const FPGAXrbfInfo& xinfo,
                            const std::vector<uint8_t>& data);
    static bool WriteHeaderFlag(std::ostream& out);
    static bool WriteHeaderValue(std::ostream& out, const std::string& key, const std::string& value);
    static bool WriteHeaderValue(std::ostream& out, const std::string& key, int value);
    // What the writer puts in the "MD5" line.
    static std::string GetMD5(const std::vector<uint8_t>& data);
    static bool WriteStr(std::ostream& out, const std::string& text);

    // The MD5 digest of the data as 32 lowercase hexadecimal digits.
    static std::string Md5Hex(const std::vector<uint8_t>& data);
};
