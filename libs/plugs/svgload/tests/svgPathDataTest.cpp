// The hand-written path data reader against SVG++'s own path grammar, which it replaces:
// the same events with bit-identical numbers, and the same stopping point, on picked cases
// (number forms, separators, broken-off commands) and on generated data.
#include "svgPathData.h"

#include <svgpp/parser/grammar/path_data.hpp>
#include <svgpp/policy/path_events.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

namespace {

using Abs = svgpp::tag::coordinate::absolute;
using Rel = svgpp::tag::coordinate::relative;

// Every event as one line, its numbers in hexadecimal floating point so that two logs are
// equal only when every bit is.
class PathEventLog : public svg_path_data::Events {
public:
    // One line per event in order of arrival; comparing two of these strings compares kind, order
    // and numbers of all events at once.
    std::string text;

    void path_move_to(double x, double y, Abs) override { add("M", {x, y}); }
    void path_move_to(double x, double y, Rel) override { add("m", {x, y}); }
    void path_line_to(double x, double y, Abs) override { add("L", {x, y}); }
    void path_line_to(double x, double y, Rel) override { add("l", {x, y}); }
    // Both axes come through this one callback, so the letter is chosen from the flag; mixing up
    // the axes then shows in the log even when the number agrees.
    void path_line_to_ortho(double v, bool horizontal, Abs) override { add(horizontal ? "H" : "V", {v}); }
    void path_line_to_ortho(double v, bool horizontal, Rel) override { add(horizontal ? "h" : "v", {v}); }
    void path_cubic_bezier_to(double x1, double y1, double x2, double y2, double x, double y, Abs) override {
        add("C", {x1, y1, x2, y2, x, y});
    }
    void path_cubic_bezier_to(double x1, double y1, double x2, double y2, double x, double y, Rel) override {
        add("c", {x1, y1, x2, y2, x, y});
    }
    // The overload without a first control point is the smooth shorthand, logged under its own
    // letter so that it can't pass for a full curve.
    void path_cubic_bezier_to(double x2, double y2, double x, double y, Abs) override { add("S", {x2, y2, x, y}); }
    void path_cubic_bezier_to(double x2, double y2, double x, double y, Rel) override { add("s", {x2, y2, x, y}); }
    void path_quadratic_bezier_to(double x1, double y1, double x, double y, Abs) override { add("Q", {x1, y1, x, y}); }
    void path_quadratic_bezier_to(double x1, double y1, double x, double y, Rel) override { add("q", {x1, y1, x, y}); }
    void path_quadratic_bezier_to(double x, double y, Abs) override { add("T", {x, y}); }
    void path_quadratic_bezier_to(double x, double y, Rel) override { add("t", {x, y}); }
    void path_elliptical_arc_to(double rx, double ry, double rotation, bool large, bool sweep, double x, double y,
                                Abs) override {
        // The flags become 0 or 1 as doubles so that all seven arguments fit one list.
        add("A", {rx, ry, rotation, double(large), double(sweep), x, y});
    }
    void path_elliptical_arc_to(double rx, double ry, double rotation, bool large, bool sweep, double x, double y,
                                Rel) override {
        add("a", {rx, ry, rotation, double(large), double(sweep), x, y});
    }
    void path_close_subpath() override { add("Z", {}); }
    // Logged like the others, so that a missing, doubled or early exit makes the logs differ.
    void path_exit() override { add("exit", {}); }

private:
    void add(const char* name, std::initializer_list<double> values) {
        text += name;
        // The longest finite double in this form, such as " -0x1.fffffffffffffp+1023", takes 25
        // characters and the terminator, so nothing is cut off. The sign of zero survives too:
        // -0.0 gives "-0x0p+0".
        char number[40];
        for (double v : values) {
            std::snprintf(number, sizeof number, " %a", v);
            text += number;
        }
        text += '\n';
    }
};

// The events and where reading stopped.
struct PathDataRun {
    std::string events;
    // Offset from the start of the data, just behind what was read; equal to the data's length
    // when everything was read.
    size_t stoppedAt = 0;
};

PathDataRun readByGrammar(const std::string& d) {
    using Grammar = svgpp::path_data_grammar<const char*, svg_path_data::Events, double,
                                             svgpp::policy::path_events::forward_to_method<svg_path_data::Events>>;
    // Static, so the grammar is built once for thousands of calls. It holds no log: the receiver
    // of the events is handed over anew with each parse.
    static const Grammar grammar;
    PathEventLog log;
    // The grammar is typed on the interface, so the reference must be too; the virtual calls still
    // land in the log.
    svg_path_data::Events& events = log;
    const char* it = d.data();
    const char* const end = it + d.size();
    // Success here does not mean that all the data was read: parsing advances it past what matched
    // and the white space behind, and broken data shows only as it stopping short of end. That is
    // why true is expected for broken cases as well.
    const bool parsed =
        boost::spirit::qi::phrase_parse(it, end, grammar(boost::phoenix::ref(events)), Grammar::skipper_type());
    EXPECT_TRUE(parsed) << d;
    return {log.text, size_t(it - d.data())};
}

PathDataRun readByHand(const std::string& d) {
    PathEventLog log;
    const char* it = d.data();
    EXPECT_TRUE(svg_path_data::read(it, d.data() + d.size(), log)) << d;
    return {log.text, size_t(it - d.data())};
}

// Both checks are needed: two readers can send the same events and still stop at different
// characters. Neither check ends the test, so one run reports both differences.
void expectSameAsGrammar(const std::string& d, const std::string& name) {
    const PathDataRun want = readByGrammar(d), got = readByHand(d);
    EXPECT_EQ(got.events, want.events) << name << ": \"" << d << "\"";
    EXPECT_EQ(got.stoppedAt, want.stoppedAt) << name << ": \"" << d << "\"";
}

}  // namespace

