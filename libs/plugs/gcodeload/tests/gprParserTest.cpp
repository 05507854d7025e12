// The G-code program parser: lines, tokens and chunks as the lexer and parser make them,
// printing, comparison, and the lines it refuses.
#include "gcodeload/parser.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace gpr;

namespace {

// Parses a text that should make exactly one block and returns that block. Any other count is
// recorded as a failure, and when there is no block at all an empty one is returned, so the
// caller's own checks still run instead of indexing into nothing.
block one(const std::string& line) {
    const gcode_program p = parse_gcode(line);
    EXPECT_EQ(p.num_blocks(), 1u) << line;
    return p.num_blocks() ? p.get_block(0) : block();
}

}  // namespace

TEST(GprParser, LinesIntoChunks) {
    struct Case {
        const char* name;
        const char* line;
        int lineNumber;  // -1: none
        bool deleted;
        std::vector<chunk> chunks;
    };
    const Case cases[] = {
        {"numbered line", "N10 G1 X-1.5 Y2", 10, false,
         {make_word_int('G', 1), make_word_double('X', -1.5), make_word_double('Y', 2)}},
        {"block delete", "/N5 G0", 5, true, {make_word_int('G', 0)}},
        {"letters split numbers", "G1X10", -1, false, {make_word_int('G', 1), make_word_double('X', 10)}},
        {"nested comment", "(a (b) c) G0", -1, false, {make_comment('(', ')', "a (b) c"), make_word_int('G', 0)}},
        {"unclosed comment loses its last character", "(open comment", -1, false,
         {make_comment('(', ')', "open commen")}},
        {"bracket comment", "[note] M3", -1, false, {make_comment('[', ']', "note"), make_word_int('M', 3)}},
        {"percent", "%", -1, false, {make_percent_chunk()}},
        {"line comment joins its tokens", "; note x1", -1, false, {make_comment(';', ';', "notex1")}},
        {"isolated word", "M", -1, false, {make_isolated_word('M')}},
        {"integer letters drop the fraction", "G59.1", -1, false, {make_word_int('G', 59)}},
        {"lower-case letters", "g1 x10", -1, false, {make_word_int('g', 1), make_word_double('x', 10)}},
        {"carriage return is blank", "G0\r", -1, false, {make_word_int('G', 0)}},
        {"N at the end gives no number", "N", -1, false, {}},
        {"leading part of a number", "X1-2 Y1.2.3", -1, false, {make_word_double('X', 1), make_word_double('Y', 1.2)}},
    };
    // The number, the delete mark and the chunks are compared separately, because the first two
    // are kept on the block and not in its chunk list: "N10 G1 X-1.5 Y2" has line number 10 and
    // three chunks, "/N5 G0" a single one.
    for (const Case& c : cases) {
        const block b = one(c.line);
        EXPECT_EQ(b.has_line_number(), c.lineNumber != -1) << c.name;
        if (b.has_line_number()) EXPECT_EQ(b.line_number(), c.lineNumber) << c.name;
        EXPECT_EQ(b.is_deleted(), c.deleted) << c.name;
        // The sizes must agree before the loop below, which indexes both lists by the same i.
        ASSERT_EQ(b.size(), c.chunks.size()) << c.name;
        for (size_t i = 0; i < b.size(); ++i) EXPECT_EQ(b.get_chunk(i), c.chunks[i]) << c.name << " chunk " << i;
    }
}

