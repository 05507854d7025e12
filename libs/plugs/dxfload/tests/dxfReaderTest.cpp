// The in-memory reader: what dxflib receives of a buffer (line ends, blanks, odd and cut
// endings, long lines), the guards on its allocations, the stop on failure, and numbers in a
// locale with a decimal comma.
#include "dxfTestSupport.h"
#include "dxfload/dxfMemReader.h"

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <gtest/gtest.h>

#include <cmath>
#include <locale>

using namespace dxftest;

namespace {

// What dxflib reported, in a form a test compares.
struct Recorder : DL_CreationAdapter {
    std::vector<std::string> events;
    std::vector<unsigned> polylineCounts;
    std::vector<double> angles;
    SdkError* failAfterFirstLine = nullptr;

    void setVariableString(const std::string& key, const std::string& value, int) override {
        events.push_back(key + "=" + value);
    }
    void setVariableInt(const std::string& key, int value, int) override {
        events.push_back(key + "=" + std::to_string(value));
    }
    void addLine(const DL_LineData& d) override {
        events.push_back("LINE " + attributes.getLayer() + " " + num(d.x1) + "," + num(d.y1) + " " + num(d.x2) + "," +
                         num(d.y2));
        if (failAfterFirstLine) *failAfterFirstLine = err::kTooManyItems;
    }
    void addText(const DL_TextData& d) override { events.push_back("TEXT [" + d.text + "]"); }
    void addMText(const DL_MTextData& d) override { angles.push_back(d.angle); }
    void addPolyline(const DL_PolylineData& d) override { polylineCounts.push_back(d.number); }
    void addVertex(const DL_VertexData& d) override { events.push_back("VERTEX " + num(d.x) + "," + num(d.y)); }
};

struct Read {
    std::vector<std::string> events;
    std::vector<unsigned> polylineCounts;
    std::vector<double> angles;
    bool budgetRefused = false;
    int32_t endPos = 0;
};

Read read(const std::string& text, const DxfReadGuard& guard = {}, SdkError* failAfterFirstLine = nullptr) {
    MYFILE file;
    file.data = reinterpret_cast<const uint8_t*>(text.data());
    file.size = static_cast<int32_t>(text.size());
    Recorder recorder;
    recorder.failAfterFirstLine = failAfterFirstLine;
    DL_Dxf dxf;
    Read r;
    EXPECT_TRUE(dxfReadMemory(dxf, file, &recorder, guard, r.budgetRefused));
    r.events = recorder.events;
    r.polylineCounts = recorder.polylineCounts;
    r.angles = recorder.angles;
    r.endPos = file.pos;
    return r;
}

// A locale whose numbers use a decimal comma and a point between thousands.
struct CommaNumbers : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

}  // namespace

TEST(DxfMemReader, PairsReachDxflibWhateverTheLineEnds) {
    static const char kZeroByte[] = "0\nTEXT\n1\nab\0cd\n0\nEOF\n";
    const std::string lineEntity = "  0\nLINE\n  8\nA\n 10\n1.5\n 20\n2\n 11\n3\n 21\n4\n";
    auto crlf = [](std::string s) {
        std::string out;
        for (char c : s) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return out;
    };
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"line feeds", "  0\nSECTION\n  2\nENTITIES\n" + lineEntity + "  0\nEOF\n", {"LINE A 1.5,2 3,4"}},
        {"carriage return and line feed", crlf("  0\nSECTION\n  2\nENTITIES\n" + lineEntity + "  0\nEOF\n"),
         {"LINE A 1.5,2 3,4"}},
        {"no final line feed", "  0\nSECTION\n  2\nENTITIES\n" + lineEntity + "  0\nEOF", {"LINE A 1.5,2 3,4"}},
        {"code lines padded, value blanks kept", "  0\nTEXT\n 1 \n  Text  \n  7 \nSTANDARD\n\t0\t\nEOF\n",
         {"TEXT [  Text  ]"}},
        // The last line is a code without its value: every complete pair before it counts.
        {"odd line count", "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n9",
         {"$ACADVER=AC1015", "$INSUNITS=4"}},
        {"empty buffer", "", {}},
        {"zero byte ends a value", std::string(kZeroByte, sizeof kZeroByte - 1), {"TEXT [ab]"}},
    };
    for (const Case& c : cases) {
        const Read r = read(c.text);
        EXPECT_EQ(r.events, c.events) << c.name;
        EXPECT_EQ(r.endPos, int32_t(c.text.size())) << c.name << ": the whole buffer is read";
    }
}

