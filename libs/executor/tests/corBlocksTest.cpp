// The galvo record's correction blocks and the calibration library's are copied field by field:
// every field, filled with a value of its own, arrives in the field of the same name.
#include "corBlocks.h"

#include <gtest/gtest.h>

namespace {

// Visits every field of a terms block by name, so the same walk fits both twins.
template <class Terms, class F>
void eachTerm(Terms& t, F&& f) {
    f(t.fileXYFlip);
    f(t.fileXInvert);
    f(t.fileYInvert);
    for (auto& p : t.cal3) {
        f(p.xSet);
        f(p.ySet);
        f(p.xReal);
        f(p.yReal);
    }
    for (auto& v : t.coefX) f(v);
    for (auto& v : t.coefY) f(v);
    for (auto* v : {&t.axisXL, &t.axisXR, &t.axisYT, &t.axisYB, &t.oX, &t.oY, &t.sXL, &t.sXR, &t.sX, &t.sYT, &t.sYB,
                    &t.sY, &t.tXL, &t.tXR, &t.tYT, &t.tYB, &t.pLX, &t.pLY, &t.y2xAngle})
        f(*v);
    for (auto& v : t.k) f(v);
    for (auto& v : t.s) f(v);
}

template <class Tables, class F>
void eachTable(Tables& t, F&& f) {
    f(t.bLineScaleCor);
    f(t.lineCount);
    for (auto* table : {&t.lineSetX, &t.lineSetY, &t.lineActualX, &t.lineActualY, &t.lineRatioX, &t.lineRatioY})
        for (auto& v : *table) f(v);
}

// Numbers 1, 2, 3 ... in visiting order; then checks that a block holds the same numbers by name.
struct Numbering {
    int next = 0;
    template <class T>
    void operator()(T& v) { v = T(++next); }
};
struct Check {
    int next = 0;
    int wrong = 0;
    template <class T>
    void operator()(const T& v) {
        if (v != T(++next)) ++wrong;
    }
};

template <class From, class To, class Walk>
void expectEveryFieldArrives(Walk walk) {
    From from;
    Numbering n;
    walk(from, n);
    To to;
    corblocks::copy(from, to);
    Check c;
    walk(to, c);
    EXPECT_EQ(c.next, n.next);
    EXPECT_EQ(c.wrong, 0) << "fields that arrived elsewhere";
}

TEST(CorrectionBlocks, EveryFieldArrivesInItsTwin) {
    auto terms = [](auto& t, auto& f) { eachTerm(t, f); };
    auto tables = [](auto& t, auto& f) { eachTable(t, f); };
    expectEveryFieldArrives<GalvoCorTerms, vrexcal::tagCorTerms>(terms);
    expectEveryFieldArrives<vrexcal::tagCorTerms, GalvoCorTerms>(terms);
    expectEveryFieldArrives<GalvoCorTables, vrexcal::tagCorTables>(tables);
    expectEveryFieldArrives<vrexcal::tagCorTables, GalvoCorTables>(tables);

    const CalData p{1.5f, -2.25f, 3.125f, -4.0625f};
    const vrexcal::tagCalData q = corblocks::toCalLib(p);
    EXPECT_EQ(q.xSet, 1.5f);
    EXPECT_EQ(q.ySet, -2.25f);
    EXPECT_EQ(q.xReal, 3.125f);
    EXPECT_EQ(q.yReal, -4.0625f);
    EXPECT_TRUE(corblocks::fromCalLib(q) == p);
}

}  // namespace
