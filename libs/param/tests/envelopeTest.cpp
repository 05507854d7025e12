// The serialised-file envelope: byte layout, every encoding and slot, the option word's
// spare bits, refused files, and writes that fail without touching the old file.
#include "param/seriDocument.h"
#include "utils/aesCodec.h"
#include "utils/base64Codec.h"
#include "utils/lzmaCodec.h"
#include "utils/xorCodec.h"

#include <gtest/gtest.h>

#include "testFiles.h"
#include "testing/measuredChild.h"
#include "testing/scriptedErrorHandler.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using param_test::readAll;
using param_test::ScratchFolder;
using param_test::writeAll;
using testing_fakes::ScriptedErrorHandler;

namespace {

SeriDocument sampleDocument(const std::string& extension = "") {
    SeriDocument doc(utils::JsonSave{}, extension);
    EXPECT_EQ(doc.set("n", int32_t(7)), 0u);
    EXPECT_EQ(doc.set("name", std::string("pen \xE4\xB8\xAD")), 0u);
    return doc;
}

std::string header(uint64_t word) {
    std::string h(8, '\0');
    for (int i = 0; i < 8; ++i) h[i] = static_cast<char>(word >> (8 * i));
    return h;
}

std::string run(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        pclose(p);
    }
    return out;
}

// The format's fixed keys by key slot, as outside tools need them (hex of all 16 bytes).
std::string keyHex(const char* phrase) {
    std::string hex;
    char b[3];
    for (size_t i = 0; i < 16; ++i) {
        std::snprintf(b, sizeof b, "%02x", i < strlen(phrase) ? static_cast<unsigned char>(phrase[i]) : 0u);
        hex += b;
    }
    return hex;
}
const char* const kKeyPhrases[4] = {"quiet harbor", "paper lantern", "silver fox den", "cold mint tea"};

// The file an envelope of encoding enc (key slot 0, AES slot 0: CFB) makes of any text.
std::string envelopeOf(uint32_t enc, const std::string& text) {
    namespace alg = utils::algorithm;
    char key[16] = {};
    std::memcpy(key, kKeyPhrases[0], strlen(kKeyPhrases[0]));
    std::string payload;
    switch (enc) {
        case SeriOption::kBase64: payload = alg::base64::encode(text); break;
        case SeriOption::kXor: payload = text; alg::XOR::encode(payload, key, sizeof key); break;
        case SeriOption::kLzma: alg::lzma::compress(text.data(), text.size(), payload); break;
        default: alg::aes::encrypt(alg::aes::kAes128Cfb, text.data(), text.size(), key, sizeof key, payload);
    }
    return header(SeriOption::make(enc).word()) + payload;
}

}  // namespace

TEST(EnvelopeTest, Base64FileIsTheOptionWordThenTheEncodedRootText) {
    ScratchFolder dir;
    utils::path file = dir.file("sample.cfg");
    SeriDocument doc = sampleDocument();
    ASSERT_EQ(doc.writeToFile(file, SeriOption()), 0u);

    const std::string text = R"({"n":7,"name":"pen )" "\xE4\xB8\xAD" R"(","__SERIALIZE__INFORMATION__":{"ver":")" +
                             utils::Version::g_sdkBuildVersion.toString() + R"(","os":"Mac","arch":64,"extension":"cfg"}})";
    EXPECT_EQ(readAll(file), std::string(8, '\0') + utils::algorithm::base64::encode(text));
    EXPECT_EQ(doc.info()->extension, "cfg") << "the path's extension is kept in the document";
    EXPECT_EQ(dir.entries(), std::set<std::string>{"sample.cfg"}) << "no temporary file remains";

    SeriDocument back(utils::JsonLoad{});
    ASSERT_EQ(back.readFromFile(file), 0u);
    EXPECT_EQ(back.stringfy(), text);
    EXPECT_EQ(back.info()->extension, "cfg");
    EXPECT_EQ(back.info()->ver, utils::Version::g_sdkBuildVersion);
    SeriObject child(utils::JsonLoad{});
    ASSERT_EQ(back.getSeriObject(SeriDocument::kInfoKey, child), 0u);
    EXPECT_EQ(child.info(), back.info()) << "nodes read from a document report its record";
}