// The forms a word's number takes: a sign (plus or minus), a point with digits on one side
// only; an exponent is no part of a number but a word of its own (E). Programs write all of
// them; the parser and the plain-line reader read them alike.
TEST(GprParser, NumberForms) {
    struct Case {
        const char* line;
        bool read;                  // false: the line is refused
        std::vector<chunk> chunks;  // when read
    };
    const Case cases[] = {
        {"X+1.0", true, {make_word_double('X', 1)}},
        {"G1 X+1.0 Y+2", true, {make_word_int('G', 1), make_word_double('X', 1), make_word_double('Y', 2)}},
        {"Y-2", true, {make_word_double('Y', -2)}},
        {"X.5", true, {make_word_double('X', 0.5)}},
        {"X-.5", true, {make_word_double('X', -0.5)}},
        {"X+.5", true, {make_word_double('X', 0.5)}},
        {"X5.", true, {make_word_double('X', 5)}},
        {"X-5.", true, {make_word_double('X', -5)}},
        {"x+7", true, {make_word_double('x', 7)}},
        {"G+1", true, {make_word_int('G', 1)}},
        {"G1.", true, {make_word_int('G', 1)}},
        {"M+3 S+1000", true, {make_word_int('M', 3), make_word_double('S', 1000)}},
        {"G4 P.001", true, {make_word_int('G', 4), make_word_double('P', 0.001)}},
        {"G4 P2", true, {make_word_int('G', 4), make_word_double('P', 2)}},
        {"g4 p0.5", true, {make_word_int('g', 4), make_word_double('p', 0.5)}},
        {"X1e3", true, {make_word_double('X', 1), make_word_double('e', 3)}},
        {"X1E-3", true, {make_word_double('X', 1), make_word_double('E', -3)}},
        {"X1+2", true, {make_word_double('X', 1)}},
        {"N+10 G1", true, {make_word_int('G', 1)}},
        {"X+", false, {}},
        {"X+-1", false, {}},
        {"X++1", false, {}},
        {"X-+1", false, {}},
        {"X+.", false, {}},
        {"X.", false, {}},
        {"G+", false, {}},
        {"+1", false, {}},
    };
    // One vector serves all lines, so a call has to replace what the previous line left in it; a
    // leftover word would show up in the size check below.
    std::vector<plain_word> words;
    for (const Case& c : cases) {
        // Both readers have to turn down a malformed number, each in its own way: the parser
        // throws, the plain-line reader returns false. There is nothing to compare afterwards.
        if (!c.read) {
            EXPECT_THROW(parse_gcode(c.line), parse_error) << c.line;
            EXPECT_FALSE(parse_plain_line(c.line, words)) << c.line;
            continue;
        }
        gcode_program p;
        ASSERT_NO_THROW(p = parse_gcode(c.line)) << c.line;
        ASSERT_EQ(p.num_blocks(), 1u) << c.line;
        const block& b = p.get_block(0);
        ASSERT_EQ(b.size(), c.chunks.size()) << c.line;
        for (size_t i = 0; i < b.size(); ++i) EXPECT_EQ(b.get_chunk(i), c.chunks[i]) << c.line << " chunk " << i;
        // False is allowed here, since the plain-line reader may leave a readable line to the
        // parser, as the next test lists for "N10 G1". When it does accept, its words must match
        // the same expected chunks: "X1e3" gives X 1 and e 3, not X 1000.
        if (parse_plain_line(c.line, words)) {
            ASSERT_EQ(words.size(), c.chunks.size()) << c.line;
            for (size_t i = 0; i < words.size(); ++i)
                EXPECT_EQ(make_word(words[i].letter, words[i].value), c.chunks[i]) << c.line << " word " << i;
        }
    }
}

