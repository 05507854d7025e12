// The undo history: its lists and groups, the limit, failing and throwing steps, the
// runners' records and notifications, and its clearing by open, close and destruction.
#include "undoTestSupport.h"

#include "doc/actShapeMatrixChangeEntity.h"

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>

namespace {

using namespace doc_test;
using Kinds = std::deque<ActionType>;

// A document of three boxes with an empty history.
struct ThreeBoxes {
    // doc is declared further down but has its initialiser there, so it exists before this body
    // runs. The boxes go in with one call, at x = 0, 10 and 20.
    ThreeBoxes() {
        for (int i = 0; i < 3; ++i) lines.push_back(box(10.0 * i, 0, 5, 5));
        EXPECT_EQ(doc->addShape(lines), 0u);
        // Adding the boxes leaves an undo step and a changed mark behind. Both are wiped so that
        // what a test finds later comes from its own edits.
        doc->actionMgr().clearHistory();
        doc->content().setContentChanged_s(false);
    }
    // One call is one kActionTranslate step; moves of the same box in a row are not merged, which
    // the step counts below rely on.
    void move(size_t i = 0) {
        ShapeList one{lines[i]};
        EXPECT_EQ(doc->translate(one, 1.0f, 0.0f), 0u);
    }

    // Held by shared pointer because ActionGroupGuard is constructed from one.
    std::shared_ptr<DocEntity> doc = std::make_shared<DocEntity>();
    ShapeList lines;
};

class History : public ::testing::Test, public ThreeBoxes {};

// Each row runs its script and then compares the returned code and both lists of kinds. The lists
// have their newest entry at the back: undoing translate, translate, rotate leaves redo as rotate,
// translate, translate, so the step to redo next is also at the back.
TEST_F(History, ListsAndGroupsAsOneTable) {
    struct Case {
        // Printed when a comparison fails, since the rows share the same expectations below.
        const char* name;
        std::function<SdkError(ThreeBoxes&)> run;
        SdkError result;
        Kinds undo, redo;
    };
    const std::vector<Case> cases = {
        {"undo(0) takes no step", [](ThreeBoxes& t) { t.move(); return t.doc->undo(0); }, 0, {kActionTranslate}, {}},
        {"undo beyond the list takes all",
         [](ThreeBoxes& t) {
             t.move();
             t.move(1);
             ShapeList l{t.lines[2]};
             t.doc->rotate(l, 30, {0, 0});
             // Asking for 5 steps with 3 recorded is no error: the three are undone and the result
             // is 0.
             return t.doc->undo(5);
         },
         0, {}, {kActionRotate, kActionTranslate, kActionTranslate}},
        {"a new edit empties redo",
         [](ThreeBoxes& t) {
             t.move();
             t.move();
             t.doc->undo(1);
             t.move(1);
             return SdkError(0);
         },
         0, {kActionTranslate, kActionTranslate}, {}},
        {"a new group empties redo",
         [](ThreeBoxes& t) {
             t.move();
             // Puts one step into redo, so that there is something for the group to empty.
             t.doc->undo(1);
             // The guard closes the group in its destructor, as the lambda returns, so the lists
             // compared afterwards hold the finished group.
             ActionGroupGuard g(t.doc);
             t.move(1);
             return SdkError(0);
         },
         0, {kActionGroup}, {}},
        {"an empty group leaves no trace",
         [](ThreeBoxes& t) {
             t.move();
             // Fills redo again. Opening and closing a group without an edit must leave this step
             // redoable, so opening alone may not empty the list.
             t.doc->undo(1);
             { ActionGroupGuard g(t.doc); }
             return SdkError(0);
         },
         0, {}, {kActionTranslate}},
        {"a group inside a group closes the first",
         [](ThreeBoxes& t) {
             ActionGroupGuard outer(t.doc);
             t.move();
             {
                 // Starting the inner group ends the outer one with its single move inside. When
                 // the outer guard is destroyed later, no group is open and the list stays as it
                 // is.
                 ActionGroupGuard inner(t.doc);
                 t.move(1);
             }
             t.move(2);  // the outer group was closed: recorded alone
             return SdkError(0);
         },
         0, {kActionGroup, kActionGroup, kActionTranslate}, {}},
        {"the limit drops the oldest",
         [](ThreeBoxes& t) {
             t.doc->actionMgr().setHistoryMaxSize(2);
             ShapeList l{t.lines[0]};
             // The oldest step is of another kind than the two after it, so the expected list
             // shows which one was dropped.
             t.doc->rotate(l, 10, {0, 0});
             t.move();
             t.move();
             return SdkError(0);
         },
         0, {kActionTranslate, kActionTranslate}, {}},
        {"a lower limit waits for the next step",
         [](ThreeBoxes& t) {
             for (int i = 0; i < 5; ++i) t.move();
             // Lowering the limit trims nothing by itself: five steps are still there. The
             // rotation makes six, and adding it cuts the list down to the newest one.
             t.doc->actionMgr().setHistoryMaxSize(1);
             EXPECT_EQ(t.doc->actionMgr().undoListSize(), 5u);
             ShapeList l{t.lines[0]};
             return t.doc->rotate(l, 10, {0, 0});
         },
         0, {kActionRotate}, {}},
        {"a group passes the limit until the next step",
         [](ThreeBoxes& t) {
             // Two moves fill the limit and the closing group makes three entries. The next move
             // makes four, and the list is then cut to two: the group and that move.
             t.doc->actionMgr().setHistoryMaxSize(2);
             t.move();
             t.move();
             {
                 ActionGroupGuard g(t.doc);
                 t.move();
             }
             EXPECT_EQ(t.doc->actionMgr().undoListSize(), 3u);
             t.move();
             return SdkError(0);
         },
         0, {kActionGroup, kActionTranslate}, {}},
        {"undo while a group is open",
         [](ThreeBoxes& t) {
             t.move();
             // Still open while the return expression is evaluated, so undo is refused; it closes
             // afterwards and is recorded with its one move.
             ActionGroupGuard g(t.doc);
             t.move();
             // Redo is empty here as well, which alone would give 1. The other code shows that the
             // open group is tested first.
             EXPECT_EQ(t.doc->redo(1), 0x230002u);
             return t.doc->undo(1);
         },
         0x230002, {kActionTranslate, kActionGroup}, {}},
        {"undo of an empty list", [](ThreeBoxes& t) { return t.doc->undo(1); }, 1, {}, {}},
        {"redo of an empty list", [](ThreeBoxes& t) { t.move(); return t.doc->redo(3); }, 1, {kActionTranslate}, {}},
        {"redo takes the undone steps back",
         [](ThreeBoxes& t) {
             t.move();
             t.move(1);
             t.doc->undo(2);
             return t.doc->redo(1);
         },
         0, {kActionTranslate}, {kActionTranslate}},
    };
    for (const Case& c : cases) {
        // A new document for each row, so that a history limit or leftover steps from one row
        // cannot reach the next.
        auto fresh = std::make_shared<ThreeBoxes>();
        EXPECT_EQ(c.run(*fresh), c.result) << c.name;
        EXPECT_EQ(fresh->doc->actionMgr().undoList(), c.undo) << c.name;
        EXPECT_EQ(fresh->doc->actionMgr().redoList(), c.redo) << c.name;
        EXPECT_EQ(fresh->doc->actionMgr().undoListSize(), c.undo.size()) << c.name;
        // Guards created inside a row are destroyed by the time run returns, so an open group here
        // would be one that was never finished.
        EXPECT_FALSE(fresh->doc->actionMgr().isActionGroupStarted()) << c.name;
    }
}

TEST_F(History, UndoOfNoStepStillMarksAndNotifies) {
    move();
    // Created after the move, so the events of the move itself are not among those compared.
    ReadingScope scope;
    EXPECT_EQ(doc->undo(0), 0u);
    EXPECT_TRUE(doc->content().isContentChanged_s());
    // The same three events as for an undo that does work, with an empty list of shapes.
    EXPECT_EQ(scope.handler->joined(), "prop,shapes:0,history");
}

// Handlers read the document and its history from inside every notification: an edit,
// a group or an undo that still held a lock would hang here.
TEST_F(History, NotificationsComeAfterTheLocksAreReleased) {
    ReadingScope scope;
    move(1);
    // An edit reports the history before the shapes; an undo, further down, reports the shapes
    // first and the history last.
    EXPECT_EQ(scope.handler->joined(), "history,shapes:1");
    EXPECT_EQ(scope.handler->lastShapes, ShapeList{lines[1]});
    scope.handler->events.clear();
    {
        ActionGroupGuard g(doc);
        move(0);
        ASSERT_EQ(doc->delShape(ShapeList{lines[2]}), 0u);
    }
    // Inside a group each edit still reports its shapes at once, the deletion with an empty list,
    // but the history is reported a single time, when the guard closes the group.
    EXPECT_EQ(scope.handler->joined(), "shapes:1,shapes:0,history");
    scope.handler->events.clear();
    // A move and a deletion: the whole list changed.
    EXPECT_EQ(doc->undo(1), 0u);
    EXPECT_EQ(scope.handler->joined(), "prop,shapes:0,history");
    // The handler already finds the deleted box back in the document, so the notification follows
    // the restored list.
    EXPECT_EQ(scope.handler->seenShapes, 3u);
    scope.handler->events.clear();
    // Two moves of one shape and one of another: each shape once, the earliest move last.
    move(0);
    move(1);
    move(0);
    // Undo runs from the newest move, so the boxes come up as 0, 1, 0. A box met twice keeps its
    // last place, which leaves 1, 0.
    EXPECT_EQ(doc->undo(3), 0u);
    EXPECT_EQ(scope.handler->lastShapes, (ShapeList{lines[1], lines[0]}));
}

// A step of a test's own: it counts its undos and fails or throws when told to.
class ScriptedAction : public ActBaseEntity {
public:
    ScriptedAction(DocEntity& doc, std::shared_ptr<ShapeEntity> shape, SdkError code = 0, bool throws = false)
        : ActBaseEntity(doc, kActionChangeShape), m_shape(std::move(shape)), m_code(code), m_throws(throws) {}
    // Throwing comes before counting, and a failing code is not counted either, so undone grows
    // only when the step reports success.
    SdkError undo() override {
        if (m_throws) throw std::runtime_error("broken step");
        if (m_code == 0) ++undone;
        return m_code;
    }
    SdkError redo() override {
        // Makes undone a net count: back to 0 after one undo and one redo.
        --undone;
        return 0;
    }
    // The shape a step names here is what the notifications of the history are checked against.
    ShapeList getActShapes() const override { return ShapeList{m_shape}; }
    int undone = 0;

private:
    std::shared_ptr<ShapeEntity> m_shape;
    SdkError m_code;
    bool m_throws;
};

TEST_F(History, AFailingStepKeepsWhatWasDoneAndReportsIt) {
    auto first = std::make_shared<ScriptedAction>(*doc, lines[0]);
    auto second = std::make_shared<ScriptedAction>(*doc, lines[1], err::kNotFound);
    auto third = std::make_shared<ScriptedAction>(*doc, lines[2]);
    // Steps added between start and finish go into the group, so the undo list ends up with two
    // entries: the group of three and the single step.
    ASSERT_EQ(doc->actionMgr().startActionGroup(), 0u);
    doc->actionMgr().addUndo(first);
    doc->actionMgr().addUndo(second);
    doc->actionMgr().addUndo(third);
    doc->actionMgr().finishActionGroup();
    auto single = std::make_shared<ScriptedAction>(*doc, lines[0]);
    doc->actionMgr().addUndo(single);

    ReadingScope scope;
    // The single step is undone first and moves to redo. The group then runs backwards: third
    // succeeds, second fails, and first is not reached. The group stays in the undo list although
    // part of it was undone.
    EXPECT_EQ(doc->undo(2), err::kNotFound);
    EXPECT_EQ(single->undone, 1);
    EXPECT_EQ(third->undone, 1);
    EXPECT_EQ(first->undone, 0);
    EXPECT_EQ(doc->actionMgr().undoList(), Kinds{kActionGroup});
    EXPECT_EQ(doc->actionMgr().redoList(), Kinds{kActionChangeShape});
    // What was undone before the failure is marked and reported.
    EXPECT_TRUE(doc->content().isContentChanged_s());
    // Three boxes are reported, so the one of the failing step is among them: no other step names
    // lines[1].
    EXPECT_EQ(scope.handler->joined(), "prop,shapes:3,history");
}

TEST_F(History, AThrowingStepClearsTheHistory) {
    auto good = std::make_shared<ScriptedAction>(*doc, lines[0]);
    // Added first and therefore undone last, so that good has already succeeded when the exception
    // comes.
    doc->actionMgr().addUndo(std::make_shared<ScriptedAction>(*doc, lines[1], 0, true));
    doc->actionMgr().addUndo(good);
    ReadingScope scope;
    EXPECT_EQ(doc->undo(2), 1u);
    EXPECT_EQ(good->undone, 1);
    // Even the step that was undone properly is gone from redo: after an exception neither list is
    // kept.
    EXPECT_EQ(doc->actionMgr().undoListSize() + doc->actionMgr().redoListSize(), 0u);
    EXPECT_EQ(scope.handler->joined(), "prop,shapes:1,history");
    // The history works on after it.
    move();
    EXPECT_EQ(doc->undo(1), 0u);
}

TEST_F(History, TheMatrixRunnerRecordsOnlyWhatMoved) {
    const PathsF2d first = pathsOf(lines[0]), second = pathsOf(lines[1]);
    ShapeList both{lines[0], lines[1]};
    SdkError e = doc->actionMgr().doShapeMatrixChangeAction(kActionTranslate, both, [&](MatrixAction& record) {
        record.x = 5;
        lines[0]->translate(5, 0);
        // Says how many shapes, counted from the front of the list, were really moved. With 1, the
        // step is recorded despite the error returned below, and undo moves back only the first
        // box.
        record.applied = 1;
        return err::kIllegalShape;  // the second shape could not be moved
    });
    EXPECT_EQ(e, err::kIllegalShape);
    ASSERT_EQ(doc->actionMgr().undoList(), Kinds{kActionTranslate});
    EXPECT_EQ(doc->undo(1), 0u);
    EXPECT_LT(maxDistance(pathsOf(lines[0]), first), 1e-12);
    // Had undo been applied to both boxes, this one would now lie 5 to the left of its start.
    EXPECT_LT(maxDistance(pathsOf(lines[1]), second), 1e-12);

    // Nothing moved: nothing recorded, nothing reported.
    ReadingScope scope;
    // The record is left untouched, so it counts no moved shape and the error alone comes back.
    e = doc->actionMgr().doShapeMatrixChangeAction(kActionTranslate, both, [](MatrixAction&) { return err::kIllegalShape; });
    EXPECT_EQ(e, err::kIllegalShape);
    EXPECT_EQ(doc->actionMgr().undoListSize(), 0u);
    EXPECT_TRUE(scope.handler->events.empty());

    // A shape outside the document is refused before anything runs.
    bool ran = false;
    // This box is created on the spot and was not added to the document.
    e = doc->actionMgr().doShapeMatrixChangeAction(kActionTranslate, ShapeList{box(0, 0, 1, 1)}, [&](MatrixAction&) {
        ran = true;
        return SdkError(0);
    });
    EXPECT_EQ(e, err::kNotFound);
    EXPECT_FALSE(ran);
}

TEST_F(History, AFailingOperationRecordsNothing) {
    SdkError e = doc->actionMgr().doShapeChangeAction(kActionChangeShape, lines, [](ShapeList&) { return err::kNotFound; });
    EXPECT_EQ(e, err::kNotFound);
    e = doc->actionMgr().doShapeListChangeAction(kActionSortShapes, lines, [](ShapeList&) { return err::kFailed; });
    EXPECT_EQ(e, err::kFailed);
    EXPECT_EQ(doc->actionMgr().undoListSize(), 0u);
    // The mark was cleared when the fixture was built, so a failed operation must not have set it.
    EXPECT_FALSE(doc->content().isContentChanged_s());
}

TEST_F(History, KindsOfTheSdkPassThrough) {
    // A reorder recorded by the SDK under a kind of its own, undone like any list change.
    ShapeList reversed(lines.rbegin(), lines.rend());
    ASSERT_EQ(doc->actionMgr().doShapeListChangeAction(kActionSortShapes, lines, [&](ShapeList&) {
        doc->content().setShapeList(reversed);
        return SdkError(0);
    }), 0u);
    // Compared with the plain number, so a change to the value of kActionSortShapes fails here.
    EXPECT_EQ(doc->actionMgr().undoList(), Kinds{static_cast<ActionType>(100)});
    EXPECT_EQ(doc->undo(1), 0u);
    EXPECT_EQ(doc->getShapeList(), lines);
}

// Two threads edit one document while a third reads it and its history: the history's mutex
// and the content's locks record every step whole and one at a time, and undo takes all of
// them back (run under ThreadSanitizer too).
TEST_F(History, EditsFromSeveralThreadsAreRecordedOneByOne) {
    constexpr int kMoves = 100;
    const PathsF2d start0 = pathsOf(lines[0]), start1 = pathsOf(lines[1]);
    std::atomic<int> editorsLeft{2};
    auto editor = [&](size_t i, float dx, float dy) {
        // The index and offsets are copied because the parameters of editor are gone once it
        // returns, while the thread is still running. The rest is captured by reference and
        // outlives the threads, which are joined below.
        return std::thread([&, i, dx, dy] {
            for (int n = 0; n < kMoves; ++n) {
                ShapeList one{lines[i]};
                EXPECT_EQ(doc->translate(one, dx, dy), 0u);
            }
            --editorsLeft;
        });
    };
    // No atomic needed: only the reader writes it, and it is read after that thread is joined.
    int badReads = 0;
    std::thread reader([&] {
        unsigned long last = 0;
        while (editorsLeft > 0) {
            const unsigned long steps = doc->actionMgr().undoListSize();
            // Nobody undoes while the editors run, so the step count may only grow and redo stays
            // empty. Moves change positions, not the list, so the list must equal lines at any
            // moment.
            if (steps < last || doc->actionMgr().redoListSize() != 0 || doc->getShapeList() != lines) ++badReads;
            last = steps;
            std::this_thread::yield();
        }
    });
    std::thread a = editor(0, 1.0f, 0.0f), b = editor(1, 0.0f, 1.0f);
    a.join();
    b.join();
    reader.join();

    EXPECT_EQ(badReads, 0);
    // Round brackets make 200 entries of one kind; braces would mean a list of two values.
    EXPECT_EQ(doc->actionMgr().undoList(), Kinds(2 * kMoves, kActionTranslate));
    auto moved = [](PathsF2d paths, double dx, double dy) {
        for (auto& path : paths)
            for (auto& p : path) p = PointF2d{p.x + dx, p.y + dy};
        return paths;
    };
    // 100 moves of 1 shift the first box by 100 along x and the second by 100 along y; a lost or
    // doubled move would show as a whole unit.
    EXPECT_LT(maxDistance(pathsOf(lines[0]), moved(start0, kMoves, 0)), 1e-9);
    EXPECT_LT(maxDistance(pathsOf(lines[1]), moved(start1, 0, kMoves)), 1e-9);
    ASSERT_EQ(doc->undo(2 * kMoves), 0u);
    EXPECT_LT(maxDistance(pathsOf(lines[0]), start0), 1e-9);
    EXPECT_LT(maxDistance(pathsOf(lines[1]), start1), 1e-9);
}

TEST_F(History, OpenCloseAndDestructionClearIt) {
    move();
    ASSERT_EQ(doc->close(), 0u);
    EXPECT_EQ(doc->actionMgr().undoListSize(), 0u);

    // Gives the history a step again after close, so that open has something to clear.
    ASSERT_EQ(doc->addShape(lines), 0u);
    ASSERT_EQ(doc->open(utils::path()), 0u);
    EXPECT_EQ(doc->actionMgr().undoListSize(), 0u);

    // The history is what keeps a deleted shape alive; the document's end lets it go.
    auto other = std::make_shared<DocEntity>();
    // Watches the shape without keeping it alive, so expired() tells whether anybody else still
    // owns it.
    std::weak_ptr<ShapeEntity> gone;
    {
        auto shape = box(0, 0, 1, 1);
        gone = shape;
        ASSERT_EQ(other->addShape(ShapeList{shape}), 0u);
        ASSERT_EQ(other->delShape(ShapeList{shape}), 0u);
    }
    EXPECT_FALSE(gone.expired());
    // Drops the only owner of the document, and with it the history that held the deletion.
    other.reset();
    EXPECT_TRUE(gone.expired());
}

}  // namespace