TEST(SvgPathData, PickedCasesReadAsTheGrammarReadsThem) {
    struct Case {
        const char* name;
        const char* d;
    };
    const Case cases[] = {
        {"empty", ""},
        {"blank", " \t\r\n"},
        {"every command, absolute and relative",
         "M1 2 L3 4 H5 V6 C1 2 3 4 5 6 S1 2 3 4 Q1 2 3 4 T5 6 A5 6 7 1 0 8 9 Z "
         "m1 2 l3 4 h5 v6 c1 2 3 4 5 6 s1 2 3 4 q1 2 3 4 t5 6 a5 6 7 0 1 8 9 z"},
        {"arguments repeat; a move's extra pairs are lines", "M0 0 1 1 2 2 L3 3 4 4 C1 1 2 2 3 3 4 4 5 5 6 6 h1 2 3"},
        {"commas and white space anywhere between numbers", "M1,2,3,4 L 5 , 6 ,7,8\tC1\n2\r3\f4\v5 6,1,2,3,4,5,6"},
        {"numbers run together", "M1-2-3.5.5.25-.75L+1+2"},
        {"leading and trailing zeros", "M000.500 -0.0L007 0.000000000000001"},
        {"negative zero", "M-0 -0.0L-.0 0"},
        {"exponents", "M1e2 1E-2L1.5e+3-2.5e-3L.5e1 5e0"},
        {"an e that is no exponent", "M1e 2L3"},
        {"exponent sign without digits", "M1e+ 2"},
        {"exponent far out of range", "M1e400 2L3 4"},
        {"exponent far below range", "M1e-400 2L3 4"},
        {"fifteen digits", "M123456789012345 1234567890.12345L0.00000000000001 99999999999999.9"},
        {"sixteen digits and more", "M1234567890123456 0.1234567890123456L12345678901234567890 3"},
        {"long fraction", "M0.12345678901234567890123456789 1"},
        {"more digits than an integer holds",
         "M123456789012345678901234567890.5 1L0.000000000000000000000000000001 2"},
        {"trailing dot", "M5. 3"},
        {"lone dot and lone sign", "M. 1L- 2"},
        {"sign then space", "M- 1 2"},
        {"double sign", "M--1 2"},
        {"compact arc flags", "M0 0a5 5 0 0010 10a5,5,0,1,1,20,20A5 5 30 1110 10"},
        {"arc flags other than 0 and 1", "M0 0A5 5 0 2 0 10 10"},
        {"arc radius with a sign", "M0 0A-5 5 0 0 0 10 10"},
        {"arc radius with a plus", "M0 0A+5 5 0 0 0 10 10"},
        {"arc rotation may be negative", "M0 0A5 5 -30 0 0 10 10"},
        {"command broken off after its first group", "M0 0L1 1 2"},
        {"command with no arguments", "M0 0L Z"},
        {"trailing comma", "M0 0L1 1,"},
        {"comma after a command letter", "M0 0L,1 1"},
        {"comma before the first command", ",M0 0"},
        {"data not starting with a move", "L1 1M0 0"},
        {"move without coordinates", "M"},
        {"second move", "M0 0L1 1M5 5L6 6Z"},
        {"unknown letter", "M0 0 L1 1 X 5 5"},
        {"closing then drawing", "M0 0 L1 1 z L2 2 z z"},
        {"relative move after close", "M1 1 L2 2 Z m3 3 l1 1"},
        {"non-ASCII byte", "M0 0 L1 1 \xc2\xa0 L2 2"},
        {"infinity and NaN are no numbers", "M0 0 Linf 1 Lnan 2"},
        {"white space at the end", "M0 0 L1 1   \n"},
    };
    for (const Case& c : cases) expectSameAsGrammar(c.d, c.name);
}

