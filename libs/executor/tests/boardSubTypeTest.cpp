// The V5 board sub-type table: each FPGA version a.b.c.d names one sub-type and its capabilities,
// the edges of every build range fall on the right side, and versions no row names stay unknown.
#include "protocol5.h"

#include <gtest/gtest.h>

namespace {

// Checks protocol5::boardKindOf against a table of four-number versions. Each row holds a version,
// whether it is known, and the sub-type and three capability flags it must give. One loop looks up
// the rows in turn and compares the flags just for known versions, so the remaining fields of an
// unknown row have no effect.
struct Case {
    const char* name;
    std::array<uint8_t, 4> version;
    bool known;
    int sub;
    bool standAlone, longCmd, reMark;
};

const Case kCases[] = {
    {"7.5 early builds are SPI boards", {7, 5, 9, 0}, true, 11, false, false, false},
    {"7.5 from build 10 is unknown", {7, 5, 10, 0}, false, -1, false, false, false},
    {"7.x other than 5 is unknown", {7, 4, 0, 0}, false, -1, false, false, false},
    {"8.x whatever follows", {8, 200, 17, 3}, true, 18, false, false, false},
    {"5.0 before build 20", {5, 0, 19, 0}, true, 0, false, false, false},
    {"5.0 from build 20", {5, 0, 20, 0}, true, 1, false, false, false},
    {"5.2", {5, 2, 0, 0}, true, 1, false, false, false},
    {"5.5.x.13 before build 119: stand-alone, long commands", {5, 5, 118, 13}, true, 4, true, true, false},
    {"5.5.x.13 from build 119: long commands only", {5, 5, 119, 13}, true, 5, false, true, false},
    {"5.5.x.12 below 33: no stand-alone", {5, 5, 32, 12}, true, 4, false, false, false},
    {"5.5.x.12 from 33: stand-alone", {5, 5, 33, 12}, true, 4, true, false, false},
    {"5.5.x.12 from 70: sub-type 3", {5, 5, 70, 12}, true, 3, false, false, false},
    {"5.5.x.12 from 73: sub-type 3 with stand-alone", {5, 5, 73, 12}, true, 3, true, false, false},
    {"5.5.x.1 builds 90-100 re-mark", {5, 5, 90, 1}, true, 13, false, false, true},
    {"5.5.x.1 past build 100", {5, 5, 101, 1}, true, 2, false, false, false},
    {"5.5 other variants", {5, 5, 50, 7}, true, 2, false, false, false},
    {"5.6.x.14: stand-alone, long commands", {5, 6, 1, 14}, true, 6, true, true, false},
    {"5.6 other variants", {5, 6, 1, 13}, true, 6, false, false, false},
    {"5.7 builds 1-99 re-mark", {5, 7, 99, 0}, true, 14, false, false, true},
    {"5.7 build 0 is unknown", {5, 7, 0, 0}, false, -1, false, false, false},
    {"5.8.x.17", {5, 8, 5, 17}, true, 8, true, true, false},
    {"5.8.x.16", {5, 8, 5, 16}, true, 7, true, false, false},
    {"5.8 other variants are unknown", {5, 8, 5, 15}, false, -1, false, false, false},
    {"5.9.x.19", {5, 9, 0, 19}, true, 16, false, false, false},
    {"5.9 other variants re-mark", {5, 9, 0, 2}, true, 12, false, false, true},
    {"5.10.x.1", {5, 10, 0, 1}, true, 17, false, false, false},
    {"5.10 other variants are unknown", {5, 10, 0, 2}, false, -1, false, false, false},
    {"5.11.x.1", {5, 11, 0, 1}, true, 9, true, true, false},
    {"5.11 other variants are unknown", {5, 11, 0, 0}, false, -1, false, false, false},
    {"5.16", {5, 16, 0, 0}, true, 12, false, true, true},
    {"5.17", {5, 17, 0, 0}, true, 10, false, false, false},
    {"5.18", {5, 18, 0, 0}, true, 13, false, true, true},
    {"5.1 plain", {5, 1, 0, 0}, true, 0, false, false, false},
    {"5.3 plain", {5, 3, 0, 0}, true, 0, false, false, false},
    {"5.4 plain", {5, 4, 0, 0}, true, 0, false, false, false},
    {"5.12 plain", {5, 12, 0, 0}, true, 0, false, false, false},
    {"5.15 plain", {5, 15, 0, 0}, true, 0, false, false, false},
    {"5.19 and above plain", {5, 255, 0, 0}, true, 0, false, false, false},
    {"other first numbers are unknown", {6, 5, 0, 13}, false, -1, false, false, false},
};

}  // namespace

TEST(BoardSubType, TableNamesEveryVersion) {
    for (const Case& c : kCases) {
        // The row's name is added to failure messages, which otherwise would not tell which
        // version went wrong.
        SCOPED_TRACE(c.name);
        // Declared inside the loop so that no result carries over from the previous row.
        protocol5::BoardKind kind;
        // A wrong known flag ends the whole test here and later rows are not run, whereas a wrong
        // sub-type or capability is reported and the loop goes on.
        ASSERT_EQ(protocol5::boardKindOf(c.version, kind), c.known);
        if (!c.known) continue;
        EXPECT_EQ(kind.sub, c.sub);
        EXPECT_EQ(kind.standAlone, c.standAlone);
        EXPECT_EQ(kind.longCmd, c.longCmd);
        EXPECT_EQ(kind.reMark, c.reMark);
    }
}
