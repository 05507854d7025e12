// The INI reader's rules, which the text correction files depend on, and the writer.
#include "vrexcal/cfgFile.h"

#include "testFiles.h"

#include <gtest/gtest.h>

#include <clocale>
#include <sstream>

using namespace vrexcal;
using namespace vrexcal::testing;

namespace {

// Gives each test its own temporary directory. The texts go through a real file, so line ends and
// a missing final newline are tested as well.
class CfgFileTest : public ::testing::Test {
protected:
    CCfgFile load(const std::string& text) {
        writeText(path, text);
        CCfgFile cfg;
        // This must be EXPECT: the ASSERT macros return without a value and do not compile in a
        // function that returns one.
        EXPECT_TRUE(cfg.loadItems(path));
        return cfg;
    }
    // Must stay declared before path, whose initializer calls dir.file(); members are initialized
    // in the order of declaration.
    TempDir dir;
    std::string path = dir.file("test.ini");
};

}  // namespace

TEST_F(CfgFileTest, ReaderRules) {
    // Opening [A] again drops what it held, so after the last header only k=3 is left and both
    // "late" and "k " give the default. The unclosed header [C puts x under the empty section
    // name, where before=1 can't be found.
    const CCfgFile cfg = load(
        "before=1\n"
        "[A]\n"
        "k=1\n"
        "k=2\n"
        "k = 5\n"
        ";c=3\n"
        " ;d=4\n"
        "\n"
        "bare\n"
        "num=12abc\n"
        "neg= -7\n"
        "word=abc\n"
        "empty=\n"
        "f=0.5\n"
        "e=a=b\n"
        "[B]\r\n"
        "crlf=42\r\n"
        "[A]\n"
        "late=9\n"
        "[C\n"
        "x=1\n"
        "[A]\n"
        "k=3\n");
    struct IntCase { const char* section; const char* key; int32_t expected; };
    for (const IntCase& c : {IntCase{"A", "k", 3}, {"B", "crlf", 42}, {"B", "k", -1}, {"A", "late", -1},
                             {"A", "k ", -1}, {"", "before", -1}, {"", "x", 1}}) {
        EXPECT_EQ(cfg.GetInt(c.section, c.key, -1), c.expected) << c.section << "/" << c.key;
    }
    EXPECT_EQ(cfg.GetString("B", "crlf", ""), "42\r") << "the carriage return stays in the value";
}

TEST_F(CfgFileTest, FirstKeyWinsAndBlanksStay) {
    // Inside one section the first of two equal keys counts, so k stays 1. Blanks are not trimmed:
    // "k = 5" defines another key, "k " with the blank, whose value " 5" still reads as a number.
    const CCfgFile cfg = load("[A]\nk=1\nk=2\nk = 5\n ;d=4\nbare\nnum=12abc\nneg= -7\nword=abc\nempty=\n"
                              "f=0.5\nbig=99999999999\ne=a=b\n");
    struct Case { const char* key; int32_t i; float f; };
    // A number is read as far as it goes: 12abc gives 12, and 0.5 read as an integer gives 0.
    // Without a leading number the default is returned. 99999999999 does not fit into int32_t, so
    // GetInt gives the default where GetFloat gives 1e11.
    for (const Case& c : {Case{"k", 1, 1.0f}, {"k ", 5, 5.0f}, {"num", 12, 12.0f}, {"neg", -7, -7.0f},
                          {"word", -1, -1.0f}, {"empty", -1, -1.0f}, {"f", 0, 0.5f}, {"big", -1, 1e11f},
                          {"bare", -1, -1.0f}, {"missing", -1, -1.0f}}) {
        EXPECT_EQ(cfg.GetInt("A", c.key, -1), c.i) << c.key;
        EXPECT_EQ(cfg.GetFloat("A", c.key, -1.0f), c.f) << c.key;
    }
    // A line without an equals sign is stored under its own text, with that text as the value too.
    EXPECT_EQ(cfg.GetString("A", "bare", ""), "bare");
    EXPECT_EQ(cfg.GetString("A", " ;d", ""), "4") << "comments count only in the first column";
    // The line is split at the first equals sign; later ones belong to the value.
    EXPECT_EQ(cfg.GetString("A", "e", ""), "a=b");
    EXPECT_EQ(cfg.GetDouble("A", "f", 0.0), 0.5);
    EXPECT_EQ(cfg.GetDouble("A", "missing", 0.25), 0.25);
    // Widened from single precision, like the correction files' float keys.
    const CCfgFile tenth = load("[A]\nv=0.1\n");
    EXPECT_EQ(tenth.GetDouble("A", "v", 0.0), static_cast<double>(0.1f));
}

TEST_F(CfgFileTest, MissingFileReadsAsEmpty) {
    CCfgFile cfg;
    // A true result does not prove that the file exists.
    EXPECT_TRUE(cfg.loadItems(dir.file("none.ini")));
    EXPECT_EQ(cfg.GetString("A", "k", "def"), "def");
}

TEST_F(CfgFileTest, NumbersIgnoreTheProcessLocale) {
    // Where a locale with a decimal comma exists, it must not change how values read or write.
    const char* comma = nullptr;
    // Takes the first name the system accepts. If none is installed, the checks still run, but in
    // the current locale.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
        if (std::setlocale(LC_NUMERIC, name)) {
            comma = name;
            break;
        }
    }
    const CCfgFile cfg = load("[A]\nf=2.5\n");
    EXPECT_EQ(cfg.GetFloat("A", "f", 0.0f), 2.5f);
    CCfgFile out;
    out.setFilename(dir.file("out.ini"));
    EXPECT_TRUE(out.SetDouble("A", "d", 1.25));
    // The locale belongs to the whole process, so it is put back before the comparison. The checks
    // above are EXPECTs for the same reason: an early return would leave the comma locale to later
    // tests.
    std::setlocale(LC_NUMERIC, "C");
    const std::vector<uint8_t> written = readBytes(dir.file("out.ini"));
    EXPECT_EQ(std::string(written.begin(), written.end()), "[A]\nd=1.250000\n")
        << (comma ? comma : "no comma locale installed");
}

TEST_F(CfgFileTest, SettersWriteSortedContentAndReadBack) {
    CCfgFile cfg;
    cfg.setFilename(path);
    EXPECT_TRUE(cfg.SetString("b", "z", "text"));
    EXPECT_TRUE(cfg.SetInt("b", "a", -12));
    EXPECT_TRUE(cfg.SetFloat("a", "f", 0.5f));
    EXPECT_TRUE(cfg.SetInt("b", "a", 7));  // replaces
    // Each setter saves the file at once, so there is no separate save call. Sections and keys
    // come out sorted, not in the order they were set.
    const std::vector<uint8_t> b = readBytes(path);
    EXPECT_EQ(std::string(b.begin(), b.end()), "[a]\nf=0.500000\n[b]\na=7\nz=text\n");

    CCfgFile back;
    back.loadItems(path);
    EXPECT_EQ(back.GetInt("b", "a", 0), 7);
    std::ostringstream listed;
    back.listData(listed);
    EXPECT_EQ(listed.str(), "mymap contains:\na=>\n\t=>f := 0.500000\nb=>\n\t=>a := 7\n\t=>z := text\n");

    CCfgFile unwritable;
    // The directory in this path does not exist and the writer does not create it.
    unwritable.setFilename(dir.file("missing/x.ini"));
    EXPECT_FALSE(unwritable.SetInt("a", "k", 1));
    EXPECT_EQ(unwritable.GetInt("a", "k", 0), 1) << "the value is kept in memory";
}