TEST(SvgPathData, GeneratedDataReadsAsTheGrammarReadsIt) {
    // Well-formed commands with numbers of every form, and now and then a token that breaks them.
    const char* const letters = "MmLlHhVvCcSsQqTtAaZz";
    // Numbers per group, index for index with letters: C and c at 8 and 9 take 6, A and a at 16
    // and 17 take 7. A change of order must also reach the arc test below, which uses 16 and 17.
    const int arguments[] = {2, 2, 2, 2, 1, 1, 1, 1, 6, 6, 4, 4, 4, 4, 2, 2, 7, 7, 0, 0};
    // The empty one lets neighbours run together: "1" and "2" become 12, so even a command without
    // a breaker can end up short of numbers.
    const char* const separators[] = {" ", ",", " , ", "", "\n", "\t", "  "};
    // Eight of the seventeen are empty, so a breaker follows roughly every other command.
    const char* const breakers[] = {"", "", "", "", "", "", "", "", "e", ".", "-", "+", ",,", "x", "1e", "Z1", "#"};
    // A fixed seed repeats the same data on each run of one build, so a failing case number can be
    // found again.
    std::mt19937 rng(20231);
    auto pick = [&rng](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    auto number = [&]() {
        std::string s;
        // Cases 0 to 8 come up once in twelve each, and the default takes the remaining three.
        switch (pick(12)) {
            case 0: s = std::to_string(pick(1000)); break;
            case 1: s = "-" + std::to_string(pick(1000)) + "." + std::to_string(pick(1000)); break;
            case 2: s = "." + std::to_string(pick(100000)); break;
            // The exponent runs from -20 to 19.
            case 3: s = std::to_string(pick(100)) + "e" + std::to_string(pick(40) - 20); break;
            case 4: s = "+" + std::to_string(pick(10)) + "." + std::to_string(pick(10)) + "E+" + std::to_string(pick(5)); break;
            case 5: {  // long digit runs either side of the exact limit
                // From 12 to 21 digits. The dot goes in front of one of them, so it may lead the
                // number but never trail it.
                const int digits = 12 + pick(10);
                for (int i = 0; i < digits; ++i) s += char('0' + pick(10));
                s.insert(size_t(pick(digits)), ".");
                break;
            }
            case 6: s = "0"; break;
            case 7: s = "1"; break;
            case 8: s = "-0.000" + std::to_string(pick(100000)); break;
            default: {
                char b[32];
                // At most six decimals, and none, without a dot, when the precision drawn is 0.
                std::snprintf(b, sizeof b, "%.*f", pick(7), std::uniform_real_distribution<double>(-1000, 1000)(rng));
                s = b;
            }
        }
        return s;
    };
    for (int n = 0; n < 3000; ++n) {
        // One string in twenty lacks the opening move, so its first command may be of another
        // kind.
        std::string d = pick(20) == 0 ? "" : "M" + number() + separators[pick(7)] + number();
        const int commands = pick(12);
        for (int k = 0; k < commands; ++k) {
            const int c = pick(20);
            d += separators[pick(7)];
            d += letters[c];
            // Further groups follow without repeating the letter, which tests implied repetition;
            // Z takes no numbers, so one empty group is enough.
            const int groups = arguments[c] == 0 ? 1 : 1 + pick(3);
            for (int g = 0; g < groups; ++g) {
                for (int a = 0; a < arguments[c]; ++a) {
                    // Directly behind the letter a separator comes only one time in three, and it
                    // may be a comma, as in "L,1", which tests the error path.
                    if (a > 0 || g > 0 || pick(3) == 0) d += separators[pick(7)];
                    // Flags are a single 0 or 1, so that with empty separators they run into each
                    // other and into the next number, as in "0010".
                    const bool isFlag = (c == 16 || c == 17) && (a == 3 || a == 4);
                    d += isFlag ? std::string(1, "01"[pick(2)]) : number();
                }
            }
            d += breakers[pick(17)];
        }
        expectSameAsGrammar(d, "generated " + std::to_string(n));
        // The checks don't stop the loop by themselves, hence this test after each case.
        if (HasFailure()) return;  // one generated case shows the fault; more only repeat it
    }
    // Token soup: mostly broken data, where the two must stop at the same place.
    const char* const tokens[] = {"M", "m", "L", "h", "C", "A", "a", "z", "0", "1", "5", ".", "-", "+",
                                  "e", "E", ",", " ", "12.5", "1e5", ".5", "\t", "q", "T"};
    for (int n = 0; n < 3000; ++n) {
        std::string d;
        const int length = 1 + pick(24);
        // The 24 must match the number of tokens, as the counts given to pick above must match
        // their arrays: a larger one reads past the end, a smaller one never draws the last
        // entries.
        for (int k = 0; k < length; ++k) d += tokens[pick(24)];
        expectSameAsGrammar(d, "soup " + std::to_string(n));
        if (HasFailure()) return;
    }
}
