// File source and its readers over files made by the tests: line ranges with steps and
// loops, the end line, CSV columns, legacy and UTF-16 encodings, spreadsheets, and paths that
// name no regular file.
#include "datafeed/datafeedMgr.h"
#include "datafeed/fileData.h"
#include "datafeed/fileReader.h"
#include "param/markCtrlData.h"
#include "testing/tempDir.h"
#include "utils/path.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Checks the file source by writing small files into a temporary directory and running marking
// jobs over them. The helper `job` follows the order a job uses: markStart, then isDataReady,
// getData and markOnceEnd for each mark, and markFinished at the end. Line position and repeat
// count live in the source, so a second job or a reloaded source goes on where the last one
// stopped. Some tests use the reader classes directly, because the source reports a failed open as
// kNotOpened whatever code the reader gave.
class FileDataTest : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::string& bytes) {
        std::string p = m_dir + "/" + name;
        // Binary mode keeps carriage returns and zero bytes as given. The stream is a temporary
        // that closes at the end of this statement, so the content is in the file before the path
        // is returned. Writing the same name again replaces the file.
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }

    static FileDataParam param(const std::string& path, uint8_t type = FileDataParam::kText) {
        FileDataParam p;
        p.filePath = path;
        p.fileType = type;
        return p;
    }

    // Runs one job of n marks; gives the value of every mark and the code left by the last step.
    std::vector<std::wstring> job(FileDataEntity& s, int n, SdkError* lastStep = nullptr, DataStatus* end = nullptr) {
        std::vector<std::wstring> values;
        SdkError e = 0;
        // An EXPECT, since the ASSERT macros can be used in functions returning void and this one
        // returns the values.
        EXPECT_TRUE(s.markStart(ctx, e)) << std::hex << e;
        for (int i = 0; i < n; ++i) {
            DataStatus st = s.isDataReady(ctx, e);
            // Stops at the first mark without a value, so callers may ask for more marks than
            // there are lines; many pass 9.
            if (st != DataStatus::Ready) {
                if (end) *end = st;
                break;
            }
            values.push_back(s.getData());
            // Cleared for each step, so lastStep receives the code of the last step that ran and
            // nothing older.
            e = 0;
            s.markOnceEnd(ctx, e);
            if (lastStep) *lastStep = e;
        }
        // Reached after an early stop too, so the job is closed before the source is used again.
        s.markFinished(ctx);
        return values;
    }

    // Must stay above m_dir, which is initialised from it.
    testing_fakes::TempDir m_temp{"datafeedFile"};
    std::string m_dir = m_temp.path();
    MarkCtrlData data;
    markContext ctx{data};
};

// The iterator pair selects the range constructor, which turns each literal into a wstring.
std::vector<std::wstring> W(std::initializer_list<const wchar_t*> l) { return {l.begin(), l.end()}; }

