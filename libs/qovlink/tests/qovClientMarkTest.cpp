// The marking front end over a recording controller: the order of the standard job's checks,
// the document from the association, the field check, the pen table built per shape (with
// shapes beyond the document's pens and pens the document lacks), the document left as it was
// when the controller refuses a job, one pen-switch hook per device, ready-made data, and the
// safety-state setters.
#include "frontEndSupport.h"

#include "qovlink/qovDevAssoMgr.h"
#include "qovlink/qovDocMgr.h"
#include "qovlink/qovError.h"
#include "qovlink/qovMarkPenSwitchEvent.h"
#include "qovlink/qovParamMgr.h"
#include "qovlink/qovPenParam.h"

#include "mark/markControl.h"
#include "mark/markErrors.h"
#include "mark/markModuleMgr.h"
#include "param/markCtrlData.h"
#include "shape/canvas2d.h"
#include "shape/groupEntity.h"
#include "shape/imageEntity.h"
#include "testing/logCapture.h"
#include "testing/tempDir.h"
#include "utils/image.h"
#include "utils/logger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace {

using namespace qov_test;

// Each test marks through a new client on a new recording device, whose controller keeps the
// shapes, pens and calls it was handed. Documents and associations live in process-wide managers
// instead, so they have to be emptied after each test.
class FrontEnd : public ::testing::Test {
protected:
    void TearDown() override {
        QovDevAssoMgr::instance()->reset();
        QovDocMgr::instance()->reset();
    }

    // The entry "default" with a field of side size.
    static QovTolmParam field(double size) {
        // The field is centred on the origin: a size of 100 puts its edges at -50 and 50 on both
        // axes.
        QovTolmParam entry;
        entry.galvoParam.galvoSize = size;
        return entry;
    }
    static QovMarkCtrlData job(int32_t type = 1) {
        QovMarkCtrlData ctrl;
        ctrl.markType = type;
        return ctrl;
    }

    std::shared_ptr<QovClientProcess> client = std::make_shared<QovClientProcess>(nullptr, ExtInfo{});
    std::shared_ptr<QovDev> dev = recordingDev("card-1");
};

// Rows with several flags set pin the order of the checks: device, door, stop input, pause, laser
// alarm. A red-light preview skips the door check only; the stop input still refuses it.
TEST_F(FrontEnd, CheckOrderOfTheStandardJob) {
    struct Case {
        const char* name;
        bool door, stop, pause, alarm, red, withDoc, validDev;
        SdkError expected;
    };
    const Case cases[] = {
        {"all clear", false, false, false, false, false, true, true, 0},
        {"no device", false, false, false, false, false, true, false, qovlink::kInvalidDevice},
        {"door open", true, false, false, false, false, true, true, qovlink::kDoorOpen},
        {"door open, red-light preview passes", true, false, false, false, true, true, true, 0},
        {"door open and stop input: the door first", true, true, false, false, false, true, true, qovlink::kDoorOpen},
        {"door open, preview, stop input", true, true, false, false, true, true, true, qovlink::kStopInput},
        {"stop input before pause", false, true, true, true, false, true, true, qovlink::kStopInput},
        {"pause before the alarm", false, false, true, true, false, true, true, qovlink::kPauseInput},
        {"laser alarm", false, false, false, true, false, true, true, 0x300021},
        {"no document and no association", false, false, false, false, false, false, true, qovlink::kNoDocument},
        {"device before everything", true, true, true, true, false, false, false, qovlink::kInvalidDevice},
    };
    // The client is shared by the rows, so each pass sets all four states again; otherwise a row
    // would inherit the flags of the one before.
    for (const Case& c : cases) {
        auto doc = docOf({box(-5, -5, 10, 10)});
        client->setDoorState(c.door);
        client->setStopState(c.stop, 3);
        client->setPauseState(c.pause);
        client->setLaserAlarmState(c.alarm);
        QovMarkCtrlData ctrl = job();
        ctrl.bRedLightMark = c.red;
        // A new device for each row starts with an empty call list, which the count of starts
        // below relies on.
        auto target = c.validDev ? recordingDev("card-2") : std::shared_ptr<QovDev>();
        EXPECT_EQ(client->doMark(target, ctrl, c.withDoc ? doc : nullptr), c.expected) << c.name;
        // The checks of the standard job alone, without a start.
        std::shared_ptr<QovDoc> given = c.withDoc ? doc : nullptr;
        EXPECT_EQ(client->checkBeforMark(target, ctrl, given), c.expected) << c.name;
        if (c.validDev) {
            const auto& calls = recorder(target)->calls;
            // Counted after both calls, so exactly one "doMark" also proves that checkBeforMark on
            // its own starts nothing.
            const bool started = std::count(calls.begin(), calls.end(), "doMark") == 1;
            EXPECT_EQ(started, c.expected == 0) << c.name << ": only a passing job starts, once";
        }
    }
}

