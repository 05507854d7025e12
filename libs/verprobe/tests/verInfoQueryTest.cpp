// The two files of the update server as tables: the version list (which versions are offered
// and where their files lie) and a version's information file (log, removals, flags).
#include "VerInfoQuery.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Feeds small texts to the two parsers of the version query and compares what they return with
// tables of expected results. Both tables work alike: gtest hands one row to the test body, which
// parses its text and checks the fields, so a new case is a new row. Row names become test names,
// where gtest allows no blanks or punctuation, so "worked example" turns into "worked_example";
// two names differing only in such characters would clash. Package hashes and version comparison
// have tests of their own.
std::string caseName(const char* name)
{
    std::string text = name;
    for (char& c : text)
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return text;
}

// One expected entry: base version, version, information file, installer, patch.
struct Entry {
    const char* base;
    const char* version;
    const char* info;
    const char* installer;
    const char* patch;
};

// With `complete` set, versions no newer than `localVersion` are listed too; otherwise they are
// left out.
struct ListCase {
    const char* name;
    const char* text;
    const char* localVersion;
    bool complete;
    std::vector<Entry> expected;
};

// In the first row the local version 2.1.0 drops 2.1.0 and keeps 2.1.3, whose missing file names
// are built from the version and put behind the path. The path ends with its section: 2.2 has
// none. No patch is expected where a version equals its section by number, as 2.2 under [2.2] or
// 1.0 under [1]. Missing parts count as zero, so 2.1 equals 2.1.0. A path applies to the lines
// after it, and an empty one cancels it.
const ListCase kListCases[] = {
    {"worked example",
     "[2.1]\npath = pkg\\2.1\\\n2.1.0 =\n2.1.3 =\n[2.2]\n2.2 = notes.txt | setup.exe\n", "2.1.0", false,
     {{"2.1", "2.1.3", "pkg\\2.1/2.1.3.txt", "pkg\\2.1/2.1.3.exe", "pkg\\2.1/2.1.3.zip"},
      {"2.2", "2.2", "notes.txt", "setup.exe", ""}}},
    {"equal by missing parts is not newer", "[2.1]\n2.1 =\n2.1.0.1 =\n", "2.1.0", false,
     {{"2.1", "2.1.0.1", "2.1.0.1.txt", "2.1.0.1.exe", "2.1.0.1.zip"}}},
    {"trailing letter never newer", "[2]\n2.1beta =\n", "1.0", false, {}},
    {"prefixed names compare by their numbers", "[V2]\nV2.9 =\nV2.10 =\n", "V2.9", false,
     {{"V2", "V2.10", "V2.10.txt", "V2.10.exe", "V2.10.zip"}}},
    {"one-character key and line starting with = ignored", "[1]\n3 = x\n= y\n3.0 = z\n", "1.0", false,
     {{"1", "3.0", "z", "3.0.exe", "3.0.zip"}}},
    {"path with two slashes keeps one, empty path gives bare names",
     "[1]\npath = a//\n1.1 =\npath =\n1.2 =\n", "1.0", false,
     {{"1", "1.1", "a/1.1.txt", "a/1.1.exe", "a/1.1.zip"}, {"1", "1.2", "1.2.txt", "1.2.exe", "1.2.zip"}}},
    {"single bar gives bare path and default names", "[1]\npath = p\n1.1 = |\n", "1.0", false,
     {{"1", "1.1", "p/", "p/1.1.exe", "p/1.1.zip"}}},
    {"same version twice stays twice, in file order", "[1]\n1.1 = a\n1.1 = b\n", "1.0", false,
     {{"1", "1.1", "a", "1.1.exe", "1.1.zip"}, {"1", "1.1", "b", "1.1.exe", "1.1.zip"}}},
    {"comments, blanks and any line ends", "; list\r\n# more\r\r\n\t[1]  \r\n  1.1 = a | b | c  \r", "1.0", false,
     {{"1", "1.1", "a", "b", "c"}}},
    {"complete list keeps older versions", "[1]\n0.9 =\n1.0 =\n", "1.0", true,
     {{"1", "0.9", "0.9.txt", "0.9.exe", "0.9.zip"}, {"1", "1.0", "1.0.txt", "1.0.exe", ""}}},
    {"line without equals and short section ignored", "[]\n[1]\nnonsense\n1.1=a\n", "1.0", false,
     {{"1", "1.1", "a", "1.1.exe", "1.1.zip"}}},
};