TEST_F(FileDataTest, LineRangesStepsAndLoops) {
    // Mixes both line endings and leaves the last line without one; the expected values hold
    // neither character.
    const std::string path = write("five.txt", "l1\nl2\r\nl3\nl4\nl5");
    struct Case {
        const char* name;
        uint64_t start, end, step, current;
        bool loop;
        int marks;
        std::vector<std::wstring> want;
    } cases[] = {
        {"defaults", 1, UINT64_MAX, 1, 1, false, 9, W({L"l1", L"l2", L"l3", L"l4", L"l5"})},
        {"loop in range", 2, 4, 1, 2, true, 5, W({L"l2", L"l3", L"l4", L"l2", L"l3"})},
        {"end line honoured", 2, 4, 1, 2, false, 9, W({L"l2", L"l3", L"l4"})},
        {"step two", 1, UINT64_MAX, 2, 1, false, 9, W({L"l1", L"l3", L"l5"})},
        {"step two, end line", 1, 4, 2, 1, false, 9, W({L"l1", L"l3"})},
        {"step two loops", 1, 4, 2, 1, true, 4, W({L"l1", L"l3", L"l1", L"l3"})},
        {"continues at current", 1, UINT64_MAX, 1, 4, false, 9, W({L"l4", L"l5"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileDataEntity s;
        FileDataParam p = param(path);
        p.startLine = c.start;
        p.endLine = c.end;
        p.lineIncreasement = c.step;
        p.currentLine = c.current;
        p.loopMarking = c.loop;
        s.changeParam(p);
        SdkError last = 0;
        DataStatus end = DataStatus::Ready;
        EXPECT_EQ(job(s, c.marks, &last, &end), c.want);
        if (!c.loop) {
            EXPECT_EQ(end, DataStatus::Exhausted);
            // The step after the last value already reports that nothing follows, although its own
            // mark succeeded; the next isDataReady then answers Exhausted.
            EXPECT_EQ(last, datafeed::kNoFurtherValue);
            EXPECT_EQ(s.getData(), c.want.back()) << "the value stays at the last line";
        }
    }
}

TEST_F(FileDataTest, RepeatCountSurvivesJobsAndStorage) {
    const std::string path = write("r.txt", "a\nb\nc\n");
    FileDataEntity s;
    FileDataParam p = param(path);
    p.repeatCount = 2;
    s.changeParam(p);
    // Each line is used twice, so three marks end after the first use of "b".
    EXPECT_EQ(job(s, 3), W({L"a", L"a", L"b"}));
    SeriObject obj(utils::JsonSave{});
    ASSERT_EQ(s.save(obj), 0u);
    FileDataEntity back;
    ASSERT_EQ(back.load(obj), 0u);
    // Load alone already gives the value of the current line.
    EXPECT_EQ(back.getData(), L"b");
    // The stored count allows "b" one more use, then "c" gets its two. Starting the count afresh
    // would give "b" twice.
    EXPECT_EQ(job(back, 9), W({L"b", L"c", L"c"}));
}

TEST_F(FileDataTest, InitializeOrdersTheRange) {
    const std::string path = write("n.txt", "1\n2\n3\n4\n5\n6\n7\n8\n9\n");
    FileDataEntity s;
    FileDataParam p = param(path);
    p.startLine = 5;
    p.endLine = 2;
    p.currentLine = 9;
    s.changeParam(p);
    ASSERT_EQ(s.initialize(), 0u);
    const auto& got = static_cast<const FileDataParam&>(s.getParam());
    EXPECT_EQ(got.startLine, 2u);
    EXPECT_EQ(got.endLine, 5u);
    EXPECT_EQ(got.currentLine, 5u);
    EXPECT_EQ(s.getData(), L"5");

    p = param(path);
    // A step of 0 would never leave the current line, so initialize refuses it.
    p.lineIncreasement = 0;
    s.changeParam(p);
    EXPECT_EQ(s.initialize(), err::kIllegalParam);
    EXPECT_EQ(FileDataEntity().validate(), err::kIllegalParam);

    // An empty range: a file without lines, or an end line of 0.
    FileDataParam q = param(write("e.txt", ""));
    s.changeParam(q);
    EXPECT_EQ(s.initialize(), err::kNotOpened);
    q = param(write("x.txt", "x\n"));
    q.endLine = 0;
    // The reader works on the settings it is pointed to, so q must outlive it. Used directly, it
    // shows its own code for the empty range, where the source would report kNotOpened.
    TxtFileReader direct(&q);
    EXPECT_EQ(direct.open(), err::kOutOfRange);
}

TEST_F(FileDataTest, CsvColumns) {
    // The first line has an empty third field, which is a valid empty value, while column 5 does
    // not exist and is an error. The second line is for the quote check at the end.
    const std::string path = write("t.csv", "a,b,,d\n\"x,y\",z\n");
    struct Case {
        uint64_t column;
        SdkError code;
        const wchar_t* want;
    } cases[] = {
        {1, 0, L"a"}, {0, 0, L"a"}, {2, 0, L"b"}, {3, 0, L""}, {4, 0, L"d"}, {5, err::kOutOfRange, L""},
    };
    for (const Case& c : cases) {
        FileDataParam p = param(path, FileDataParam::kCsv);
        p.columnNo = c.column;
        SdkError e = 0;
        FileReader* r = FileReader::createReader(&p, e);
        if (c.code) {
            EXPECT_EQ(r, nullptr) << c.column;
            EXPECT_EQ(e, err::kNotOpened) << "the reader's own code is not passed on";
            // The reader class itself reports the missing column.
            CsvFileReader direct(&p);
            EXPECT_EQ(direct.open(), c.code);
            continue;
        }
        ASSERT_NE(r, nullptr) << c.column;
        EXPECT_EQ(r->readLine(), c.want) << c.column;
        // A reader from createReader is handed back through this call.
        FileReader::destoryReader(r);
    }
    // Quotes are no escape: a comma inside them splits the field.
    FileDataParam p = param(path, FileDataParam::kCsv);
    p.currentLine = 2;
    p.columnNo = 2;
    SdkError e = 0;
    FileReader* r = FileReader::createReader(&p, e);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->readLine(), L"y\"");
    FileReader::destoryReader(r);
}

TEST_F(FileDataTest, LegacyAndUtf16Encodings) {
    // "中文" in GBK, "日本" in Shift-JIS, "한국" in EUC-KR; then UTF-16 with a byte-order mark
    // and with line feeds that are 16-bit units.
    struct Case {
        const char* name;
        uint8_t codec;
        uint8_t type;
        uint64_t column;
        // The UTF-16 literals contain zero bytes, so their length is passed explicitly; otherwise
        // the string would end at the first zero. The first of them is written in two pieces
        // because the A would otherwise be read as part of the hex escape. Its leading FF FE is
        // the byte-order mark and does not show up in the value.
        std::string bytes;
        std::vector<std::wstring> want;
    } cases[] = {
        {"GBK", 0, FileDataParam::kText, 1, "\xD6\xD0\xCE\xC4\nab\n", W({L"中文", L"ab"})},
        {"GBK csv", 0, FileDataParam::kCsv, 2, "1,\xD6\xD0\xCE\xC4\n2,x\n", W({L"中文", L"x"})},
        {"Shift-JIS", 3, FileDataParam::kText, 1, "\x93\xFA\x96\x7B\n", W({L"日本"})},
        {"EUC-KR", 4, FileDataParam::kText, 1, "\xC7\xD1\xB1\xB9\n", W({L"한국"})},
        {"UTF-16LE", 5, FileDataParam::kText, 1, std::string("\xFF\xFE" "A\0\n\0\x2D\x4E\r\0\n\0", 12),
         W({L"A", L"中"})},
        {"UTF-16BE csv", 6, FileDataParam::kCsv, 2, std::string("\0a\0,\0b\0\n\0c\0,\x4E\x2D", 14),
         W({L"b", L"中"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileDataEntity s;
        // Each case overwrites the same file; the source is new each time, so no line position is
        // carried over.
        FileDataParam p = param(write("enc", c.bytes), c.type);
        p.codecType = c.codec;
        p.columnNo = c.column;
        s.changeParam(p);
        EXPECT_EQ(job(s, 9), c.want);
    }
    // Bytes that are not valid in the encoding fail the open, not show garbage.
    FileDataEntity bad;
    FileDataParam p = param(write("bad", "\xFF\xFF\n"));
    p.codecType = 0;
    bad.changeParam(p);
    // The source reports the failed conversion already at initialize, before a job starts.
    EXPECT_EQ(bad.initialize(), err::kNotOpened);
}

TEST_F(FileDataTest, OnlyRegularFilesAreOpened) {
    const std::string fifo = m_dir + "/fifo";
    // Opening a pipe for reading normally waits for a writer, and none exists here, so the kind of
    // file has to be checked without such a wait.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The device would supply bytes without end, the directory is no file to read, and the last
    // path does not exist.
    for (const std::string& path : {fifo, std::string("/dev/zero"), m_dir, m_dir + "/missing"}) {
        for (uint8_t type : {FileDataParam::kText, FileDataParam::kSpreadsheet}) {
            FileDataEntity s;
            // The spreadsheet round appends a suffix, which turns the paths into names that do not
            // exist. For the pipe a second one is created under the suffixed name, so that a real
            // pipe is tried with this type as well.
            FileDataParam p = param(type == FileDataParam::kSpreadsheet ? path + ".xlsx" : path, type);
            if (type == FileDataParam::kSpreadsheet && path == fifo) {
                ASSERT_EQ(mkfifo(p.filePath.c_str(), 0600), 0);
            }
            s.changeParam(p);
            const auto t0 = std::chrono::steady_clock::now();
            SdkError e = 0;
            EXPECT_FALSE(s.markStart(ctx, e)) << path;
            EXPECT_EQ(e, err::kNotOpened) << path;
            EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2)) << "must not block";
        }
    }
    // File type 9 has no reader. The file x is not created in this test either, yet the code is
    // kIllegalParam and not kNotOpened, so the type is what gets refused.
    FileDataParam p = param(m_dir + "/x", 9);
    SdkError e = 0;
    EXPECT_EQ(FileReader::createReader(&p, e), nullptr);
    EXPECT_EQ(e, err::kIllegalParam);
}

// Spreadsheets are made with Debian's python3 writers; without them the case is skipped. The
// system's interpreter is the one they belong to: a python3 found first on the path (a
// per-user installation) may lack them, and then the case would quietly test less.
bool runPython(const std::string& script) {
#ifdef DATAFEED_TEST_PYTHON
    // The script goes to the interpreter's standard input. The quoted end marker stops the shell
    // from expanding anything in it, so backslashes reach Python unchanged.
    const std::string cmd = std::string(DATAFEED_TEST_PYTHON) + " - >/dev/null 2>&1 <<'PYEOF'\n" + script + "\nPYEOF";
    // A failed import or write ends the interpreter with a non-zero status, which counts here as
    // writer not available.
    return std::system(cmd.c_str()) == 0;
#else
    (void)script;
    // Without a configured interpreter no spreadsheet is made, and the test below is skipped.
    return false;
#endif
}

TEST_F(FileDataTest, SpreadsheetColumns) {
    const std::string xls = m_dir + "/t.xls";
    const std::string xlsx = m_dir + "/t.xlsx";
    // In this package the relationships list the second sheet before the first, so sheet 2 must be
    // found through the ids in the workbook and not through the order of that list.
    const std::string inl = m_dir + "/inline.xlsx";
    // The first sheet holds other text or nothing, so reading the wrong sheet is noticed. The
    // values in the second sheet are text, a number and text with a letter outside ASCII.
    const bool haveXls = runPython("import xlwt\nb=xlwt.Workbook()\nb.add_sheet('first').write(0,0,'skip')\n"
                                   "s=b.add_sheet('second')\nfor r,v in enumerate(['r1',2,'r\\u00e43']):\n"
                                   "    s.write(r,1,v)\nb.save('" + xls + "')");
    // The same cells as above: openpyxl counts rows and columns from 1 where xlwt counts from 0,
    // so column 2 here and column 1 there are both column B.
    const bool haveXlsx = runPython("import openpyxl\nb=openpyxl.Workbook()\nb.active.title='first'\n"
                                    "s=b.create_sheet('second')\nfor r,v in enumerate(['r1',2,'r\\u00e43']):\n"
                                    "    s.cell(row=r+1,column=2,value=v)\nb.save('" + xlsx + "')");
    // Inline strings, written as a minimal package by hand.
    const bool haveInline = runPython(
        "import zipfile\nz=zipfile.ZipFile('" + inl + "','w')\n"
        "z.writestr('[Content_Types].xml','<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>')\n"
        "z.writestr('xl/workbook.xml','<workbook xmlns:r=\"r\"><sheets><sheet name=\"a\" sheetId=\"1\" r:id=\"rId1\"/>"
        "<sheet name=\"b\" sheetId=\"2\" r:id=\"rId2\"/></sheets></workbook>')\n"
        "z.writestr('xl/_rels/workbook.xml.rels','<Relationships><Relationship Id=\"rId2\" Target=\"worksheets/s2.xml\"/>"
        "<Relationship Id=\"rId1\" Target=\"worksheets/s1.xml\"/></Relationships>')\n"
        "z.writestr('xl/worksheets/s1.xml','<worksheet><sheetData/></worksheet>')\n"
        "z.writestr('xl/worksheets/s2.xml','<worksheet><sheetData><row r=\"1\"><c r=\"B1\" t=\"inlineStr\"><is><t>r1</t></is></c></row>"
        "<row r=\"2\"><c r=\"B2\"><v>2</v></c></row><row r=\"3\"><c r=\"B3\" t=\"inlineStr\"><is><t>r\\u00e43</t></is></c></row>"
        "</sheetData></worksheet>')\nz.close()");
    // Skips when none of the three files could be made; otherwise the loop runs over those that
    // exist.
    if (!haveXls && !haveXlsx && !haveInline) GTEST_SKIP() << "python3 spreadsheet writers are not installed";

    for (auto [path, ok] : {std::make_pair(xls, haveXls), std::make_pair(xlsx, haveXlsx), std::make_pair(inl, haveInline)}) {
        if (!ok) continue;
        SCOPED_TRACE(path);
        FileDataParam p = param(path, FileDataParam::kSpreadsheet);
        // Sheets and columns count from 1 in the settings, so this is column B of the second
        // sheet.
        p.sheetNo = 2;
        p.columnNo = 2;
        FileDataEntity s;
        s.changeParam(p);
        DataStatus end = DataStatus::Ready;
        SdkError last = 0;
        // The number cell arrives as the plain text "2".
        EXPECT_EQ(job(s, 9, &last, &end), W({L"r1", L"2", L"rä3"}));
        EXPECT_EQ(end, DataStatus::Exhausted);

        p.loopMarking = true;
        p.startLine = 2;
        // The new range starts at row 2, so the position is set to match. The end keeps its
        // default, and the loop goes from the last filled row, 3, back to 2.
        p.currentLine = 2;
        s.changeParam(p);
        EXPECT_EQ(job(s, 4), W({L"2", L"rä3", L"2", L"rä3"}));

        p.columnNo = 3;  // nothing in that column
        s.changeParam(p);
        // A column without cells fails the open instead of giving empty values.
        EXPECT_EQ(s.initialize(), err::kNotOpened);
    }
}

}  // namespace