TEST_F(FrontEnd, DocumentFromTheAssociation) {
    const testing_fakes::TempDir dir("frontEndAsso");
    auto first = docOf({box(-1, -1, 2, 2, 0, {}, "first")});
    auto second = docOf({box(-1, -1, 2, 2, 0, {}, "second")});
    const std::wstring a = L"a.qov", b = L"b.qov";
    // The path is widened character by character, which suits a plain ASCII folder name.
    const std::string folder = dir.path() + "/";
    ASSERT_EQ(QovDocMgr::instance()->saveAs(first, std::wstring(folder.begin(), folder.end()).append(a).c_str(), {}), 0u);
    ASSERT_EQ(QovDocMgr::instance()->saveAs(second, std::wstring(folder.begin(), folder.end()).append(b).c_str(), {}),
              0u);
    // The association is found by the device's identity "card-1" and lists bare file names, while
    // the documents were saved under full paths.
    ASSERT_EQ(QovDevAssoMgr::instance()->setAssoData(dev, {"card-1", "", {a, b}}), 0u);

    // A null document is what sends the client to the association.
    ASSERT_EQ(client->doMark(dev, job(), nullptr), 0u);
    ASSERT_EQ(recorder(dev)->handedShapes.size(), 1u);
    EXPECT_EQ(recorder(dev)->handedShapes[0]->name, "first") << "the first name of the association";

    // The first document closed: no document, although the second is open.
    ASSERT_EQ(QovDocMgr::instance()->closeDoc(first), 0u);
    // Both failures below return kNoDocument; only the logged text tells a listed document that is
    // not open from a device without an association.
    testing_fakes::LogCapture log;
    EXPECT_EQ(client->doMark(dev, job(), nullptr), qovlink::kNoDocument);
    EXPECT_NE(log.text().find("no doc in the docList"), std::string::npos);

    // A document given needs no association.
    auto loose = recordingDev("card-9");
    // "card-9" has no association, so this passes only because the document is handed over
    // directly.
    EXPECT_EQ(client->doMark(loose, job(), second), 0u);
    EXPECT_EQ(client->doMark(loose, job(), nullptr), qovlink::kNoDocument);
    EXPECT_NE(log.text().find("no doc in the assoData"), std::string::npos);
}

TEST_F(FrontEnd, FieldCheck) {
    struct Case {
        const char* name;
        int32_t markType;
        RectF2d shape;
        SdkError expected;
    };
    // With a size of 100 the edges are at -50 and 50 and belong to the field: x -50 with width 100
    // ends at 50 and passes, while 40 + 10.001 = 50.001 is refused. Type 16 passes even with x at
    // -60.
    const Case cases[] = {
        {"touching both x edges", 1, {-50, -1, 100, 2}, 0},
        {"touching both y edges", 101, {-1, -50, 2, 100}, 0},
        {"left edge beyond", 1, {-50.001, -1, 10, 2}, qovlink::kOutOfField},
        {"right edge beyond", 1, {40, -1, 10.001, 2}, qovlink::kOutOfField},
        {"bottom beyond, dual light", 101, {-1, -50.001, 2, 2}, qovlink::kOutOfField},
        {"top beyond", 1, {-1, 49, 2, 1.001}, qovlink::kOutOfField},
        {"laser on at a point: the beam would fire at the field's corner", 3, {-50.001, -1, 10, 2},
         qovlink::kOutOfField},
        {"red-light focus", 4, {-1, 49, 2, 1.001}, qovlink::kOutOfField},
        {"rotary move: no field check", 16, {-60, -1, 10, 2}, 0},
    };
    for (const Case& c : cases) {
        // Pen 3 differs from slot 0, which a single shape would be given, so a slot written to the
        // shape by a refused job would show.
        auto shape = box(c.shape.x, c.shape.y, c.shape.width, c.shape.height, 3);
        auto doc = docOf({shape});
        EXPECT_EQ(client->doMark(dev, field(100), job(c.markType), doc), c.expected) << c.name;
        if (c.expected != 0) {
            EXPECT_EQ(shape->penNo, 3) << c.name << ": a refused job leaves the pens";
        }
    }
}

