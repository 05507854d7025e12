// The document's open, close and save as seen by the handler: codes, notifications, the
// changed flag, the path and the file on disk.
#include "docTestSupport.h"

#include "doc/docMgr.h"
#include "shape/shapeMgr.h"

#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using doc_test::HandlerScope;

// Drives documents through open, close and save and compares return codes, recorded notifications,
// the changed flag and the bytes on disk. The table test runs a prepare step, installs a recording
// handler with a scripted answer, runs the act and checks the row's expectations. The remaining
// tests cover paths, failed writes, shape list access and the library's load and unload. Shapes
// are mostly added through content(), and the file's bytes are read before and after an operation
// to tell whether it wrote.
std::shared_ptr<ShapeEntity> someShape() {
    return ShapeMgr::instance()->createRectFromRect(RectF2d{0, 0, 3, 3}, true, "square");
}

// One row of the table: prepare runs before the handler is installed, act runs after it, and the
// fields from code onward are what must be found then.
struct OpenCloseCase {
    const char* name;
    // Brings the document into the state the row starts from; may use the folder.
    std::function<void(DocEntity&, const doc_test::ScratchFolder&)> prepare;
    // What the handler replies when asked about closing: 1 discards, 2 saves, 3 cancels. The
    // unchanged row carries 3, so a question asked by mistake would cancel the close and fail the
    // row.
    uint8_t answer;
    std::function<SdkError(DocEntity&, const doc_test::ScratchFolder&)> act;
    SdkError code;
    // The exact sequence, joined by commas; an empty string means that nothing was raised.
    const char* events;
    size_t shapesAfter;
    bool changedAfter;
    // Whether the bytes of doc.qov differ from those before the act. A missing file reads as empty
    // text, so a document that was never saved compares equal.
    bool fileWritten;
};

const utils::path kNoPath;

void saved(DocEntity& d, const doc_test::ScratchFolder& dir) {
    d.content().addShape(someShape());
    ASSERT_EQ(d.saveAs(dir.file("doc.qov")), 0u);
}
void savedThenChanged(DocEntity& d, const doc_test::ScratchFolder& dir) {
    saved(d, dir);
    d.content().addShape(someShape());
}
void neverSavedChanged(DocEntity& d, const doc_test::ScratchFolder&) { d.content().addShape(someShape()); }
SdkError closeIt(DocEntity& d, const doc_test::ScratchFolder&) { return d.close(); }