// The plain-line reader must read exactly what the parser reads, or leave the line to it.
TEST(GprParser, PlainLinesReadAsTheParserReadsThem) {
    // A plain value of false covers two kinds of line: those the parser can read, such as "N10 G1"
    // or "(only a comment)", and those it refuses, such as "X-" or "10 20". The reader does not
    // tell them apart; its caller has to hand both to the parser.
    struct Case {
        const char* line;
        bool plain;
    };
    const Case cases[] = {
        {"G1 X-1.5 Y2", true},        {"G1X10Y.5", true},          {"g1 x10 y-0.25", true},
        {"  X 10   Y\t20\r", true},    {"G59.1", true},             {"X1-2 Y1.2.3", true},
        {"X1e5", true},               {"T12 M6", true},            {"G2 X1 Y2 I0.5 J-0.5 F1500", true},
        {"", true},                   {"   ", true},                {"n5 x1", true},
        {"N10 G1", false},            {"/G0", false},              {"G0 (move)", false},
        {"(only a comment)", false},  {"%", false},                {"M", false},
        {"G1 X", false},              {"X-", false},               {"G.", false},
        {"G99999999999", false},      {"10 20", false},            {"X10 20", false},
        {"*5", false},                {"G1 ; note", false},        {"G1 [x] X1", false},
        {"X1e999", true},             {"X1" "000000000000000000000000000000000000000", true},
        {"G1 X+1.0 Y+2", true},       {"G4 P.001", true},          {"X+.5 Y-.5", true},
        {"X+", false},                {"X+-1", false},             {"+1", false},
    };
    // The words of the line read alone stay in one vector while the same line read inside a longer
    // text fills the other, so the two readings can be compared.
    std::vector<plain_word> words, inProgram;
    std::vector<std::string_view> tokens;
    for (const Case& c : cases) {
        ASSERT_EQ(parse_plain_line(c.line, words), c.plain) << c.line;
        // The same line followed by others: read up to its line feed, whose place is given
        // whether the line is plain or not.
        const std::string line(c.line);
        // What follows the line feed must not influence the result. The comment and the # would
        // make a plain line not plain if the reader ran past the line's end, and "G1 X5" would add
        // two words to it.
        for (const std::string next : {"G1 X5", "(comment) X1 #1", "\n", ""}) {
            // 99 is longer than every line in the table, so a length that was never written fails
            // the check.
            size_t length = 99;
            const std::string program = line + "\n" + next;
            ASSERT_EQ(parse_plain_line(program, inProgram, &length), c.plain) << c.line << " before " << next;
            // The length stops before the line feed but counts a carriage return: "G1 X" gives 4
            // whatever comes next. Because it is given for refused lines too, a caller can find
            // the next line without scanning again.
            EXPECT_EQ(length, line.size()) << c.line << " before " << next;
            if (!c.plain) continue;
            ASSERT_EQ(inProgram.size(), words.size()) << c.line << " before " << next;
            for (size_t i = 0; i < words.size(); ++i) {
                EXPECT_EQ(make_word(inProgram[i].letter, inProgram[i].value), make_word(words[i].letter, words[i].value))
                    << c.line << " before " << next << " word " << i;
            }
        }
        size_t last = 99;
        // The return value was already checked above; this call is for the length when no line
        // feed exists. It also refills words from the same line for the comparison with the
        // parser.
        parse_plain_line(c.line, words, &last);
        EXPECT_EQ(last, line.size()) << c.line << ": a last line ends with the text";
        if (!c.plain) continue;
        block b;
        parse_line(c.line, tokens, b);
        // The parser is the reference here. Going through make_word compares address types as well
        // as values, so "G59.1" must come out as the integer word G 59 in both.
        ASSERT_EQ(words.size(), b.size()) << c.line;
        for (size_t i = 0; i < words.size(); ++i) {
            EXPECT_EQ(make_word(words[i].letter, words[i].value), b.get_chunk(i)) << c.line << " word " << i;
        }
    }
}

TEST(GprParser, ProgramsIntoBlocks) {
    EXPECT_EQ(parse_gcode("").num_blocks(), 0u);
    EXPECT_EQ(parse_gcode("\n\n").num_blocks(), 0u) << "empty lines make no block";
    const gcode_program p = parse_gcode("G0\n   \nG1 X1");
    ASSERT_EQ(p.num_blocks(), 3u) << "a line of blanks is an empty block; the last line needs no line feed";
    EXPECT_EQ(p.get_block(1).size(), 0u);
    EXPECT_EQ(p.get_block(2).size(), 2u);
    // The lexer only splits text: the leading zero of "01" survives, and the sign stays with its
    // number.
    EXPECT_EQ(lex_block("G01X-1.5"), (std::vector<std::string>{"G", "01", "X", "-1.5"}));
}