// The controller gets one pen slot per marked shape, filled from the shape's document pen and then
// overridden by the shape's own settings. The slot numbers travel beside the shapes and never
// replace their pen numbers.
TEST_F(FrontEnd, PenTablePerShape) {
    // The values are power, mark count, light, speed and speed share; the sixth, used below, makes
    // the box invisible. s0 and s1 both use pen 5 with different values, so one pen has to yield
    // two slots.
    BoxProps a{40, 2, 0, 500.0f, 20.0f}, b{55, 3, 1, 600.0f, 25.0f};
    auto s0 = box(0, 0, 1, 1, 5, a), s1 = box(2, 0, 1, 1, 5, b), s2 = box(4, 0, 1, 1, 2, {});
    auto hidden = box(6, 0, 1, 1, 7, BoxProps{1, 1, 1, 1, 1, true});
    auto doc = docOf({s0, hidden, s1, s2});
    ASSERT_EQ(client->doMark(dev, field(100), job(1), doc), 0u);
    RecordingControl& rec = *recorder(dev);
    // Everything the job needs is handed over before doMark, the pen-switch hook last.
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"shapes", "pens", "tolm", "datafeed", "hook", "doMark"}));
    ASSERT_EQ(rec.handedShapes, (ShapeList{s0, s1, s2})) << "the invisible shape is not marked";
    // Three marked shapes fit into the document's 32 pens, so the table does not grow.
    ASSERT_EQ(rec.handedPens.size(), 32u);

    struct Expect {
        int sourcePen, power, times, light;
        float speed;
    };
    // Rows follow the marked shapes and not the pen numbers. The hidden box takes no slot, so s1
    // has slot 1 although it stands third in the document.
    const Expect expected[] = {{5, 40, 2, 0, 500.0f}, {5, 55, 3, 1, 600.0f}, {2, 10, 1, 1, 100.0f}};
    for (int i = 0; i < 3; ++i) {
        const PenParam& slot = rec.handedPens[size_t(i)];
        const Expect& e = expected[i];
        EXPECT_EQ(slot.penId, i) << "slot " << i << " keeps its own id";
        EXPECT_EQ(std::string(slot.penName), "pen" + std::to_string(e.sourcePen)) << i;
        // The name and the jump speed identify the source pen, since pen n carries the jump speed
        // 1000 + n: slots 0 and 1 both show 1005, slot 2 shows 1002. Neither is among the shape's
        // own settings.
        EXPECT_EQ(slot.jumpSpeed, 1000.0f + float(e.sourcePen)) << i;
        EXPECT_EQ(slot.laserPower, e.power) << i;
        EXPECT_EQ(slot.markCount, e.times) << i;
        EXPECT_EQ(slot.runSpeed, e.speed) << i;
        const auto* ext = dynamic_cast<const QovPenExtParam*>(slot.extParam.get());
        ASSERT_NE(ext, nullptr);
        EXPECT_EQ(ext->LightId, e.light) << i;
        // The controller looks up the slot by the shape's position in the handed list; this list
        // is the only link between a shape and its slot.
        EXPECT_EQ(rec.getModuleMgr()->getShapePens().at(size_t(i)), i) << "shape " << i << " marks with slot " << i;
        EXPECT_EQ(rec.handedShapes[size_t(i)]->penNo, e.sourcePen) << "the shape keeps its own pen";
        EXPECT_EQ(propertyInt(*rec.handedShapes[size_t(i)], "penid"), e.sourcePen);
    }
    EXPECT_EQ(hidden->penNo, 7);
    // The property is absent here, which propertyInt shows as -1; marked shapes get their own pen
    // number in it.
    EXPECT_EQ(propertyInt(*hidden, "penid"), -1) << "an unmarked shape is not touched";
    EXPECT_EQ(std::string(rec.handedPens[3].penName), "pen3") << "slots past the marked shapes stay";

    // Every other mark type takes the speed share.
    ASSERT_EQ(client->doMark(dev, field(100), job(2), docOf({box(0, 0, 1, 1, 0, a)})), 0u);
    // The same box gave 500 under type 1; type 2 takes its fifth value, 20, instead.
    EXPECT_EQ(rec.handedPens[0].runSpeed, 20.0f);
    ASSERT_EQ(client->doMark(dev, field(100), job(2), docOf({box(0, 0, 1, 1, 0)})), 0u);
    EXPECT_EQ(rec.handedPens[0].runSpeed, 100.0f);
}

