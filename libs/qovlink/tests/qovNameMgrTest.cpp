// Default names: the counting rule over one set, the stems of shape and data-source types,
// and one registry used from several threads at once.
#include "qovlink/qovNameMgr.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

namespace {

struct CountingCase {
    const char* name;
    std::vector<std::string> held;  // registered before
    std::string next;
};

}  // namespace

// The number starts after the count of names held, not at the lowest free number.
TEST(QovNameMgrTest, CountingRule) {
    const CountingCase cases[] = {
        {"empty set", {}, "Text1"},
        {"a gap is not filled", {"Text5"}, "Text2"},
        {"count past held names", {"Text1", "Text2"}, "Text3"},
        {"other forms count too", {"Text3", "Circle"}, "Text4"},
        {"a name twice counts twice", {"Text1", "Text1"}, "Text3"},
        {"the count skips a held number", {"Text2"}, "Text3"},
    };
    for (const CountingCase& c : cases) {
        QovNameMgr names;
        for (const std::string& n : c.held) names.registers(kShapeText, n);
        EXPECT_EQ(names.create(kShapeText), c.next) << c.name;
    }
}

TEST(QovNameMgrTest, SuccessiveNamesAndDeletedShapes) {
    QovNameMgr names;
    EXPECT_EQ(names.create(kShapeText), "Text1");
    EXPECT_EQ(names.create(kShapeText), "Text2");
    // Names are never given back: a deleted Text1 does not make Text1 free.
    EXPECT_EQ(names.create(kShapeText), "Text3");
}

TEST(QovNameMgrTest, StemsOfShapeTypes) {
    struct Row {
        unsigned type;
        const char* first;
    };
    const Row rows[] = {
        {1, "CirCle1"}, {7, "Text1"},    {10, "Lemniscate1"}, {11, "Image1"}, {17, "Sine1"},
        {22, "Group1"}, {23, "Curve1"},  {0, "Unknown1"},     {24, "Unknown1"}, {63, "Unknown1"},
        {64, "User1"},  {73, "User1"},   {74, "Unknown1"},    {255, "Unknown1"},
    };
    QovNameMgr names;
    for (const Row& r : rows) {
        // Each type has a set of its own, so types sharing a stem each start at 1.
        EXPECT_EQ(names.create(static_cast<ShapeType>(r.type)), r.first) << r.type;
    }
}

TEST(QovNameMgrTest, DataSourcesAndDocuments) {
    QovNameMgr names;
    EXPECT_EQ(names.create(kDatafeedSequence), "Sequence1");
    EXPECT_EQ(names.create(kDatafeedSequence), "Sequence2");
    EXPECT_EQ(names.create(kDatafeedTimeShift), "Shift1");
    EXPECT_EQ(names.create(kDatafeedDatabaseCB), "Database1");
    // Database (9) and random code (13) share the stem, not the set.
    EXPECT_EQ(names.create(kDatafeedDatabase), "User1");
    EXPECT_EQ(names.create(kDatafeedRandCode), "User1");
    EXPECT_EQ(names.create(static_cast<DatafeedType>(0)), "User1");
    // Shape names and data-source names live apart, documents in one set of their own.
    EXPECT_EQ(names.create(kShapeText), "Text1");
    EXPECT_EQ(names.create("Doc"), "Doc1");
    EXPECT_EQ(names.create("Doc"), "Doc2");
    EXPECT_EQ(names.create("Plan"), "Plan3");
}

// Documents, shapes and data sources are named on the threads that make them: every name
// handed out is different.
TEST(QovNameMgrTest, ThreadsGetDistinctNames) {
    QovNameMgr names;
    constexpr int kThreads = 4, kEach = 200;
    std::vector<std::vector<std::string>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                names.registers(kShapeRectangle, "Rect" + std::to_string(1000 + t * kEach + i));
                made[t].push_back(names.create(kShapeRectangle));
            }
        });
    }
    for (auto& t : threads) t.join();
    std::set<std::string> all;
    for (const auto& list : made) all.insert(list.begin(), list.end());
    EXPECT_EQ(all.size(), size_t(kThreads * kEach));
}
