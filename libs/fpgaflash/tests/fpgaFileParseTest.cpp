// Packaged firmware files: the exact bytes written, reading them back, header values, broken
// packages, the digest check and the argument errors.
#include "fpgaflash/FpgaFileParse.h"

#include "testFiles.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using fpgatest::ScratchDir;
using Bytes = std::vector<uint8_t>;

// Tests the package format: text header lines, a blank line, then the raw image bytes. Packages
// are either written by the library from sampleInfo or put together by hand with headerWith and
// writePackage, which also allows headers the writer would not produce. Expected headers are
// spelled out as text, so writer and reader are not merely checked against each other. Files live
// in a ScratchDir made by the test that uses them.
const std::string kFlagLine = "Vrex-FPGA\r\n";
// The text lines as they stand when all texts are empty; their order is part of the exact header.
const std::string kTexts = "VersionInfo:\r\nPlatformInfo:\r\nProtocolInfo:\r\nProductInfo:\r\nHardwareInfo:\r\n";

// Hardware 300 needs more than one byte: cut to 8 bits it would read back as 44.
FPGAInfo sampleInfo() {
    FPGAInfo info{};
    info.platform = 1;
    info.protocol = 2;
    info.hardware = 300;
    info.verMajor = 3;
    info.verMinor = 14;
    return info;
}

// The given lines must end in CRLF themselves, since only then does the CRLF added here form the
// blank line that ends the header.
std::string headerWith(const std::string& lines) { return kFlagLine + lines + "\r\n"; }

// A package of the given header lines and data, written as a file.
std::wstring writePackage(const ScratchDir& dir, const std::string& name, const std::string& header, const Bytes& data) {
    Bytes file(header.begin(), header.end());
    file.insert(file.end(), data.begin(), data.end());
    fpgatest::writeBytes(dir.file(name), file);
    return dir.wfile(name);
}

// Compares the written file byte for byte, then goes back both ways: ReadXrbf into memory and
// XrbfToRbf into a file.
TEST(FpgaFileParse, PackageHasTheExactHeaderAndReadsBackUnchanged) {
    ScratchDir dir;
    const Bytes raw = fpgatest::pattern(3000);
    fpgatest::writeBytes(dir.file("a.rbf"), raw);
    const FPGAInfo info = sampleInfo();
    const FPGAXrbfInfo texts{};
    ASSERT_EQ(FpgaFileParse::RbfToXrbf(dir.wfile("a.rbf").c_str(), dir.wfile("a.xrbf").c_str(), &info, &texts), 0);

    // The writer puts XXXXX on the MD5 line and no digest, which the reader must accept.
    const std::string header =
        kFlagLine + "Version:3.14\r\nPlatform:1\r\nProtocol:2\r\nHardware:300\r\nMD5:XXXXX\r\n" + kTexts + "\r\n";
    Bytes expected(header.begin(), header.end());
    expected.insert(expected.end(), raw.begin(), raw.end());
    EXPECT_EQ(fpgatest::readBytes(dir.file("a.xrbf")), expected);

    FPGAInfo back{};
    FPGAXrbfInfo backTexts{};
    Bytes data;
    ASSERT_EQ(FpgaFileParse::ReadXrbf(dir.wfile("a.xrbf").c_str(), back, backTexts, data), 0);
    EXPECT_EQ(back.platform, 1);
    EXPECT_EQ(back.protocol, 2);
    EXPECT_EQ(back.hardware, 300);
    EXPECT_EQ(back.verMajor, 3);
    EXPECT_EQ(back.verMinor, 14);
    EXPECT_STREQ(back.md5, "XXXXX");
    EXPECT_EQ(data, raw);

    ASSERT_EQ(FpgaFileParse::XrbfToRbf(dir.wfile("a.xrbf").c_str(), dir.wfile("b.rbf").c_str()), 0);
    // cmp -s prints nothing and exits with 0 only when the files are identical.
    EXPECT_EQ(std::system(("cmp -s '" + dir.file("a.rbf") + "' '" + dir.file("b.rbf") + "'").c_str()), 0);
}