TEST_F(FrontEnd, ShapesBeyondTheDocumentsPensGetPensOfTheirOwn) {
    // 40 shapes on 32 pens, each with a power of its own, except that shape 39 repeats
    // shape 35's setting (pen 3, power 65).
    ShapeList shapes;
    // Shape 35 has pen 35 % 4 = 3 and power 30 + 35 = 65. Shape 39 also has pen 3 and is given 65
    // in place of 69, which makes it the one repeated setting.
    for (int i = 0; i < 40; ++i) {
        const int power = i == 39 ? 65 : 30 + i;
        shapes.push_back(box(i * 0.5, 0, 0.4, 0.4, uint8_t(i % 4), BoxProps{power, 1, 1, 100.0f, 30.0f}));
    }
    auto doc = docOf(shapes);
    ASSERT_EQ(client->doMark(dev, field(100), job(1), doc), 0u);
    const RecordingControl& rec = *recorder(dev);
    // Shapes 0 to 31 fill the table, shapes 32 to 38 add seven slots, and shape 39 adds none: 39
    // in all.
    ASSERT_EQ(rec.handedPens.size(), 32u + 7u) << "one slot per distinct setting past the table";
    const std::vector<uint8_t> slots = rec.getModuleMgr()->getShapePens();
    ASSERT_EQ(slots.size(), 40u);
    for (int i = 0; i < 40; ++i) {
        const uint8_t slot = slots[size_t(i)];
        EXPECT_EQ(shapes[size_t(i)]->penNo, i % 4) << "shape " << i << " keeps its own pen";
        // The pen is reached through the slot. The shape's own number, 0 to 3, would lead to a
        // slot made for another shape.
        const PenParam& pen = rec.handedPens[slot];
        EXPECT_EQ(pen.penId, int(slot)) << i;
        EXPECT_EQ(pen.laserPower, propertyInt(*shapes[size_t(i)], "Power")) << "shape " << i << " marks with its own power";
        EXPECT_EQ(std::string(pen.penName), "pen" + std::to_string(i % 4)) << i;
    }
    EXPECT_EQ(slots[39], slots[35]) << "equal settings share a slot";
    // Slots are given in shape order: the last one inside the table and the last one added both
    // equal their shape's index.
    EXPECT_EQ(slots[31], 31);
    EXPECT_EQ(slots[38], 38);
}

// A document is marked as often as asked, whatever its size: no slot of a job stays on the
// shapes, so each job reads the shapes' own pens again and marks every shape with its own pen's
// values and its own power.
TEST_F(FrontEnd, ADocumentOfAnySizeIsMarkedJobAfterJob) {
    // 32 shapes just fill the pen table and 33 is the first count past it. With 1000 there are
    // more shapes than a one-byte slot number can tell apart, so equal settings have to share
    // slots.
    for (int count : {32, 33, 1000}) {
        ShapeList shapes;
        // Pen (i * 7) % 32 and power 10 + i % 5 give at most 32 * 5 = 160 different settings,
        // which still fit into one-byte slot numbers. The positions stay inside the field of 100:
        // x runs from -40 to 39, and 1000 shapes reach y = 9.
        for (int i = 0; i < count; ++i)
            shapes.push_back(box((i % 40) * 2.0 - 40, (i / 40) * 2.0 - 40, 1, 1, uint8_t((i * 7) % 32),
                                 BoxProps{10 + i % 5, 1, 1, 100.0f, 30.0f}));
        auto doc = docOf(shapes);
        // The repeats matter: a slot left on a shape by the first job would be read as its pen by
        // the second and bring in another pen's values.
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(std::to_string(count) + " shapes, job " + std::to_string(round + 1));
            ASSERT_EQ(client->doMark(dev, field(100), job(1), doc), 0u);
            const RecordingControl& rec = *recorder(dev);
            const std::vector<uint8_t> slots = rec.getModuleMgr()->getShapePens();
            ASSERT_EQ(slots.size(), size_t(count));
            for (int i = 0; i < count; ++i) {
                // 7 and 32 have no common factor, so 32 shapes in a row use each pen once, mostly
                // at a place other than their own index: shape 5 has pen 35 % 32 = 3.
                const int own = (i * 7) % 32;
                ASSERT_EQ(shapes[size_t(i)]->penNo, own) << "shape " << i << " keeps its pen";
                // This has to be fatal, as the next statement indexes the pen table with the slot.
                ASSERT_LT(slots[size_t(i)], rec.handedPens.size());
                const PenParam& pen = rec.handedPens[slots[size_t(i)]];
                ASSERT_EQ(std::string(pen.penName), "pen" + std::to_string(own)) << "shape " << i;
                ASSERT_EQ(pen.jumpSpeed, 1000.0f + float(own)) << "shape " << i;
                ASSERT_EQ(pen.laserPower, 10 + i % 5) << "shape " << i;
            }
        }
    }
}