TEST(DxfMemReader, EveryLayoutOfCodesAndValuesReadsAlike) {
    // Lines reach dxflib in runs, and codes and line ends are found a word at a time: codes in
    // every column layout and values of every length (across word boundaries, up to the end
    // of the buffer with and without a final line feed) read as they are written.
    auto entity = [](const std::vector<std::string>& codes, const std::string& text) {
        return codes[0] + "\nTEXT\n" + codes[1] + "\nL\n" + codes[2] + "\n" + text + "\n";
    };
    const std::vector<std::vector<std::string>> layouts = {
        {"  0", "  8", "  1"},  {"0", "8", "1"},          {"000", "008", "001"}, {" 0", " 8", " 1"},
        {"0 ", "8\t", "1 "},    {"+0", "+8", "+1"},       {"  0\r", "  8\r", "  1\r"},
        {"00000000", "8", "0000001"},
    };
    for (const auto& codes : layouts) {
        for (size_t n = 0; n <= 20; ++n) {
            const std::string value(n, char('a' + n));
            for (const bool finalFeed : {true, false}) {
                std::string text = entity(codes, value) + entity(codes, value + "!") + codes[0] + "\nEOF";
                if (finalFeed) text += '\n';
                const Read r = read(text);
                const std::vector<std::string> expected = {"TEXT [" + value + "]", "TEXT [" + value + "!]"};
                EXPECT_EQ(r.events, expected) << "codes [" << codes[0] << "], " << n << " characters";
                EXPECT_EQ(r.endPos, int32_t(text.size()));
            }
        }
    }
    // Codes beyond three columns, negative and out of int range go through strtol's reading.
    EXPECT_EQ(read("0\nTEXT\n1\nx\n1000\nx\n-1\nx\n99999999999\nx\n0\nEOF\n").events,
              std::vector<std::string>{"TEXT [x]"});
}

TEST(DxfMemReader, LongLinesAreCutAndTheReadGoesOn) {
    // dxflib's own stream reader stops for good at a line of 1024 bytes or more, never
    // reaching the end of the stream: the buffer hands it the line's first 1022 bytes.
    const std::string text = "0\nTEXT\n1\n" + std::string(5000, 'x') + "\n0\nLINE\n8\nB\n10\n1\n20\n2\n11\n3\n21\n4\n0\nEOF\n";
    const Read r = read(text);
    ASSERT_EQ(r.events.size(), 2u);
    EXPECT_EQ(r.events[0], "TEXT [" + std::string(DxfLineBuf::kMaxLineBytes, 'x') + "]");
    EXPECT_EQ(r.events[1], "LINE B 1,2 3,4");
}

TEST(DxfMemReader, CountsAreBoundedByTheFileAndTheBudget) {
    std::string vertices;
    for (int i = 0; i < 200; ++i) vertices += "10\n" + std::to_string(i) + "\n20\n0\n";
    const std::string hostile = "0\nLWPOLYLINE\n8\n0\n90\n2000000000\n70\n0\n" + vertices + "0\nEOF\n";
    // dxflib would allocate 64 GB for the vertices of this count: it gets what the rest of the
    // file can hold, and every vertex still arrives.
    Read r = read(hostile);
    ASSERT_EQ(r.polylineCounts.size(), 1u);
    EXPECT_LE(r.polylineCounts[0], hostile.size() / DxfLineBuf::kMinItemBytes);
    EXPECT_GE(r.polylineCounts[0], 200u);
    EXPECT_EQ(r.events.size(), 200u);
    EXPECT_EQ(r.events.back(), "VERTEX 199,0");
    EXPECT_FALSE(r.budgetRefused);

    const std::string exact = "0\nLWPOLYLINE\n8\n0\n90\n200\n70\n0\n" + vertices + "0\nEOF\n";
    r = read(exact);
    EXPECT_EQ(r.polylineCounts, std::vector<unsigned>{200}) << "a count the file holds stays";

    // Past the budget the read ends before dxflib allocates.
    importer::PointBudget small(100);
    r = read(hostile, DxfReadGuard{&small, nullptr});
    EXPECT_TRUE(r.budgetRefused);
    EXPECT_TRUE(r.polylineCounts.empty());
    importer::PointBudget enough(1000);
    EXPECT_FALSE(read(exact, DxfReadGuard{&enough, nullptr}).budgetRefused);

    // A count is held against what is left once dxflib has reported everything before it.
    struct Taker : DL_CreationAdapter {
        importer::PointBudget* budget = nullptr;
        void addLine(const DL_LineData&) override { budget->take(8); }
    };
    for (const size_t total : {size_t(1000), size_t(205)}) {
        importer::PointBudget budget(total);
        const std::string text = pairs({{0, "SECTION"}, {2, "ENTITIES"}}) + line("0", 0, 0, 1, 1) + exact;
        MYFILE file;
        file.data = reinterpret_cast<const uint8_t*>(text.data());
        file.size = static_cast<int32_t>(text.size());
        Taker taker;
        taker.budget = &budget;
        DL_Dxf dxf;
        bool refused = false;
        dxfReadMemory(dxf, file, &taker, DxfReadGuard{&budget, nullptr}, refused);
        EXPECT_EQ(refused, total - 8 < 200) << total;
    }

    // The same codes in other objects are no counts.
    const std::string text = "0\nTEXT\n1\nA\n72\n2000000000\n0\nEOF\n";
    EXPECT_FALSE(read(text, DxfReadGuard{&small, nullptr}).budgetRefused);
}