TEST(Document, OpenAndCloseTable) {
    // The first two rows start from a changed document and expect no query, so open replaces the
    // content without asking. The last row shows that blocked signals silence beforeClose and the
    // shape notification, while the close question is still put.
    const OpenCloseCase cases[] = {
        {"open with an empty path", neverSavedChanged, 1,
         [](DocEntity& d, const doc_test::ScratchFolder&) { return d.open(kNoPath); }, 0, "shapes:0,afterOpen", 0,
         false, false},
        {"open of a missing file", neverSavedChanged, 1,
         [](DocEntity& d, const doc_test::ScratchFolder& dir) { return d.open(dir.file("missing.qov")); },
         err::kNotFound, "shapes:0,afterOpen", 0, false, false},
        {"close unchanged asks nothing", saved, 3, closeIt, 0, "beforeClose,shapes:0", 0, false, false},
        {"close changed, answer 1 discards", savedThenChanged, 1, closeIt, 0, "query,beforeClose,shapes:0", 0, false,
         false},
        {"close changed, answer 2 saves first", savedThenChanged, 2, closeIt, 0, "query,beforeClose,shapes:0", 0,
         false, true},
        {"close changed, answer 3 cancels", savedThenChanged, 3, closeIt, err::kUserCancel, "query", 2, true, false},
        {"close never saved, answer 2 fails", neverSavedChanged, 2, closeIt, err::kIllegalParam, "query", 1, true,
         false},
        {"blocked signals raise nothing on open",
         [](DocEntity& d, const doc_test::ScratchFolder&) { d.content().setBlockSignal_s(true); }, 1,
         [](DocEntity& d, const doc_test::ScratchFolder&) { return d.open(kNoPath); }, 0, "", 0, false, false},
        {"blocked signals raise nothing on close",
         [](DocEntity& d, const doc_test::ScratchFolder& dir) {
             savedThenChanged(d, dir);
             d.content().setBlockSignal_s(true);
         },
         1, closeIt, 0, "query", 0, false, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        doc_test::ScratchFolder dir;
        auto doc = std::make_shared<DocEntity>();
        row.prepare(*doc, dir);
        // Read after prepare, because prepare may itself have saved the file.
        const std::string before = doc_test::readAll(dir.file("doc.qov"));
        HandlerScope scope;
        scope.handler->answer = row.answer;
        EXPECT_EQ(row.act(*doc, dir), row.code);
        EXPECT_EQ(scope.handler->joined(), row.events);
        EXPECT_EQ(doc->content().shapes.size(), row.shapesAfter);
        EXPECT_EQ(doc->content().isContentChanged_s(), row.changedAfter);
        EXPECT_EQ(doc_test::readAll(dir.file("doc.qov")) != before, row.fileWritten);
    }
}

TEST(Document, MissingFileKeepsItsPathForTheFirstSave) {
    doc_test::ScratchFolder dir;
    SdkError error = 0;
    // The error comes back beside a usable, empty document, not in place of one.
    auto doc = DocMgr::instance()->openDocument(dir.file("new.qov").getPathA(), error);
    EXPECT_EQ(error, err::kNotFound);
    EXPECT_EQ(doc->content().filePath, dir.file("new.qov"));
    EXPECT_TRUE(doc->content().shapes.empty());
    EXPECT_EQ(DocMgr::instance()->closeDocument(nullptr), err::kIllegalParam);
}

TEST(Document, DefaultHandlerClosesAChangedDocumentWithoutSaving) {
    doc_test::ScratchFolder dir;
    auto doc = std::make_shared<DocEntity>();
    saved(*doc, dir);
    const std::string before = doc_test::readAll(dir.file("doc.qov"));
    doc->content().addShape(someShape());
    // Null selects the default handler, which lets the close go ahead without writing.
    DocEntity::setEventHandler(nullptr);
    EXPECT_EQ(doc->close(), 0u);
    EXPECT_EQ(doc_test::readAll(dir.file("doc.qov")), before);
}

TEST(Document, SaveWithoutPathIsRefused) {
    auto doc = std::make_shared<DocEntity>();
    doc->content().addShape(someShape());
    EXPECT_EQ(doc->save(), err::kIllegalParam);
    EXPECT_EQ(doc->saveAs(kNoPath), err::kIllegalParam);
    EXPECT_TRUE(doc->content().isContentChanged_s());
}

TEST(Document, SaveAsMovesLaterSavesToTheNewPath) {
    doc_test::ScratchFolder dir;
    auto doc = std::make_shared<DocEntity>();
    saved(*doc, dir);
    ASSERT_EQ(doc->saveAs(dir.file("other.qov")), 0u);
    // Read after saveAs, so a later difference could come from nothing but the save below.
    const std::string first = doc_test::readAll(dir.file("doc.qov"));
    doc->content().setTitle("renamed");
    ASSERT_EQ(doc->save(), 0u);
    EXPECT_EQ(doc_test::readAll(dir.file("doc.qov")), first);
    SdkError error = 0;
    EXPECT_EQ(DocEntity::open(dir.file("other.qov"), error)->content().title, "renamed");
}

// Runs the save where the folder's permissions apply: as root, in a child that has become
// an ordinary user. The child's exit status carries the result (0 when the code and the
// flag were as they must be).
int saveIntoReadOnlyFolder(DocEntity& doc, const utils::path& other) {
    // Gives 0 when both saves fail, the flag survives each of them and a failed saveAs has not
    // moved the document to the other path. The flag is read after each call so that neither can
    // hide the other.
    auto check = [&]() {
        SdkError a = doc.save();
        bool keptAfterSave = doc.content().isContentChanged_s();
        SdkError b = doc.saveAs(other);
        bool keptAfterSaveAs = doc.content().isContentChanged_s();
        bool pathKept = doc.content().filePath != other;
        return (a != 0 && b != 0 && keptAfterSave && keptAfterSaveAs && pathKept) ? 0 : 1;
    };
    // Root passes over the folder's permission bits, so the check there would see its writes
    // succeed.
    if (geteuid() != 0) return check();
    pid_t child = fork();
    if (child == 0) {
        // The group goes first, since the process may no longer change it once it has given up the
        // root user. Exit status 2 tells this failure from a failed check, which gives 1.
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        // _exit leaves without running the exit handlers and buffer flushes that the child
        // inherited from the test program.
        _exit(check());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // 3 stands for a child that did not end by itself, for instance one killed by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 3;
}

TEST(Document, FailedWriteReturnsItsCodeAndKeepsTheChangedFlagAndTheOldFile) {
    doc_test::ScratchFolder dir;
    auto doc = std::make_shared<DocEntity>();
    saved(*doc, dir);
    doc->content().addShape(someShape());
    const std::string before = doc_test::readAll(dir.file("doc.qov"));
    // The file stays writable for its owner; the folder is what loses its write permission.
    ASSERT_EQ(chmod(dir.file("doc.qov").getPathA().c_str(), 0644), 0);
    ASSERT_EQ(chmod(dir.path().getPathA().c_str(), 0555), 0);

    EXPECT_EQ(saveIntoReadOnlyFolder(*doc, dir.file("other.qov")), 0);

    // The check above is an EXPECT, so the test gets here even when it fails and the folder
    // becomes writable again.
    chmod(dir.path().getPathA().c_str(), 0755);
    EXPECT_EQ(doc_test::readAll(dir.file("doc.qov")), before);
    EXPECT_FALSE(dir.file("other.qov").isExist());
}

TEST(Document, ShapeListAccessRaisesChangesAndMovesLeaveTheFlag) {
    auto doc = std::make_shared<DocEntity>();
    auto a = someShape(), b = someShape();
    HandlerScope scope;
    doc->setShapeList(ShapeList{a, b});
    EXPECT_TRUE(doc->content().isContentChanged_s());
    // Cleared so that the move below is tested by itself: it notifies but must not set the flag
    // again.
    doc->content().setContentChanged_s(false);
    EXPECT_EQ(doc->shapeListMoveUp(1), 0u);
    EXPECT_EQ(doc->getShapeList(), (ShapeList{b, a}));
    EXPECT_FALSE(doc->content().isContentChanged_s());
    EXPECT_NE(doc->shapeListMoveUp(0), 0u);
    // Two notifications, from setShapeList and the successful move, both with an empty shape list;
    // the refused move adds none.
    EXPECT_EQ(scope.handler->joined(), "shapes:0,shapes:0");
    a->setSelected(true);
    EXPECT_EQ(doc->getSelectedShapes(), ShapeList{a});
}

TEST(DocLibrary, HandlerSurvivesASecondLoadAndGoesWithUnload) {
    auto mine = std::make_shared<doc_test::RecordingEvent>();
    DocEntity::setEventHandler(mine);
    ASSERT_EQ(doc::load(doc::InitParam{}), 0u);
    EXPECT_EQ(DocEntity::getEventHandler(), mine);
    auto registry = DocMgr::instance();
    doc::unload();
    EXPECT_FALSE(DocEntity::getEventHandler());
    EXPECT_FALSE(DocMgr::instance());
    // Loading again leaves the library usable for tests that follow, and shows that a new default
    // handler is made in place of the old one.
    ASSERT_EQ(doc::load(doc::InitParam{}), 0u);
    EXPECT_TRUE(DocEntity::getEventHandler());
    EXPECT_NE(DocEntity::getEventHandler(), mine);
}

}  // namespace