// These jobs fail while the pen table is being built, before the controller is involved, so
// neither the controller nor the document may show a trace of them.
TEST_F(FrontEnd, RefusedHandOversLeaveTheDocument) {
    struct Case {
        const char* name;
        // A function and not a list, so the boxes of a case are made only when its turn comes.
        std::function<ShapeList()> shapes;
        int pens;
        SdkError expected;
    };
    // Four pens are numbered 0 to 3, so pen 4 does not exist. One such shape refuses the whole
    // job, although the box on pen 1 could be marked.
    const Case cases[] = {
        {"a pen number the document does not have", [] { return ShapeList{box(0, 0, 1, 1, 1), box(2, 0, 1, 1, 4)}; },
         4, qovlink::kNoShapeToMark},
        {"only invisible shapes", [] { return ShapeList{box(0, 0, 1, 1, 1, BoxProps{1, 1, 1, 1, 1, true})}; }, 4,
         qovlink::kNoShapeToMark},
        {"more distinct settings than pen numbers",
         [] {
             ShapeList many;
             // Power i % 101 and count 1 + i / 101 never repeat as a pair: i = 0 gives 0 and 1, i
             // = 101 gives 0 and 2. That makes 300 settings against the 256 values of a one-byte
             // pen number.
             for (int i = 0; i < 300; ++i) many.push_back(box(0, 0, 1, 1, 1, BoxProps{i % 101, 1 + i / 101, 1, 100, 30}));
             return many;
         },
         4, qovlink::kPenTableFull},
    };
    for (const Case& c : cases) {
        const ShapeList shapes = c.shapes();
        auto doc = docOf(shapes, c.pens);
        std::vector<uint8_t> before;
        for (const auto& s : shapes) before.push_back(s->penNo);
        // The device is shared by the cases, so earlier calls are dropped before the list is
        // expected to be empty.
        recorder(dev)->calls.clear();
        EXPECT_EQ(client->doMark(dev, field(100), job(1), doc), c.expected) << c.name;
        EXPECT_TRUE(recorder(dev)->calls.empty()) << c.name << ": the controller got nothing";
        for (size_t i = 0; i < shapes.size(); ++i) {
            EXPECT_EQ(shapes[i]->penNo, before[i]) << c.name;
            // Checking the pen number alone would miss a "penid" written before the refusal.
            EXPECT_FALSE(shapes[i]->property.contains("penid")) << c.name;
        }
    }
}

// Here the refusal comes from the controller's doMark, after the shapes and pens were handed over.
// Pens, "penid" and fills must then read as they did before the call.
TEST_F(FrontEnd, AJobTheControllerRefusesLeavesTheDocument) {
    // The fill layer carries a pen number of its own beside the shape's, so both are checked after
    // the refusal.
    auto filled = box(0, 0, 2, 2, 6);
    FillParam fill = filled->getFillParam();
    fill.layer[0].enabled = true;
    fill.layer[0].penID = 6;
    fill.layer[0].fillType = 4;
    filled->setFillParam(fill);
    auto plain = box(3, 0, 1, 1, 2);
    plain->property.set("penid", 9);  // left by an earlier job
    auto member = box(5, 0, 1, 1, 4);
    // The group is marked as one shape with one slot; its second member has pen 4 against the
    // group's 3, so a slot or the group's pen spreading to the members would show.
    auto group = std::make_shared<GroupEntity>(ShapeList{box(5, 2, 1, 1, 3), member}, "group");
    group->penNo = 3;
    group->generateLogicPath();
    auto doc = docOf({filled, plain, group});
    recorder(dev)->markResult = 0x300016;  // a job is already running
    // Type 16 is chosen because an accepted rotary move rewrites enabled fills to type 2; after
    // the refusal the layer must still have type 4.
    EXPECT_EQ(client->doMark(dev, field(100), job(16), doc), 0x300016u);
    EXPECT_EQ(filled->penNo, 6);
    EXPECT_EQ(plain->penNo, 2);
    // A value from an earlier job has to survive as it was, while the filled box, which had no
    // "penid", must still have none.
    EXPECT_EQ(propertyInt(*plain, "penid"), 9);
    EXPECT_EQ(group->penNo, 3);
    EXPECT_EQ(member->penNo, 4) << "a group's members keep their own pens";
    EXPECT_FALSE(filled->property.contains("penid"));
    EXPECT_EQ(filled->getFillParam().layer[0].penID, 6);
    EXPECT_EQ(filled->getFillParam().layer[0].fillType, 4);

    // Taken: the slots go to the controller beside the shapes, which keep their pens (their own
    // pens in "penid" too).
    recorder(dev)->markResult = 0;
    ASSERT_EQ(client->doMark(dev, field(100), job(1), doc), 0u);
    // Three slots for three top-level shapes: the group's members are not counted.
    EXPECT_EQ(recorder(dev)->getModuleMgr()->getShapePens(), (std::vector<uint8_t>{0, 1, 2}));
    EXPECT_EQ(filled->penNo, 6);
    EXPECT_EQ(plain->penNo, 2);
    // The accepted job replaces the old 9 with the shape's own pen, not with its slot 1.
    EXPECT_EQ(propertyInt(*plain, "penid"), 2);
    EXPECT_EQ(member->penNo, 4);
    EXPECT_EQ(filled->getFillParam().layer[0].penID, 6);
}