TEST(DxfMemReader, AFailureEndsTheReadAtTheNextLine) {
    const std::string text = drawing(line("0", 0, 0, 1, 1) + line("0", 2, 2, 3, 3) + line("0", 4, 4, 5, 5));
    SdkError failure = 0;
    const Read r = read(text, DxfReadGuard{nullptr, &failure}, &failure);
    EXPECT_EQ(r.events, std::vector<std::string>{"LINE 0 0,0 1,1"});
    EXPECT_LT(r.endPos, int32_t(text.size()));
}

TEST(DxfMemReader, MTextAnglesAreDegreesWhateverTheReaderHeld) {
    // dxflib decides between degrees and radians by a version it never initialises unless the
    // file names one; the reader names the current one first.
    const Read r = read(drawing(pairs({{0, "MTEXT"}, {8, "0"}, {50, "90"}, {1, "x"}})));
    ASSERT_EQ(r.angles.size(), 1u);
    EXPECT_NEAR(r.angles[0], M_PI / 2, 1e-12);
}

TEST(DxfMemReader, NumbersReadTheSameInADecimalCommaLocale) {
    const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
    const bool rewrite = dxfLocaleNeedsRewrite();
    const Read r = read(drawing(line("0", 1.5, -0.25, 1234.5, 2e-3)));
    const Read comma = read(drawing(pairs({{0, "LINE"}, {8, "0"}, {10, "1,5"}, {20, " -.25"}, {11, "1.5e3"}, {21, "7"}})));
    std::locale::global(saved);
    EXPECT_TRUE(rewrite);
    EXPECT_FALSE(dxfLocaleNeedsRewrite());
    EXPECT_EQ(r.events, std::vector<std::string>{"LINE 0 1.5,-0.25 1234.5,0.002"});
    EXPECT_EQ(comma.events, std::vector<std::string>{"LINE 0 1.5,-0.25 1500,7"}) << "dxflib reads \",\" as \".\"";
}

TEST(DxfMemReader, LocaleProofRealsKeepTheValue) {
    struct Case {
        const char* text;
        const char* proof;
    };
    const Case cases[] = {
        {"1.5", "15e-1"},   {" -0,25E+3", "-025e1"}, {".5", "5e-1"},   {"7", "7e0"},      {"+12.", "+12e0"},
        {"1e", "1e0"},      {"1.5.3", "15e-1"},      {"2.5e-400", "25e-401"}, {"abc", "abc"}, {"", ""},
    };
    for (const Case& c : cases) {
        const std::string text = c.text;
        EXPECT_EQ(dxfLocaleProofReal(text.data(), text.data() + text.size()), c.proof) << c.text;
    }
}

TEST(DxfMemReader, ABulgeBeforeTheFirstVertexReachesDxflibAsAnIgnoredCode) {
    // dxflib stores a bulge (42) at its vertex index, which is -1 between a vertex count (90)
    // and the first vertex: the bulge would land in front of its array.
    const std::string text = "0\nLWPOLYLINE\n8\n0\n90\n2\n42\n1e300\n10\n1\n20\n2\n42\n0.5\n10\n3\n20\n4\n0\nTEXT\n"
                             "90\n1\n42\n2\n0\nEOF\n";
    MYFILE file;
    file.data = reinterpret_cast<const uint8_t*>(text.data());
    file.size = static_cast<int32_t>(text.size());
    DxfLineBuf buffer(file, {}, false);
    std::istream stream(&buffer);
    std::vector<std::string> lines;
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2 + 26u) << "the reader's own first pair, then the file's lines";
    EXPECT_EQ(lines[2 + 6], "1100") << "the bulge before the first vertex";
    EXPECT_EQ(lines[2 + 7], "1e300");
    EXPECT_EQ(lines[2 + 12], "42") << "a bulge after a vertex";
    EXPECT_EQ(lines[2 + 22], "42") << "the same codes in other objects";

    const Read r = read(text);
    EXPECT_EQ(r.polylineCounts, std::vector<unsigned>{2});
    EXPECT_EQ(r.events, (std::vector<std::string>{"VERTEX 1,2", "VERTEX 3,4", "TEXT []"}));
}
