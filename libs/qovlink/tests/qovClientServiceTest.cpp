// The service jobs over a recording controller: the square with its axes, the test line with
// neutral field geometry, the laser fired at one point and the red-light focus line, read back
// from what the controller received.
#include "frontEndSupport.h"

#include "qovlink/qovError.h"

#include "mark/markControl.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace qov_test;

// A corner as the tests write it. It has no gray value, because expectPath requires gray 0 at each
// point anyway.
struct Pt {
    double x, y;
};

// Compares kind, point count, coordinates and gray in order, so a path with the right corners in
// another direction or from another starting corner fails. The text in what tells the several
// paths of one test apart.
void expectPath(const PathData& path, std::initializer_list<Pt> points, uint8_t kind, const char* what) {
    EXPECT_EQ(path.pathType, kind) << what;
    // The counts have to agree before the loop indexes path.points by the expected points. On a
    // mismatch the ASSERT leaves only this helper; the calling test goes on with its next check.
    ASSERT_EQ(path.points.size(), points.size()) << what;
    size_t i = 0;
    for (const Pt& p : points) {
        EXPECT_DOUBLE_EQ(path.points[i].x, p.x) << what << " point " << i;
        EXPECT_DOUBLE_EQ(path.points[i].y, p.y) << what << " point " << i;
        EXPECT_EQ(path.points[i].gray, 0) << what;
        ++i;
    }
}

class ServiceJobs : public ::testing::Test {
protected:
    // Returns a reference into the recorder, to be read before the next job is run. SquareSizes
    // calls this after each of three jobs on one device, so the count of one has to hold for the
    // latest job alone.
    const MarkData& handed() {
        EXPECT_EQ(rec().handedData.size(), 1u);
        return rec().handedData.front();
    }
    RecordingControl& rec() { return *recorder(dev); }

    // gtest builds a new fixture for each test, so each one starts with its own client, device and
    // recorder.
    std::shared_ptr<QovClientProcess> client = std::make_shared<QovClientProcess>(nullptr, ExtInfo{});
    std::shared_ptr<QovDev> dev = recordingDev("card-1");
};

TEST_F(ServiceJobs, SquareWithAxes) {
    QovParam set;
    // Count, continuous and preview are set to the opposite of what the controller should get, so
    // a value passed straight through would show. Mark type 5 and bAsyn are the ones expected to
    // arrive as given.
    set.ctrlData.markCount = 9;
    set.ctrlData.bContinuousMark = true;
    set.ctrlData.bRedLightMark = true;
    set.ctrlData.markType = 5;
    set.ctrlData.bAsyn = false;
    ASSERT_EQ(client->doMarkRect(dev, set, 40, true), 0u);
    const MarkData& data = handed();
    ASSERT_EQ(data.units.size(), 2u);
    // Size 40 gives a half side of 20. The first corner is repeated as the fifth point, which
    // closes the outline.
    expectPath(data.units[0].paths.at(0), {{-20, 20}, {20, 20}, {20, -20}, {-20, -20}, {-20, 20}}, 1, "square");
    const auto& axes = data.units[1].paths;
    // The axes and their letters are separate paths of one unit; index 0 is the X line, index 4
    // the Y line and the last a stroke of the letter Y.
    ASSERT_EQ(axes.size(), 8u);
    expectPath(axes.front(), {{-26, 0}, {28, 0}}, 1, "X axis");
    expectPath(axes[4], {{0, -14}, {0, 12}}, 1, "Y axis");
    expectPath(axes.back(), {{7, 11}, {7, 14}}, 1, "letter Y stem");
    // Both units carry the square's own bound, given as corner and size. The axes do not widen it,
    // although the X line runs from -26 to 28.
    for (const UnitPath& u : data.units) EXPECT_EQ(u.bound, RectF2d(-20, -20, 40, 40));
    EXPECT_EQ(data.bound, RectF2d()) << "the data's own bound stays unset";
    EXPECT_TRUE(data.info.empty());
    // Once, not continuous, not a preview; the rest is the caller's.
    EXPECT_EQ(rec().job.markCount, 1u);
    EXPECT_FALSE(rec().job.bContinuousMark);
    EXPECT_FALSE(rec().job.bRedLightMark);
    EXPECT_EQ(rec().job.markType, 5);
    EXPECT_FALSE(rec().job.bAsyn);
    EXPECT_NE(dev->getMarkCtrl()->getMarkPenSwitchEvent(), nullptr) << "the hook stays installed";
}