TEST(EnvelopeTest, EveryEncodingKeySlotAndAesSlotRoundTripsAndKeepsSpareBits) {
    ScratchFolder dir;
    utils::path file = dir.file("all.dat");
    const uint64_t spare = (uint64_t(1) << 8) | (uint64_t(1) << 40);
    for (uint32_t enc = 0; enc < 4; ++enc) {
        for (uint32_t key = 0; key < 4; ++key) {
            for (uint32_t aes = 0; aes < 4; ++aes) {
                const SeriOption option(SeriOption::make(enc, aes, key).word() | spare);
                SCOPED_TRACE(testing::Message() << "encoding " << enc << " key " << key << " aes " << aes);
                SeriDocument doc = sampleDocument("dat");
                ASSERT_EQ(doc.writeToFile(file, option), 0u);
                const std::string bytes = readAll(file);
                EXPECT_EQ(bytes.substr(0, 8), header(option.word()));

                SeriDocument back(utils::JsonLoad{});
                ASSERT_EQ(back.readFromFile(file), 0u);
                EXPECT_EQ(back.stringfy(), doc.stringfy());
            }
        }
    }
    EXPECT_EQ(dir.entries(), std::set<std::string>{"all.dat"});
}

TEST(EnvelopeTest, OutsideToolsReadThePayload) {
    if (run("for t in base64 xz openssl od; do command -v $t; done | wc -l") != "4\n") GTEST_SKIP() << "base64, xz or openssl missing";
    ScratchFolder dir;
    utils::path file = dir.file("tool.cfg");
    const std::string quoted = "'" + file.getPathA() + "'";
    struct Case {
        const char* name;
        SeriOption option;
        std::string command;  // prints the decoded payload
    };
    // AES slots 0-3 are CFB, OFB, ECB, CBC; all but ECB carry their IV in front.
    auto aesCommand = [&](const char* mode, uint32_t key, bool iv) {
        std::string ivArg = iv ? " -iv $(tail -c +9 " + quoted + " | head -c 16 | od -An -tx1 | tr -d ' \\n')" : "";
        return "tail -c +" + std::string(iv ? "25 " : "9 ") + quoted + " | openssl enc -d -" + mode + " -K " +
               keyHex(kKeyPhrases[key]) + ivArg + " 2>/dev/null";
    };
    const Case cases[] = {
        {"base64", SeriOption::make(SeriOption::kBase64), "tail -c +9 " + quoted + " | base64 -d"},
        {"xz", SeriOption::make(SeriOption::kLzma), "tail -c +9 " + quoted + " | xz -dc"},
        {"aes cfb", SeriOption::make(SeriOption::kAes, 0, 1), aesCommand("aes-128-cfb", 1, true)},
        {"aes ofb", SeriOption::make(SeriOption::kAes, 1, 2), aesCommand("aes-128-ofb", 2, true)},
        {"aes ecb", SeriOption::make(SeriOption::kAes, 2, 3), aesCommand("aes-128-ecb", 3, false)},
        {"aes cbc", SeriOption::make(SeriOption::kAes, 3, 0), aesCommand("aes-128-cbc", 0, true)},
    };
    for (const Case& c : cases) {
        SeriDocument doc = sampleDocument();
        ASSERT_EQ(doc.writeToFile(file, c.option), 0u) << c.name;
        EXPECT_EQ(run(c.command), doc.stringfy()) << c.name;
    }
}