// A rotary move changes the fill settings on the document's own shapes, and the change is still
// there after the job is taken. Only enabled layers are rewritten.
TEST_F(FrontEnd, RotaryMoveRewritesTheFills) {
    // The projection type picks the fill angle: 0 gives 0 degrees and 1 gives 90, whatever angle
    // the layer had.
    for (int projection : {0, 1}) {
        auto shape = box(0, 0, 2, 2, 1);
        FillParam fill = shape->getFillParam();
        fill.layer[0].enabled = true;
        // The outline flag and the angle of 45 are set so that the rewrite has something to
        // change; layer 2 keeps its other settings to show that each enabled layer is treated.
        fill.layer[0].enableOutline = true;
        fill.layer[0].fillAngle = 45;
        fill.layer[2].enabled = true;
        fill.layer[1].fillType = 4;  // disabled: left alone
        shape->setFillParam(fill);
        auto unfilled = box(3, 0, 1, 1, 1);
        QovMarkCtrlData ctrl = job(16);
        // The projection type travels in the job's extension record, not in the job data itself.
        AxRotMoveCtrlData rot;
        rot.nProjectType = projection;
        ctrl.extParam.setExtParam(rot);
        ASSERT_EQ(client->doMark(dev, field(100), ctrl, docOf({shape, unfilled})), 0u);
        const FillParam got = shape->getFillParam();
        for (int l : {0, 2}) {
            EXPECT_EQ(got.layer[l].fillType, 2) << l;
            EXPECT_EQ(got.layer[l].fillAngle, projection ? 90.0 : 0.0) << l;
            EXPECT_FALSE(got.layer[l].enableOutline) << l;
            EXPECT_EQ(got.layer[l].penID, fill.layer[l].penID) << l << ": the fill keeps its pen";
        }
        EXPECT_EQ(got.layer[1].fillType, 4);
        EXPECT_FALSE(unfilled->getFillParam().isFillEnabled()) << "no fill is made";
    }
}

// The hook is tied to the device and not to the client or the document, which are the same for
// both jobs here.
TEST_F(FrontEnd, EachDeviceHasItsOwnPenSwitchHook) {
    auto other = recordingDev("card-2");
    auto doc = docOf({box(0, 0, 1, 1)});
    ASSERT_EQ(client->doMark(dev, field(100), job(), doc), 0u);
    ASSERT_EQ(client->doMark(other, field(100), job(), doc), 0u);
    const auto first = dev->getMarkCtrl()->getMarkPenSwitchEvent();
    const auto second = other->getMarkCtrl()->getMarkPenSwitchEvent();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    // The hook set on the controller is the very object the client returns for that device, so a
    // change made through one is seen by the other.
    EXPECT_EQ(first, std::static_pointer_cast<MarkPenSwitchEvent>(client->penSwitchEvent(dev)));
    EXPECT_EQ(second, std::static_pointer_cast<MarkPenSwitchEvent>(client->penSwitchEvent(other)));
    EXPECT_EQ(client->penSwitchEvent(nullptr), nullptr);
}

// Ready-made data brings its own parameter set and goes out without shapes or a document. doMark
// installs the pen-switch hook; doMark2 takes the same path but removes it.
TEST_F(FrontEnd, ReadyMadeData) {
    QovParam set;
    set.penPars.resize(2);
    set.penPars[1].laserPower = 77;
    // The correction entry named "default" is the one handed to the controller, as the offset read
    // back below shows.
    set.tolmPars.getParam("default").galvoParam.offset = ParamPoint{1.5, -2};
    set.ctrlData.markType = 7;

    MarkData empty;
    EXPECT_EQ(client->doMark(dev, set, empty), qovlink::kNoShapeToMark);
    EXPECT_EQ(client->doMark2(dev, set, empty), qovlink::kNoShapeToMark);
    // The data is empty here too, so this result shows that the device is checked before the data.
    EXPECT_EQ(client->doMark(nullptr, set, empty), qovlink::kInvalidDevice);

    MarkData action;  // no unit path, but an item
    action.info.setExtParam(MarkDataInfoGpo());
    RecordingControl& rec = *recorder(dev);
    rec.calls.clear();
    ASSERT_EQ(client->doMark(dev, set, action), 0u);
    // No "shapes" or "datafeed" step as in a document job, and the hook is set first instead of
    // last.
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"hook", "pens", "tolm", "doMarkData"}));
    ASSERT_EQ(rec.handedPens.size(), 2u);
    EXPECT_EQ(rec.handedPens[1].laserPower, 77);
    EXPECT_EQ(rec.handedTolm.galvoParam.offset, (ParamPoint{1.5, -2}));
    EXPECT_EQ(rec.job.markType, 7);
    ASSERT_EQ(rec.handedData.size(), 1u);

    rec.calls.clear();
    ASSERT_EQ(client->doMark2(dev, set, action), 0u);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"no hook", "pens", "tolm", "doMarkData"}));
    // The doMark above had installed a hook, so null here means that doMark2 took it away and did
    // not merely leave it unset.
    EXPECT_EQ(dev->getMarkCtrl()->getMarkPenSwitchEvent(), nullptr);
}