TEST_F(ServiceJobs, SquareSizes) {
    // The field h is the expected half side and units the number of units: one for the square, a
    // second when axes are asked for.
    struct Case {
        int size;
        bool axes;
        size_t units;
        double h;
    };
    // Size 0 is accepted and puts all five points on the origin. Size -10 loses its sign: the half
    // side is 5 and the corners come in the same order as for a positive size.
    for (const Case& c : {Case{40, false, 1, 20}, Case{0, false, 1, 0}, Case{-10, true, 2, 5}}) {
        ASSERT_EQ(client->doMarkRect(dev, QovParam(), c.size, c.axes), 0u) << c.size;
        const MarkData& data = handed();
        ASSERT_EQ(data.units.size(), c.units) << c.size;
        expectPath(data.units[0].paths.at(0), {{-c.h, c.h}, {c.h, c.h}, {c.h, -c.h}, {-c.h, -c.h}, {-c.h, c.h}}, 1,
                   "square");
    }
    EXPECT_EQ(client->doMarkRect(nullptr, QovParam(), 10, true), qovlink::kInvalidDevice);
}

TEST_F(ServiceJobs, TestLineRunsWithNeutralGeometry) {
    // Each geometry field below gets a value that differs from its neutral one, so that a field
    // the job forgot to neutralise fails its check.
    QovTolmParam tolm;
    tolm.galvoParam.galvoSize = 150;
    tolm.galvoParam.rotateAngle = 30;
    tolm.galvoParam.offset = ParamPoint{3, -4};
    tolm.galvoParam.rotateCenter = ParamPoint{1, 1};
    tolm.galvoParam.boxCorPar.bucketX = 1.2;
    tolm.galvoParam.boxCorPar.scaleY = 97;
    tolm.galvoParam.equiCorPar.bEquiScaleCor = true;
    tolm.galvoParam.equiCorPar.setValX = {1, 2};
    tolm.galvoParam.bXInvert = true;
    tolm.redParam.offset = ParamPoint{0.5, 0.5};
    tolm.redParam.scale = ParamPoint{2, 2};
    tolm.redParam.speed = 1234;
    tolm.markParam.afterMarkPosMode = kAmLeftTop;
    QovPenParam pen;
    pen.laserPower = 33;
    // Taken before the call and compared at the end, since the job has to neutralise a copy of its
    // own.
    const QovTolmParam callers = tolm;

    ASSERT_EQ(client->doLaserTemp(dev, tolm, pen), 0u);
    const TolmParam& got = rec().handedTolm;
    EXPECT_EQ(got.galvoParam.rotateAngle, 0.f);
    EXPECT_EQ(got.galvoParam.offset, ParamPoint());
    EXPECT_EQ(got.galvoParam.rotateCenter, ParamPoint());
    // Neutral is not zero for the factors: bucketX goes from 1.2 to 1, scaleY from 97 to 100 and
    // the red-light scale from 2 to 1.
    EXPECT_EQ(got.galvoParam.boxCorPar.bucketX, 1.0);
    EXPECT_EQ(got.galvoParam.boxCorPar.scaleY, 100.0);
    EXPECT_FALSE(got.galvoParam.equiCorPar.bEquiScaleCor);
    EXPECT_TRUE(got.galvoParam.equiCorPar.setValX.empty());
    EXPECT_EQ(got.redParam.offset, ParamPoint());
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(got.redParam.scale, (ParamPoint{1, 1}));
    EXPECT_EQ(got.markParam.afterMarkPosMode, kAmCenter);
    // What is not geometry stays the caller's.
    EXPECT_EQ(got.galvoParam.galvoSize, 150);
    EXPECT_TRUE(got.galvoParam.bXInvert);
    EXPECT_EQ(got.redParam.speed, 1234.f);
    EXPECT_TRUE(tolm == callers) << "the caller's record is unchanged";

    ASSERT_EQ(rec().handedPens.size(), 1u);
    EXPECT_EQ(rec().handedPens[0].laserPower, 33);
    EXPECT_EQ(rec().job.markType, 1);
    EXPECT_FALSE(rec().job.bAsyn);
    EXPECT_TRUE(rec().job.bRedLightMark);
    expectPath(handed().units.at(0).paths.at(0), {{0.2, 0.2}, {0.1, 0.1}}, 1, "test line");
    EXPECT_EQ(dev->getMarkCtrl()->getMarkPenSwitchEvent(), nullptr) << "no hook for the test line";
}

