// The refresh of the current document's shapes when a parameter change moves the smoothing
// level.
#include "qovlink/smoothLevelGuard.h"

#include "qovlink/qovDoc.h"
#include "qovlink/qovDocMgr.h"

#include "qovDocSupport.h"
#include "shape/canvas2d.h"
#include "shape/timerEntity.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A current document holding a line and a delay action, both up to date; the level back at
// its default afterwards.
class SmoothLevelGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        QovDocMgr::instance()->reset();
        doc = QovDocMgr::instance()->createDoc(L"smooth");
        QovDocMgr::instance()->setCurrentDoc(doc);
        line = qov_doc_test::polyline({{0, 0}, {10, 0}});
        timer = std::make_shared<TimerEntity>("wait");
        ASSERT_EQ(doc->addShape(ShapeList{line, timer}), 0u);
        // Builds the paths once so the line starts up to date; a changed mark seen later then
        // comes from the guard and not from adding the shapes.
        for (const auto& s : doc->getShapeList()) s->generateLogicPath();
        ASSERT_FALSE(line->isPathChanged());
    }
    void TearDown() override {
        // The smoothing level belongs to the process, so a level left here would carry over into
        // later tests.
        Canvas2d::setSmoothLevel(Canvas2d::kDefaultSmoothLevel);
        QovDocMgr::instance()->reset();
        QovDocMgr::instance()->setCurrentDoc(nullptr);
    }

    std::shared_ptr<QovDoc> doc;
    std::shared_ptr<ShapeEntity> line;
    std::shared_ptr<ShapeEntity> timer;
};

}  // namespace

// The address of the local owner serves only as a non-null pointer. The third case changes the
// level from 1 to 4 yet expects no refresh, which shows that a level change without an owner is
// not enough.
TEST_F(SmoothLevelGuardTest, RefreshesOnlyWhenTheLevelChangedAndAnOwnerMadeIt) {
    const int owner = 0;
    struct Case {
        const char* name;
        const void* owner;
        uint8_t newLevel;
        bool refreshed;
    };
    const Case cases[] = {
        {"level changed", &owner, 3, true},
        {"same level", &owner, Canvas2d::kDefaultSmoothLevel, false},
        {"no owner", nullptr, 4, false},
    };
    for (const Case& c : cases) {
        // Undoes the previous case: the first one leaves level 3 and a line marked as changed,
        // which would spoil the false expected next.
        Canvas2d::setSmoothLevel(Canvas2d::kDefaultSmoothLevel);
        line->generateLogicPath();
        {
            // The inner scope matters: the guard takes the level in its constructor and acts when
            // it is destroyed, so the expectations must follow the closing brace.
            SmoothLevelGuard guard(c.owner);
            EXPECT_EQ(guard.savedLevel, Canvas2d::kDefaultSmoothLevel);
            Canvas2d::setSmoothLevel(c.newLevel);
        }
        EXPECT_EQ(line->isPathChanged(), c.refreshed) << c.name;
        EXPECT_EQ(line->isChanged(), c.refreshed) << c.name;
        EXPECT_FALSE(timer->isPathChanged()) << c.name << ": an action has no path to rebuild";
    }
}

TEST_F(SmoothLevelGuardTest, WithoutACurrentDocumentNothingHappens) {
    QovDocMgr::instance()->reset();
    QovDocMgr::instance()->setCurrentDoc(nullptr);
    const int owner = 0;
    {
        SmoothLevelGuard guard(&owner);
        Canvas2d::setSmoothLevel(2);
    }
    // The fixture's own shared pointer keeps the line alive after the manager's reset.
    EXPECT_FALSE(line->isPathChanged());
}