TEST(GprParser, PrintingAndComparison) {
    EXPECT_EQ(one("/N5 G0").to_string(), "N5 G0 ") << "no slash is printed";
    // Numbers are not printed as they were written: 1.0 becomes 1, and seven decimals are rounded
    // to six. A blank follows each chunk, the last one included.
    EXPECT_EQ(one("X1.0 Y0.1234567").to_string(), "X1 Y0.123457 ");
    // A line comment holds ';' as both its opening and closing delimiter, so printing puts one on
    // each side of the text.
    EXPECT_EQ(one("(c) ;tail").to_string(), "(c) ;tail; ");
    std::ostringstream out;
    out << parse_gcode("G0\nG1 X2");
    EXPECT_EQ(out.str(), "G0 \nG1 X2 \n");
    const gcode_program saved = parse_gcode_saving_block_text("N3 G1");
    // The saved text is not the input verbatim: it ends in a blank that "N3 G1" does not have.
    EXPECT_EQ(saved.get_block(0).saved_text(), "N3 G1 ");
    block copy = saved.get_block(0);
    EXPECT_EQ(copy.saved_text(), "N3 G1 ");

    // Equality looks at the address type before the number matters, so the chunk tables in the
    // tests above also pin which letters take integers.
    EXPECT_NE(make_word_int('G', 1), make_word_double('G', 1)) << "address types differ";
    EXPECT_NE(make_word_int('G', 1), make_word_int('G', 2));
    EXPECT_EQ(make_percent_chunk(), make_percent_chunk());
    EXPECT_NE(make_comment('(', ')', "a"), make_comment('[', ']', "a"));
    EXPECT_NE(make_percent_chunk(), make_isolated_word('%'));
    EXPECT_EQ(make_isolated_word('M'), make_isolated_word('M'));
}

TEST(GprParser, MalformedLinesEndTheParseWithAnError) {
    const char* lines[] = {
        ") G1",       // closing delimiter without its opening one
        "G1 ] X",     // the same, inside a line
        "10 20",      // a number after a number
        "X10 20",     // a number with no letter before it
        "*5",         // a letter outside both tables
        "#1 X2",
        "X-",         // a lone minus
        "G.",         // a lone point
        "G99999999999",  // out of range
        "N G1",
    };
    for (const char* line : lines) {
        EXPECT_THROW(parse_gcode(line), parse_error) << line;
    }
    // The diagnostic goes to standard output before the exception leaves; 42 is the character code
    // of '*'. Each capture must be fetched before another one starts.
    testing::internal::CaptureStdout();
    EXPECT_THROW(parse_gcode("*1"), parse_error);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Invalid c = *\nInvalid c as int = 42\nIs EOF? 0\n");
    testing::internal::CaptureStdout();
    std::string text = "ab";
    parse_stream<char> s(text);
    EXPECT_THROW(parse_char('x', s), parse_error);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Cannot parse char x from string ab\n");
}

TEST(GprParser, TokenReaders) {
    const std::vector<std::string> tokens{"(", "a", "(", "b", ")", ")", "rest"};
    parse_stream<std::string> s(tokens);
    // The inner ")" only closes the inner "(", so reading goes on to the second one. Unlike the
    // comment chunk "a (b) c" from a parsed line, this reader returns the bare tokens run
    // together.
    EXPECT_EQ(parse_comment_with_delimiters("(", ")", s), "ab") << "delimiter tokens are not kept";
    // Looking at the next token does not consume it: the line comment reader below still gets
    // "rest". That reader takes all that remains and does not require the delimiter to be there.
    EXPECT_EQ(s.next(), "rest");
    EXPECT_EQ(parse_line_comment_with_delimiter(";", s), "rest");
    EXPECT_FALSE(s.chars_left());
    EXPECT_TRUE(is_slash("/"));
    EXPECT_FALSE(is_slash("//"));
}