// gtest finds this by argument lookup and prints the row's name in its messages; without it the
// struct would appear as raw bytes.
void PrintTo(const ListCase& c, std::ostream* out)
{
    *out << c.name;
}

class VersionListTest : public testing::TestWithParam<ListCase> {};

TEST_P(VersionListTest, OffersTheNewerVersionsWithTheirFiles)
{
    const ListCase& c = GetParam();
    QString text = QString::fromUtf8(c.text);
    QList<VERITEM*> list;
    VerInfoQuery::ParseAvailableVerList(text, c.complete, c.localVersion, list);
    // This must stop the test on a mismatch, because the loop uses positions of the list to index
    // the expected entries.
    ASSERT_EQ(list.size(), static_cast<int>(c.expected.size()));
    for (int i = 0; i < list.size(); ++i) {
        const Entry& e = c.expected[static_cast<size_t>(i)];
        EXPECT_EQ(list[i]->baseVersion, QString(e.base)) << i;
        EXPECT_EQ(list[i]->version, QString(e.version)) << i;
        EXPECT_EQ(list[i]->infoUrl, QString(e.info)) << i;
        EXPECT_EQ(list[i]->installerUrl, QString(e.installer)) << i;
        EXPECT_EQ(list[i]->patchUrl, QString(e.patch)) << i;
    }
    // The parser fills the list with pointers that belong to the caller.
    qDeleteAll(list);
}

INSTANTIATE_TEST_SUITE_P(Cases, VersionListTest, testing::ValuesIn(kListCases),
                         [](const testing::TestParamInfo<ListCase>& info) { return caseName(info.param.name); });

TEST(VersionList, PackageHashesComeOffTheFileNames)
{
    // The part from "#sha256=" on is cut off the file name, and blanks on either side of it are
    // dropped. The path still goes before the name, so "patch.zip #sha256= 0123ab" gives
    // pkg/patch.zip and 0123ab. Hashes come out in lower case, and their length is not checked at
    // this point.
    QString text = "[2.1]\npath = pkg\n2.1.5 = a.txt | setup.exe#sha256=ABCDEF | patch.zip #sha256= 0123ab\n";
    QList<VERITEM*> list;
    VerInfoQuery::ParseAvailableVerList(text, false, "2.1.0", list);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0]->installerUrl, QString("pkg/setup.exe"));
    EXPECT_EQ(list[0]->installerSha256, QString("abcdef"));
    EXPECT_EQ(list[0]->patchUrl, QString("pkg/patch.zip"));
    EXPECT_EQ(list[0]->patchSha256, QString("0123ab"));
    qDeleteAll(list);
}

TEST(VersionList, InstallsFromThePatchWithinTheVersionLine)
{
    // For the local version 2.1.0 the 2.1 line takes patches, any other line installers.
    EXPECT_TRUE(VerInfoQuery::IsSubVersion("2.1", "2.1.0"));
    EXPECT_FALSE(VerInfoQuery::IsSubVersion("2.2", "2.1.0"));
    // Parts compare as numbers: 10 is above 9, though as text "10" would sort first. The result 1
    // means that the first version is the newer one.
    EXPECT_EQ(VerInfoQuery::CompareVersion("V2.10", "V2.9"), 1);
    EXPECT_EQ(VerInfoQuery::GetVerStart("V2.10"), QString("2.10"));
}

// `language` names the section from which label and log are taken; the other values come from
// [GLOBAL].
struct InfoCase {
    const char* name;
    const char* language;
    const char* text;
    VERINFO expected;
};

// Builds an expected result in one expression so that it fits into a table row. The last two
// arguments are both flags and easily swapped: restart of the installation first, then reboot.
VERINFO info(const char* date, const char* label, const char* log, QStringList removed, QStringList scripts,
             bool restartInstall, bool reboot)
{
    VERINFO v;
    v.date = date;
    v.label = label;
    v.log = QString::fromUtf8(log);
    v.removedFiles = removed;
    v.scripts = scripts;
    v.restartInstall = restartInstall;
    v.reboot = reboot;
    return v;
}