// A file holding secrets is written for its owner only, also when it replaces a readable one.
TEST(EnvelopeTest, PrivateFileIsWrittenForItsOwnerOnly) {
    ScratchFolder dir;
    utils::path file = dir.file("private.cfg");
    SeriDocument doc = sampleDocument();
    ASSERT_EQ(doc.writeToFile(file, SeriOption()), 0u);
    chmod(file.getPathA().c_str(), 0644);
    ASSERT_EQ(doc.writeToFile(file, SeriOption(), utils::wo_mmfile::kPrivateMode), 0u);
    struct stat st {};
    ASSERT_EQ(stat(file.getPathA().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    SeriDocument back(utils::JsonLoad{});
    EXPECT_EQ(back.readFromFile(file), 0u);
}

TEST(EnvelopeTest, UnknownEncodingOnWriteTouchesNothing) {
    ScratchFolder dir;
    for (uint64_t word : {uint64_t(4), uint64_t(15), uint64_t(0x1F)}) {
        SeriDocument doc = sampleDocument();
        EXPECT_EQ(doc.writeToFile(dir.file("x.cfg"), SeriOption(word)), err::kIllegalParam) << word;
    }
    EXPECT_TRUE(dir.entries().empty()) << "neither the target nor a temporary file";
}

TEST(EnvelopeTest, RefusedFiles) {
    ScratchFolder dir;
    SeriDocument valid = sampleDocument();
    ASSERT_EQ(valid.writeToFile(dir.file("valid.cfg"), SeriOption()), 0u);
    const std::string good = readAll(dir.file("valid.cfg"));
    struct Case {
        const char* name;
        std::string bytes;  // empty name: no file at all
        SdkError result;
    };
    const Case cases[] = {
        {"empty file", "", err::kNotOpened},
        {"seven bytes", std::string(7, '\0'), err::kNotOpened},
        {"option word only", std::string(8, '\0'), err::kJsonParse},
        {"encoding 5", "\x05" + good.substr(1), err::kParserFailed},
        {"encoding 15", "\x0F" + good.substr(1), err::kParserFailed},
        {"base64 payload not base64", std::string(8, '\0') + "!!!!", err::kJsonParse},
        {"base64 of text that is no JSON object", std::string(8, '\0') + utils::algorithm::base64::encode("[1,2]"), err::kJsonParse},
        {"xz payload not xz", header(2) + "garbage", err::kJsonParse},
        {"aes payload too short", header(3) + "short", err::kJsonParse},
        {"truncated base64 payload", good.substr(0, good.size() - 3), err::kJsonParse},
    };
    for (const Case& c : cases) {
        utils::path file = dir.file("bad.cfg");
        writeAll(file, c.bytes);
        SeriDocument doc(utils::JsonLoad{});
        EXPECT_EQ(doc.readFromFile(file), c.result) << c.name;
    }
    SeriDocument doc(utils::JsonLoad{});
    EXPECT_EQ(doc.readFromFile(dir.file("missing.cfg")), err::kNotOpened);
    EXPECT_EQ(doc.readFromFile(dir.path()), err::kNotOpened) << "a folder";
}

// Crafted payloads in every encoding: nesting deep enough to exhaust the stack of whatever walks
// the tree is refused while parsing, and a NUL byte does not end the text early.
TEST(EnvelopeTest, CraftedPayloadsAreRefusedInEveryEncoding) {
    ScratchFolder dir;
    const std::string valid = R"({"n":7,"__SERIALIZE__INFORMATION__":{"ver":"1.0.0","os":"Mac","arch":64,"extension":"cfg"}})";
    auto nested = [](size_t levels) {
        std::string open, close;
        for (size_t i = 0; i < levels; ++i) open += "{\"a\":", close += "}";
        return open + "1" + close;
    };
    struct Case {
        const char* name;
        std::string text;
        SdkError result;
    };
    const Case cases[] = {
        {"valid", valid, 0},
        {"nested to the limit", nested(utils::kMaxJsonDepth).insert(1, valid.substr(1, valid.size() - 2) + ","), 0},
        {"nested one beyond the limit", nested(utils::kMaxJsonDepth + 1), err::kJsonParse},
        {"nested 100,000 deep", nested(100000), err::kJsonParse},
        {"unbalanced 100,000 deep", std::string(100000, '['), err::kJsonParse},
        {"NUL, then garbage", valid + std::string(1, '\0') + "garbage", err::kJsonParse},
        {"NUL at the end", valid + std::string(1, '\0'), err::kJsonParse},
    };
    for (uint32_t enc = 0; enc < 4; ++enc) {
        for (const Case& c : cases) {
            utils::path file = dir.file("crafted.cfg");
            writeAll(file, envelopeOf(enc, c.text));
            SeriDocument doc(utils::JsonLoad{});
            EXPECT_EQ(doc.readFromFile(file), c.result) << c.name << ", encoding " << enc;
        }
    }
}

TEST(EnvelopeTest, RootWithoutInformationObjectFailsEvenWhenTheHandlerGoesOn) {
    ScratchFolder dir;
    utils::path file = dir.file("noinfo.cfg");
    writeAll(file, std::string(8, '\0') + utils::algorithm::base64::encode(R"({"n":7})"));
    ScriptedErrorHandler handler(utils::kErrorContinue);
    SeriDocument doc(utils::JsonLoad{});
    EXPECT_EQ(doc.readFromFile(file), err::kJsonKeyAbsent);
    EXPECT_TRUE(handler.codes().empty()) << "the handler is not asked";
    int32_t n = 0;
    EXPECT_EQ(doc.get("n", n), 0u) << "the parsed content stays";
    EXPECT_EQ(n, 7);
}

TEST(EnvelopeTest, ReadDocumentKeepsItsInformationWhenWrittenAgain) {
    ScratchFolder dir;
    const std::string text = R"({"k":1,"__SERIALIZE__INFORMATION__":{"ver":"0.9.1","os":"Windows","arch":32,"extension":"old"}})";
    writeAll(dir.file("in.cfg"), std::string(8, '\0') + utils::algorithm::base64::encode(text));
    SeriDocument doc(utils::JsonLoad{});
    ASSERT_EQ(doc.readFromFile(dir.file("in.cfg")), 0u);
    EXPECT_EQ(doc.info()->os, "Windows");
    ASSERT_EQ(doc.writeToFile(dir.file("out.cfg"), SeriOption()), 0u);
    EXPECT_EQ(readAll(dir.file("out.cfg")), readAll(dir.file("in.cfg")));

    SeriDocument moved = std::move(doc);
    SeriObject child(utils::JsonLoad{});
    ASSERT_EQ(moved.getSeriObject(SeriDocument::kInfoKey, child), 0u);
    EXPECT_EQ(child.info(), moved.info()) << "a moved document's nodes report its own record";
    SeriDocument copy = moved.clone();
    EXPECT_EQ(copy.stringfy(), moved.stringfy());
    ASSERT_EQ(copy.getSeriObject(SeriDocument::kInfoKey, child), 0u);
    EXPECT_EQ(child.info(), copy.info());
}

TEST(EnvelopeTest, FailedWritesLeaveTheOldFileByteForByte) {
    ScratchFolder dir;
    utils::path target = dir.file("keep.cfg");
    SeriDocument old = sampleDocument();
    ASSERT_EQ(old.writeToFile(target, SeriOption()), 0u);
    const std::string before = readAll(target);

    // A bigger document, so that a small file-size limit stops its write.
    SeriDocument big(utils::JsonSave{}, "cfg");
    for (int i = 0; i < 2000; ++i) big.set(("key" + std::to_string(i)).c_str(), std::string(40, 'v'));

    // Missing folder.
    EXPECT_EQ(big.writeToFile(dir.file("no/such/keep.cfg"), SeriOption()), err::kNotOpened);

    // No room: the limit stands in for a full disk (the tests run as root, so permissions
    // would not stop the write). The child's exit status carries the result.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit lim = {16384, 16384};
        setrlimit(RLIMIT_FSIZE, &lim);
        _exit(big.writeToFile(target, SeriOption()) == err::kWriteError ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readAll(target), before);

    // A target that cannot be replaced: the rename fails and is reported.
    utils::path folderTarget = dir.file("folder.cfg");
    ASSERT_EQ(mkdir(folderTarget.getPathA().c_str(), 0755), 0);
    writeAll(folderTarget.join("inside"), "x");
    EXPECT_NE(big.writeToFile(folderTarget, SeriOption()), 0u);
    EXPECT_EQ(readAll(folderTarget.join("inside")), "x");

    EXPECT_EQ(readAll(target), before);
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"folder.cfg", "keep.cfg"})) << "no temporary file remains";
}