// Ready-made data is held to the field as a document job is, by every point it carries: a dot
// at (1e20, 1e20) would otherwise be sent as jumps to the field's corner.
TEST_F(FrontEnd, ReadyMadeDataMustLieInTheField) {
    // Every ordered comparison with NaN is false, so a check that only asks whether a point lies
    // beyond an edge would let it through.
    const double nan = std::nan("");
    struct Case {
        const char* name;
        int32_t markType;
        std::vector<MPointF2d> points;
        SdkError expected;
    };
    // The points alone are judged against -50 and 50. Types 1, 3, 4 and 101 are held to the field;
    // type 16 is let through even at x = 70.
    const Case cases[] = {
        {"inside", 1, {{0, 0}, {49, -49}}, 0},
        {"touching the edges", 1, {{-50, -50}, {50, 50}}, 0},
        {"a dot far away", 1, {{1e20, 1e20}}, qovlink::kOutOfField},
        {"just beyond", 1, {{0, 0}, {50.001, 0}}, qovlink::kOutOfField},
        {"a point without a place", 1, {{nan, 0}}, qovlink::kOutOfField},
        {"an infinite point", 1, {{0, -std::numeric_limits<double>::infinity()}}, qovlink::kOutOfField},
        {"laser on at a point", 3, {{60, 0}}, qovlink::kOutOfField},
        {"red-light focus", 4, {{0, -60}, {0, 0}}, qovlink::kOutOfField},
        {"dual light", 101, {{-51, 0}, {0, 0}}, qovlink::kOutOfField},
        {"rotary move: not in the field's terms", 16, {{60, 0}, {70, 0}}, 0},
    };
    for (const Case& c : cases) {
        QovParam set;
        set.tolmPars.getParam("default").galvoParam.galvoSize = 100;
        set.ctrlData.markType = c.markType;
        MarkData data;
        data.units.resize(1);
        PathData path;
        // A single point is sent as path type 2 and a list of points as type 1.
        path.pathType = c.points.size() == 1 ? 2 : 1;
        path.points = c.points;
        data.units[0].paths.push_back(path);
        RecordingControl& rec = *recorder(dev);
        // Both entries have to apply the same check, since doMark2 is a way to the controller of
        // its own.
        for (bool hook : {true, false}) {
            rec.calls.clear();
            EXPECT_EQ(hook ? client->doMark(dev, set, data) : client->doMark2(dev, set, data), c.expected) << c.name;
            if (c.expected != 0) EXPECT_TRUE(rec.calls.empty()) << c.name << ": the controller got nothing";
        }
    }
}

// A device whose controller runs a job: every entry refuses a second job before it hands
// anything over (the running job would read shapes freed under it), and the document keeps
// its pens.
TEST_F(FrontEnd, ASecondJobIsRefusedBeforeTheHandOver) {
    RecordingControl& rec = *recorder(dev);
    // This state alone makes the device busy; the entries below are otherwise ordinary jobs.
    rec.state.markState = kMarkMarking;
    auto shape = box(0, 0, 2, 2, 3);
    auto doc = docOf({shape});
    QovParam set;
    MarkData data;
    data.units.resize(1);
    PathData line;
    line.points = {MPointF2d(0, 0), MPointF2d(1, 1)};
    data.units[0].paths.push_back(line);
    // The entries share one list because the rule is the same for each way to start a job; a new
    // one belongs here as well.
    const std::vector<std::pair<const char*, std::function<SdkError()>>> entries = {
        {"standard job", [&] { return client->doMark(dev, job(), doc); }},
        {"chosen entry", [&] { return client->doMark(dev, field(100), job(), doc); }},
        {"ready-made data", [&] { return client->doMark(dev, set, data); }},
        {"ready-made data without the hook", [&] { return client->doMark2(dev, set, data); }},
        {"square", [&] { return client->doMarkRect(dev, set, 10, true); }},
        {"test line", [&] { return client->doLaserTemp(dev, field(100), QovPenParam()); }},
        {"laser on", [&] { return client->doLaserOn(dev, field(100), QovPenParam(), {1, 1}, 10, 1); }},
        {"red-light focus", [&] { return client->doRedFocus(dev, field(100)); }},
    };
    for (const auto& entry : entries) {
        rec.calls.clear();
        EXPECT_EQ(entry.second(), markerr::kJobActive) << entry.first;
        // The message reads the first call only when the check fails, and then the list is not
        // empty.
        EXPECT_TRUE(rec.calls.empty()) << entry.first << ": handed " << rec.calls.front();
        EXPECT_EQ(shape->penNo, 3) << entry.first;
        EXPECT_FALSE(shape->property.contains("penid")) << entry.first;
    }
    // The same client, device and document pass once the state is idle, so the refusals above came
    // from the running job alone.
    rec.state.markState = kMarkIdle;
    EXPECT_EQ(client->doMark(dev, job(), doc), 0u) << "taken once the job has ended";
}