TEST(FpgaFileParse, TextsAreWrittenAndCutTo127Characters) {
    ScratchDir dir;
    fpgatest::writeBytes(dir.file("a.rbf"), Bytes{1, 2, 3});
    const FPGAInfo info = sampleInfo();
    FPGAXrbfInfo texts{};
    std::strcpy(texts.productInfo, "Board A");
    ASSERT_EQ(FpgaFileParse::RbfToXrbf(dir.wfile("a.rbf").c_str(), dir.wfile("a.xrbf").c_str(), &info, &texts), 0);

    const std::string longText(300, 'q');
    // Built by hand so that all 300 characters reach the reader, which has to do the cutting
    // itself.
    const std::wstring path = writePackage(dir, "long.xrbf", headerWith("HardwareInfo:" + longText + "\r\n"), Bytes{7});
    FPGAInfo back{};
    FPGAXrbfInfo backTexts{};
    ASSERT_EQ(FpgaFileParse::GetXrbfInfo(dir.wfile("a.xrbf").c_str(), &back, &backTexts), 0);
    EXPECT_STREQ(backTexts.productInfo, "Board A");
    ASSERT_EQ(FpgaFileParse::GetXrbfInfo(path.c_str(), &back, &backTexts), 0);
    EXPECT_EQ(std::string(backTexts.hardwareInfo), longText.substr(0, 127));
}