#if defined(__SANITIZE_ADDRESS__)
// A read that runs out of memory must see its allocation fail, as it does without the sanitizer,
// rather than have the sanitizer end the process: malloc returns null when memory runs out, and
// this program's own new and delete (which the libraries it loads use too) pass every allocation
// to malloc and free, which the sanitizer still watches, and throw as the standard library does.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }

void* operator new(size_t n) {
    if (void* p = std::malloc(n != 0 ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t n) { return operator new(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept { return std::malloc(n != 0 ? n : 1); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return std::malloc(n != 0 ? n : 1); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#endif

namespace {

constexpr SdkError kChildFailed = 0xFFFFFFFF;
constexpr int kStatusBase = 40;  // a child's exit status: this plus the index of its code

// The private writable memory this process has mapped now (VmData of /proc/self/status): what
// RLIMIT_DATA bounds. Unlike the whole address space it leaves out files mapped for reading,
// and the sanitizers' shadow, reserved once at start, is already in it.
size_t dataBytes() {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    size_t kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmData: %zu kB", &kb) == 1) break;
    std::fclose(f);
    return kb << 10;
}

// Reads file in a child process, allowed headroom bytes of new memory beyond what it has mapped
// (in every build: an address-space limit would not leave the sanitizers' shadow room), and
// gives the read's result; a crash or an abort fails the test.
SdkError readInChild(const utils::path& file, size_t headroom) {
    pid_t pid = fork();
    if (pid == 0) {
        const rlim_t limit = dataBytes() + headroom;
        struct rlimit lim = {limit, limit};
        setrlimit(RLIMIT_DATA, &lim);
        SeriDocument doc(utils::JsonLoad{});
        const SdkError e = doc.readFromFile(file);
        // The code travels in the exit status, apart from the 1 a sanitizer ends a process with.
        _exit(kStatusBase + (e == 0 ? 0 : e == err::kTooManyItems ? 1 : e == err::kNoMemory ? 2 : e == err::kParserFailed ? 3 : 4));
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return kChildFailed;
    if (!WIFEXITED(status)) {
        ADD_FAILURE() << "the read ended with signal " << WTERMSIG(status);
        return kChildFailed;
    }
    const SdkError codes[] = {err::kOk, err::kTooManyItems, err::kNoMemory, err::kParserFailed};
    const int code = WEXITSTATUS(status) - kStatusBase;
    if (code < 0 || code >= 4) {
        ADD_FAILURE() << "the read ended with status " << WEXITSTATUS(status);
        return kChildFailed;
    }
    return codes[code];
}

// xz -0 of 500 MiB of zero bytes (some 80 KB). Two tests start their files with it, and making
// it takes seconds, so it is made once. The longest tests form two suites of their own, which
// ctest runs beside the rest; the two that need this stream share one, and so one process.
const std::string& xzOfZeros() {
    static const std::string bytes = [] {
        ScratchFolder dir;
        const utils::path file = dir.file("zeros.xz");
        run("head -c 524288000 /dev/zero | xz -0 -T1 -c > '" + file.getPathA() + "'");
        return readAll(file);
    }();
    return bytes;
}

}  // namespace

// Some 200 KB of xz holding 80 MiB of "0," would take a tree of 640 MiB (16 bytes a value):
// refused before its tree is built, long before memory runs out. With less memory than a
// read needs, running out is reported as a code, not an abort. A text of random digits
// keeps the file's ratio of text to size within what real files have, so that it is the tree
// and the memory that are tested here, not the ratio.
TEST(LargeEnvelopeTest, SmallFileOfAHugeTreeIsRefusedWithBoundedMemory) {
    ScratchFolder dir;
    auto zerosFile = [&dir](const char* name, size_t textBytes) {
        std::string zeros;
        for (int i = 0; i < 4096; ++i) zeros += "0,";
        std::string text = "{\"pad\":\"";
        // The zeros overshoot textBytes by up to one block: room for it, so that the text is
        // never copied to a larger buffer.
        text.reserve(textBytes + zeros.size() + 16);
        uint32_t seed = 12345;
        for (size_t i = 0; i < textBytes / utils::algorithm::lzma::kMaxRatio * 4; ++i) {
            seed = seed * 1103515245u + 12345u;
            text += char('0' + (seed >> 16) % 10);
        }
        text += "\",\"a\":[";
        while (text.size() < textBytes) text += zeros;
        text += "0]}";
        const utils::path file = dir.file(name);
        writeAll(file, envelopeOf(SeriOption::kLzma, text));
        return file;
    };
    const utils::path huge = zerosFile("huge.cfg", size_t(80) << 20);
    ASSERT_LT(readAll(huge).size(), 400000u);
    // The text (80 MiB) fits in the limit, a tree of it would not.
    EXPECT_EQ(readInChild(huge, size_t(400) << 20), err::kTooManyItems);
    EXPECT_EQ(readInChild(huge, size_t(40) << 20), err::kNoMemory) << "the text does not fit";
    // A tree within the bound that does not fit: 48 MiB of text reads in some 100 MiB (64 MiB
    // of text are refused by the bound).
    EXPECT_EQ(readInChild(zerosFile("large.cfg", size_t(48) << 20), size_t(64) << 20), err::kNoMemory);
}

// A file of two xz streams, the first decoding to 500 MiB and the second to 7 bytes, the
// size check reads from the second: refused as soon as the first is seen to precede it.
TEST(OversizedXzEnvelopeTest, FileOfSeveralXzStreamsIsRefusedBeforeDecoding) {
    if (run("for t in xz head; do command -v $t; done | wc -l") != "2\n") GTEST_SKIP() << "xz or head missing";
    ScratchFolder dir;
    const utils::path file = dir.file("streams.cfg");
    writeAll(file, header(SeriOption::make(SeriOption::kLzma).word()) + xzOfZeros());
    run("printf abcdefg | xz -c >> '" + file.getPathA() + "'");
    ASSERT_GT(readAll(file).size(), 1000u);
    // Under a limit that decoding the first stream would pass.
    EXPECT_EQ(readInChild(file, size_t(300) << 20), err::kParserFailed);
}

// Small xz files whose text is thousands of times their size, as no real file's is: each is
// refused before its text is decoded (the stream's index gives the size), quickly and within
// little memory, whatever the text would have made.
TEST(OversizedXzEnvelopeTest, SmallFilesOfImplausiblyLargeTextAreRefusedCheaply) {
    if (run("for t in xz head; do command -v $t; done | wc -l") != "2\n") GTEST_SKIP() << "xz or head missing";
    ScratchFolder dir;
    constexpr size_t kText = size_t(64) << 20;
    // A JSON text of unit repeated up to 64 MiB, between open and close.
    auto repeated = [](const std::string& open, const std::string& unit, const std::string& close) {
        std::string block;
        while (block.size() < 4096) block += unit;
        std::string text = open;
        text.reserve(kText + block.size());
        while (text.size() + block.size() + close.size() < kText) text += block;
        text.pop_back();  // the last unit's comma
        text += close;
        return text;
    };
    auto xzFile = [&dir](const char* name, const std::string& text) {
        const utils::path file = dir.file(name);
        writeAll(file, envelopeOf(SeriOption::kLzma, text));
        return file;
    };
    const utils::path zeros = dir.file("zeros.cfg");
    writeAll(zeros, header(SeriOption::make(SeriOption::kLzma).word()) + xzOfZeros());
    const struct {
        const char* name;
        utils::path file;
    } cases[] = {
        {"one key again and again", xzFile("keys.cfg", repeated("{", "\"k\":0,", "}"))},
        {"empty texts", xzFile("texts.cfg", repeated("[", "\"\",", "]"))},
        {"64 MiB of zeros in an array", xzFile("array.cfg", repeated("{\"a\":[", "0,", "]}"))},
        {"500 MiB of zero bytes", zeros},
    };
    for (const auto& c : cases) {
        const size_t bytes = readAll(c.file).size();
        ASSERT_LT(bytes, 100000u) << c.name;
        const testing_fakes::ChildCost cost = testing_fakes::measureInChild([&c] {
            SeriDocument doc(utils::JsonLoad{});
            return doc.readFromFile(c.file);
        });
        ASSERT_TRUE(cost.ran) << c.name;
        EXPECT_EQ(cost.code, err::kTooManyItems) << c.name << " (" << bytes << " bytes)";
        EXPECT_LT(cost.cpuSeconds, 0.5) << c.name;
        EXPECT_LT(cost.grownBytes, size_t(100) << 20) << c.name;
    }
}

// A project of many copies of one shape, each in its own place, is about the most repetitive
// text a real file holds; it reads back whole.
TEST(EnvelopeTest, FileOfManyCopiesOfAShapeIsRead) {
    std::string points;
    uint32_t seed = 7;
    for (int i = 0; i < 200; ++i) {
        seed = seed * 1103515245u + 12345u;
        points += (i ? "," : "") + std::to_string((seed >> 8) % 50000 / 1000.0);
    }
    std::string shapes;
    for (int i = 0; i < 3000; ++i) {
        shapes += std::string(i ? "," : "") + R"({"type":5,"name":"poly","matrix":[1,0,0,1,)" +
                  std::to_string(i % 70 * 1.5) + "," + std::to_string(i / 70 * 1.5) + R"(],"points":[)" + points + "]}";
    }
    SeriDocument doc(utils::JsonLoad{});
    ASSERT_EQ(doc.parser("{\"shapes\":[" + shapes + "]}"), 0u);
    SeriDocument project(std::move(doc), SeriDocument(utils::JsonSave{}, "prj").info());
    ScratchFolder dir;
    const utils::path file = dir.file("copies.prj");
    ASSERT_EQ(project.writeToFile(file, SeriOption::make(SeriOption::kLzma)), 0u);
    const double ratio = double(project.stringfy().size()) / double(readAll(file).size() - SeriDocument::kHeaderSize);
    ASSERT_GT(ratio, 300.0) << "the text is as repetitive as such a project's";
    SeriDocument read(utils::JsonLoad{});
    EXPECT_EQ(read.readFromFile(file), 0u) << "ratio " << ratio;
}