TEST_F(ServiceJobs, LaserOnAtAPoint) {
    QovTolmParam tolm;
    tolm.galvoParam.galvoSize = 88;
    QovPenParam pen;
    // Differs from the last argument of doLaserOn, which is 1, so the check at the end can tell
    // which of the two was used.
    pen.penExt.LightId = 0;
    ASSERT_EQ(client->doLaserOn(dev, tolm, pen, {5, -3}, 10, 1), 0u);
    // A shot is a path of one point with path type 2, where the lines and squares have type 1.
    expectPath(handed().units.at(0).paths.at(0), {{5, -3}}, 2, "point");
    EXPECT_EQ(rec().job.markType, 3);
    EXPECT_EQ(rec().job.pointTime, 10u);
    EXPECT_TRUE(rec().job.bAsyn);
    EXPECT_EQ(rec().job.markCount, 1u);
    EXPECT_EQ(rec().handedTolm.galvoParam.galvoSize, 88);
    ASSERT_EQ(rec().handedPens.size(), 1u);
    // The pen's extension arrives through a base pointer. The cast gives null for a missing or
    // different extension, so it is asserted before LightId is read.
    const auto* ext = dynamic_cast<const QovPenExtParam*>(rec().handedPens[0].extParam.get());
    ASSERT_NE(ext, nullptr);
    EXPECT_EQ(ext->LightId, 0) << "the pen's light, not the last argument";
}

TEST_F(ServiceJobs, RedFocusLine) {
    QovTolmParam tolm;
    // Switched off here so that the job has to switch it on itself in the record it hands over.
    tolm.ioParam.redFocusGpo.bEnable = false;
    ASSERT_EQ(client->doRedFocus(dev, tolm), 0u);
    expectPath(handed().units.at(0).paths.at(0), {{-0.5, 0}, {0.5, 0}}, 1, "focus line");
    EXPECT_EQ(rec().job.markType, 4);
    EXPECT_TRUE(rec().job.bRedLightMark);
    EXPECT_TRUE(rec().handedTolm.ioParam.redFocusGpo.bEnable);
}

// The service jobs are held to the field like every other job: nothing reaches the controller
// of a square larger than the field, a shot far outside it or a focus line a tiny field cannot
// hold (each would have been sent as moves clamped to the field's edge).
TEST_F(ServiceJobs, JobsOutsideTheFieldAreRefused) {
    QovParam set;  // a field of 120 mm
    QovTolmParam tiny;
    // A field of 0.5 centred on the origin reaches 0.25 each way. The test line, at most 0.2 out,
    // fits; the focus line, reaching 0.5, does not.
    tiny.galvoParam.galvoSize = 0.5;
    struct Case {
        const char* name;
        std::function<SdkError()> run;
        SdkError expected;
    };
    // A square of 120 reaches 60, exactly the edge of its field, and is accepted, so the limit is
    // inclusive. The square of 100 would fit alone and is refused for its axes.
    const Case cases[] = {
        {"square of 1000 mm", [&] { return client->doMarkRect(dev, set, 1000, false); }, qovlink::kOutOfField},
        {"square filling the field", [&] { return client->doMarkRect(dev, set, 120, false); }, 0},
        {"square whose axis letters leave the field", [&] { return client->doMarkRect(dev, set, 100, true); },
         qovlink::kOutOfField},
        {"laser on far away",
         [&] { return client->doLaserOn(dev, QovTolmParam(), QovPenParam(), {1e20, 1e20}, 10, 1); },
         qovlink::kOutOfField},
        {"laser on in the field", [&] { return client->doLaserOn(dev, QovTolmParam(), QovPenParam(), {5, -3}, 10, 1); },
         0},
        {"focus line wider than the field", [&] { return client->doRedFocus(dev, tiny); }, qovlink::kOutOfField},
        {"test line in a tiny field", [&] { return client->doLaserTemp(dev, tiny, QovPenParam()); }, 0},
    };
    for (const Case& c : cases) {
        // The cases share one recorder, so calls left by an accepted job would otherwise fail the
        // emptiness check of the next refused one.
        rec().calls.clear();
        EXPECT_EQ(c.run(), c.expected) << c.name;
        if (c.expected != 0) EXPECT_TRUE(rec().calls.empty()) << c.name;
    }
}

}  // namespace