// Each log line ends in \r\r\n. A written-out \n inside a line becomes \r\n and a written-out \r a
// bare \r, while other backslashes stay, as in C:\data\file. Text on the same line as "log:" is
// dropped, and an empty "remove:" adds nothing. Both flags are true unless a line reads as zero:
// "no" has no digits and clears its flag, "2x" reads as 2 and keeps it. A [GLOBAL] header that
// closes the chosen language's section is used up by that, so the lines below it have no effect.
const InfoCase kInfoCases[] = {
    {"full file in English", "en_US",
     "[GLOBAL]\nname: Ternvale\ndate:  2024-05-01\nrestart_install_flag: 0\nreboot_flag:0\nremove: old.dll\n"
     "remove:\nscript: setup --quiet\n[en_US]\nlabel: Spring update\nlog: ignored\nFaster hatching.\n"
     "New dialog\\nfor rotary text.\n[zh_CN]\nlog:\n中文\n",
     info("2024-05-01", "Spring update", "Faster hatching.\r\r\nNew dialog\r\nfor rotary text.\r\r\n", {"old.dll"},
          {"setup --quiet"}, false, false)},
    {"the user's language is chosen", "zh_CN",
     "[GLOBAL]\n[en_US]\nlog:\nEnglish\n[zh_CN]\nlabel: 春季\nlog:\n中文\\r说明\n",
     info("", "春季", "中文\r说明\r\r\n", {}, {}, true, true)},
    {"flags stay set without lines, other backslashes stay", "en_US",
     "[en_US]\nlog:\nC:\\data\\file\n", info("", "", "C:\\data\\file\r\r\n", {}, {}, true, true)},
    {"global header that ends the language part is lost", "en_US",
     "[en_US]\nlog:\nText\n[GLOBAL]\nreboot_flag: 0\nremove: x\n", info("", "", "Text\r\r\n", {}, {}, true, true)},
    {"global part reopened by a later header", "en_US",
     "[GLOBAL]\nreboot_flag: 0\n[other]\nremove: skipped\n[GLOBAL]\nremove: kept\n",
     info("", "", "", {"kept"}, {}, true, false)},
    {"keys only at the start of a line, flags read like numbers", "en_US",
     "[GLOBAL]\n remove: indented\nreboot_flag: no\nrestart_install_flag: 2x\n",
     info("", "", "", {}, {}, true, false)},
    {"no log in this language", "en_US", "[GLOBAL]\n[zh_CN]\nlog:\n中文\n", info("", "", "", {}, {}, true, true)},
    {"empty lines of the log are kept", "en_US", "[en_US]\nlog:\none\r\n\r\ntwo", info("", "", "one\r\r\n\r\r\ntwo\r\r\n", {}, {}, true, true)},
};

void PrintTo(const InfoCase& c, std::ostream* out)
{
    *out << c.name;
}

class InfoFileTest : public testing::TestWithParam<InfoCase> {};

TEST_P(InfoFileTest, ReadsLogRemovalsAndFlags)
{
    const InfoCase& c = GetParam();
    // The rows hold Chinese text as UTF-8 bytes, so the text is decoded here just as info()
    // decodes the expected log.
    QString text = QString::fromUtf8(c.text);
    VERINFO parsed;
    VerInfoQuery::ParseVerInfo(text, c.language, parsed);
    // None of these checks ends the test, so one run shows each field that differs.
    EXPECT_EQ(parsed.date, c.expected.date);
    EXPECT_EQ(parsed.label, c.expected.label);
    EXPECT_EQ(parsed.log, c.expected.log);
    EXPECT_EQ(parsed.removedFiles, c.expected.removedFiles);
    EXPECT_EQ(parsed.scripts, c.expected.scripts);
    EXPECT_EQ(parsed.restartInstall, c.expected.restartInstall);
    EXPECT_EQ(parsed.reboot, c.expected.reboot);
}

// Without the name function gtest would number the cases, and a failure would not say which row it
// belongs to.
INSTANTIATE_TEST_SUITE_P(Cases, InfoFileTest, testing::ValuesIn(kInfoCases),
                         [](const testing::TestParamInfo<InfoCase>& info) { return caseName(info.param.name); });

}  // namespace