// The header is accepted in each of these cases, even where a value is no number; only the stored
// values differ.
TEST(FpgaFileParse, HeaderValues) {
    struct Case {
        const char* name;
        std::string lines;
        int major, minor, platform, protocol, hardware;
    };
    // Without a point the whole version reads as 0.0. With one, each side is read by itself, so
    // x.5 gives 0 and 5.
    const Case cases[] = {
        {"full", "Version:3.14\r\nPlatform:1\r\nProtocol:2\r\nHardware:300\r\n", 3, 14, 1, 2, 300},
        {"version without a point", "Version:7\r\n", 0, 0, 0, 0, 0},
        {"major not a number", "Version:x.5\r\n", 0, 5, 0, 0, 0},
        {"blank before the number", "Platform: 5\r\n", 0, 0, 5, 0, 0},
        {"not a number", "Platform:abc\r\nHardware:65535\r\n", 0, 0, 0, 0, 65535},
        {"missing lines read as 0", "Protocol:9\r\n", 0, 0, 0, 9, 0},
        {"largest values", "Version:255.255\r\nPlatform:255\r\nProtocol:255\r\n", 255, 255, 255, 255, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FPGAInfo info;
        // The fill makes a field that ReadHeader leaves untouched show up as 170, or 43690 for
        // hardware, where a zeroed struct would hide it.
        std::memset(&info, 0xAA, sizeof info);
        FPGAXrbfInfo texts{};
        ASSERT_TRUE(FpgaFileParse::ReadHeader(headerWith(c.lines), info, texts));
        EXPECT_EQ(info.verMajor, c.major);
        EXPECT_EQ(info.verMinor, c.minor);
        EXPECT_EQ(info.platform, c.platform);
        EXPECT_EQ(info.protocol, c.protocol);
        EXPECT_EQ(info.hardware, c.hardware);
        EXPECT_STREQ(info.md5, "");  // no MD5 line
    }
}

// A number cut to its field would let a package of another hardware pass the compatibility check.
TEST(FpgaFileParse, NumbersOutsideTheirFieldAreRefused) {
    // Cut to 8 bits, platform 257 would become 1, and so would 4294967297 cut to 32 bits. Both
    // would then match a card of platform 1.
    const char* lines[] = {"Platform:257\r\n",       "Protocol:256\r\n",     "Hardware:65536\r\n",
                           "Hardware:-1\r\n",        "Version:256.1\r\n",    "Version:1.300\r\n",
                           "Hardware:99999999999\r\n", "Platform:4294967297\r\n"};
    for (const char* l : lines) {
        SCOPED_TRACE(l);
        FPGAInfo info;
        std::memset(&info, 0x5A, sizeof info);
        FPGAInfo before = info;
        FPGAXrbfInfo texts{};
        // A valid line comes first, so the refusal happens when part of the header has already
        // been read, and info must still be unchanged.
        EXPECT_FALSE(FpgaFileParse::ReadHeader(headerWith(std::string("ProductInfo:abc\r\n") + l), info, texts));
        EXPECT_EQ(std::memcmp(&info, &before, sizeof info), 0);

        ScratchDir dir;
        const std::wstring path = writePackage(dir, "p.xrbf", headerWith(l), Bytes{1, 2});
        FPGAXrbfInfo x{};
        EXPECT_EQ(FpgaFileParse::GetXrbfInfo(path.c_str(), &info, &x), FPGA_BAD_DATA);
    }
}

// The flag line matters to ReadXrbf but not to XrbfToRbf, which needs only the blank line and data
// after it.
TEST(FpgaFileParse, BrokenPackages) {
    ScratchDir dir;
    const Bytes data = {0x10, 0x20, 0x30};

    // No flag line: not a package for reading, but its data can still be extracted.
    const std::string noFlag = "Version:1.2\r\nPlatform:1\r\n\r\n";
    const std::wstring p1 = writePackage(dir, "noflag.xrbf", noFlag, data);
    FPGAInfo info{};
    FPGAXrbfInfo texts{};
    Bytes out;
    EXPECT_EQ(FpgaFileParse::ReadXrbf(p1.c_str(), info, texts, out), FPGA_BAD_DATA);
    ASSERT_EQ(FpgaFileParse::XrbfToRbf(p1.c_str(), dir.wfile("noflag.rbf").c_str()), 0);
    EXPECT_EQ(fpgatest::readBytes(dir.file("noflag.rbf")), data);

    // Nothing after the blank line, no blank line at all, or too short to hold one.
    const std::wstring p2 = writePackage(dir, "empty.xrbf", headerWith("Platform:1\r\n"), Bytes{});
    const std::wstring p3 = writePackage(dir, "open.xrbf", kFlagLine + "Platform:1\r\n", data);
    // Seven bytes in all, one fewer than the smallest package accepted below.
    const std::wstring p4 = writePackage(dir, "short.xrbf", "\r\n\r\n", Bytes{1, 2, 3});
    for (const std::wstring& p : {p2, p3, p4}) {
        EXPECT_EQ(FpgaFileParse::ReadXrbf(p.c_str(), info, texts, out), FPGA_BAD_DATA);
        EXPECT_EQ(FpgaFileParse::XrbfToRbf(p.c_str(), dir.wfile("x.rbf").c_str()), FPGA_BAD_DATA);
    }
    // The three refused conversions share this target, and none may leave data in it.
    EXPECT_FALSE(fpgatest::readBytes(dir.file("x.rbf")).size());

    // The smallest package: the blank line alone and one data byte.
    std::string header;
    Bytes body;
    // Three header bytes, four for the line ends and one data byte make 8.
    const Bytes smallest = {'a', 'b', 'c', '\r', '\n', '\r', '\n', 9};
    ASSERT_TRUE(FpgaFileParse::XrbfParse(smallest, header, body));
    // The returned header keeps the blank line, so header and body together are the whole file.
    EXPECT_EQ(header, "abc\r\n\r\n");
    EXPECT_EQ(body, Bytes{9});
    EXPECT_FALSE(FpgaFileParse::XrbfParse(Bytes{'\r', '\n', '\r', '\n', 1, 2, 3}, header, body));
}

// The digest covers the data after the header, and letter case does not matter in the comparison.
TEST(FpgaFileParse, RealDigestIsCheckedPlaceholderIsNot) {
    ScratchDir dir;
    const Bytes data = fpgatest::pattern(5000, 7);
    const std::string digest = FpgaFileParse::Md5Hex(data);
    ASSERT_EQ(digest.size(), 32u);
    // A known MD5 value, so Md5Hex is tied to the standard and not only to its own output.
    EXPECT_EQ(FpgaFileParse::Md5Hex(Bytes{'a', 'b', 'c'}), "900150983cd24fb0d6963f7d28e17f72");

    Bytes corrupt = data;
    // A flipped bit keeps the size, so only the digest can reveal the change.
    corrupt[4321] ^= 0x01;
    std::string upper = digest;
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    struct Case {
        const char* name;
        std::string md5;
        const Bytes* data;
        uint8_t rc;
    };
    // The last two cases pair changed data with text that is no digest. Their FPGA_OK shows that
    // the check was skipped, since a check that ran would have failed.
    const Case cases[] = {
        {"matching digest", digest, &data, FPGA_OK},
        {"upper-case digest", upper, &data, FPGA_OK},
        {"one bit changed", digest, &corrupt, FPGA_BAD_DATA},
        {"placeholder", "XXXXX", &corrupt, FPGA_OK},
        {"32 characters that are no digest", std::string(32, 'X'), &corrupt, FPGA_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring p = writePackage(dir, "d.xrbf", headerWith("Platform:1\r\nMD5:" + c.md5 + "\r\n"), *c.data);
        FPGAInfo info{};
        FPGAXrbfInfo texts{};
        Bytes out;
        EXPECT_EQ(FpgaFileParse::ReadXrbf(p.c_str(), info, texts, out), c.rc);
        // A refused package must hand out no data, even to a caller that ignores the result.
        EXPECT_EQ(out.empty(), c.rc != FPGA_OK);
    }
}

TEST(FpgaFileParse, ArgumentAndFileErrors) {
    ScratchDir dir;
    fpgatest::writeBytes(dir.file("a.rbf"), Bytes{1, 2, 3});
    const std::wstring rbf = dir.wfile("a.rbf");
    const std::wstring missing = dir.wfile("missing.rbf");
    // The folder does not exist, so the target cannot be created although the source can be read.
    const std::wstring nowhere = dir.wfile("no/such/folder/x.xrbf");
    const FPGAInfo info = sampleInfo();
    const FPGAXrbfInfo texts{};
    FPGAInfo outInfo{};
    FPGAXrbfInfo outTexts{};
    Bytes data;

    EXPECT_EQ(FpgaFileParse::ReadRbf(nullptr, data), FPGA_NO_ARGUMENT);
    EXPECT_EQ(FpgaFileParse::ReadRbf(missing.c_str(), data), FPGA_FILE_OPEN);
    EXPECT_EQ(FpgaFileParse::ReadXrbf(nullptr, outInfo, outTexts, data), FPGA_NO_ARGUMENT);
    EXPECT_EQ(FpgaFileParse::ReadXrbf(missing.c_str(), outInfo, outTexts, data), FPGA_FILE_OPEN);
    // The file named here is no package, so the result also shows that the pointers are checked
    // before the contents.
    EXPECT_EQ(FpgaFileParse::GetXrbfInfo(rbf.c_str(), nullptr, &outTexts), FPGA_NO_ARGUMENT);
    EXPECT_EQ(FpgaFileParse::GetXrbfInfo(rbf.c_str(), &outInfo, nullptr), FPGA_NO_ARGUMENT);
    EXPECT_EQ(FpgaFileParse::RbfToXrbf(rbf.c_str(), nullptr, &info, &texts), FPGA_NO_ARGUMENT);
    EXPECT_EQ(FpgaFileParse::RbfToXrbf(rbf.c_str(), rbf.c_str(), nullptr, &texts), FPGA_NO_ARGUMENT);
    EXPECT_EQ(FpgaFileParse::RbfToXrbf(missing.c_str(), dir.wfile("b.xrbf").c_str(), &info, &texts), FPGA_FILE_OPEN);
    EXPECT_EQ(FpgaFileParse::RbfToXrbf(rbf.c_str(), nowhere.c_str(), &info, &texts), FPGA_FILE_OPEN);
    EXPECT_EQ(FpgaFileParse::XrbfToRbf(nullptr, rbf.c_str()), FPGA_NO_ARGUMENT);
    EXPECT_EQ(FpgaFileParse::XrbfToRbf(missing.c_str(), dir.wfile("c.rbf").c_str()), FPGA_FILE_OPEN);

    // A package that cannot be written leaves the file already there as it was.
    fpgatest::writeText(dir.file("keep.xrbf"), "old");
    // The source is missing, so a target opened too early would already have been emptied.
    EXPECT_EQ(FpgaFileParse::RbfToXrbf(missing.c_str(), dir.wfile("keep.xrbf").c_str(), &info, &texts), FPGA_FILE_OPEN);
    EXPECT_EQ(fpgatest::readBytes(dir.file("keep.xrbf")), (Bytes{'o', 'l', 'd'}));
}

}  // namespace