// The settings take effect and set 0 is replaced whatever the save gives (the save's own
// result is returned: here the configuration folder may not exist).
TEST(FrontEndParameters, ChangedSystemSettingsTakeEffectAndSetZeroIsReplaced) {
    QovClientProcess client(nullptr, ExtInfo{});
    // The settings reach process-wide objects, so the old set is kept to be put back at the end.
    const QovParam before = client.getQovParam();
    const int logLevel = utils::LogMgr::instance().logLevel();
    auto doc = QovDocMgr::instance()->createDoc(L"smooth");
    QovDocMgr::instance()->setCurrentDoc(doc);
    auto curve = box(0, 0, 1, 1);
    ASSERT_EQ(doc->addShape({curve}), 0u);
    ASSERT_EQ(curve->generateLogicPath(), 0u);
    // The path has to count as up to date first; otherwise the flag found after the change would
    // prove nothing.
    ASSERT_FALSE(curve->isPathChanged());

    QovParam changed = before;
    // The new level differs from the old one even at 255, where the cast wraps it to 0.
    changed.sysPar.smoothLevel = uint8_t(before.sysPar.smoothLevel + 1);
    // The value is chosen against the level in force, not against the stored one, so the change is
    // visible in either case.
    changed.sysPar.logLevel = uint8_t(logLevel == 2 ? 3 : 2);
    changed.penPars[0].laserPower = 71;
    changed.sysPar.defaultImageDPI = uint16_t(before.sysPar.defaultImageDPI == 150 ? 160 : 150);
    // The expected value comes from saving set 0 once more, so the check holds whether or not the
    // folder can be written.
    EXPECT_EQ(client.setQovParam(changed), QovParamMgr::instance()->save(0));
    EXPECT_EQ(Canvas2d::getSmoothLevel(), changed.sysPar.smoothLevel);
    EXPECT_EQ(utils::Image::defaultDPI(), changed.sysPar.defaultImageDPI);
    EXPECT_EQ(ImageEntity().dpiX(), changed.sysPar.defaultImageDPI) << "new pictures take it";
    EXPECT_EQ(utils::LogMgr::instance().logLevel(), changed.sysPar.logLevel);
    EXPECT_EQ(client.getQovParam().penPars[0].laserPower, 71);
    EXPECT_TRUE(curve->isPathChanged()) << "the current document's curves follow the new level";

    EXPECT_EQ(client.setQovParam(before), QovParamMgr::instance()->save(0));
    EXPECT_EQ(Canvas2d::getSmoothLevel(), before.sysPar.smoothLevel);
    EXPECT_EQ(utils::Image::defaultDPI(), before.sysPar.defaultImageDPI);
    // The level in force at the start may differ from the one stored in the set, so it is put back
    // separately.
    utils::LogMgr::instance().setLogLevel(logLevel);
    QovDocMgr::instance()->reset();
}

// The setters return whether the state changed, so a caller can act once on an edge although the
// same input is reported again and again.
TEST(FrontEndSafetyStates, Setters) {
    QovClientProcess client(nullptr, ExtInfo{});
    // -1 stands until a first stop value is given.
    EXPECT_EQ(client.stopValue(), -1);
    using Setter = bool (QovClientProcess::*)(bool);
    using Getter = bool (QovClientProcess::*)() const;
    // Pairs of member pointers run the three setters through the same sequence: set, set again,
    // read, clear.
    const std::pair<Setter, Getter> edges[] = {
        {&QovClientProcess::setFocusState, &QovClientProcess::focusState},
        {&QovClientProcess::setFlameState, &QovClientProcess::flameState},
        {&QovClientProcess::setFcousFailState, &QovClientProcess::focusFailState},
    };
    for (const auto& e : edges) {
        EXPECT_TRUE((client.*e.first)(true));
        EXPECT_FALSE((client.*e.first)(true)) << "no change, no edge";
        EXPECT_TRUE((client.*(e.second))());
        EXPECT_TRUE((client.*e.first)(false));
    }
    // The state is already false, so neither call changes it, yet the value moves from 5 to 7.
    client.setStopState(false, 5);
    client.setStopState(false, 7);
    EXPECT_EQ(client.stopValue(), 7) << "the value is kept although the state did not change";
    EXPECT_FALSE(client.stopState());
}

}  // namespace
