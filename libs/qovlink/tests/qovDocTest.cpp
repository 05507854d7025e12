// The SDK document itself: a new document, its file with the pen table, names registered on
// open, copies, a partly readable file, the events that reach the clients and the input
// requests of the data sources.
#include "ownProcess.h"
#include "qovDocSupport.h"

#include "datafeed/databaseData.h"
#include "datafeed/keyboardData.h"
#include "qovlink/qovNameMgr.h"
#include "testing/scriptedErrorHandler.h"
#include "testing/tempDir.h"

namespace {

using qov_doc_test::DocFixture;

std::wstring wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

class QovDocFile : public DocFixture {
protected:
    testing_fakes::TempDir dir{"qovDocTest"};
    std::wstring file(const std::string& name) const { return wide(dir.file(name)); }
};

}  // namespace

TEST_F(QovDocFile, NewDocument) {
    EXPECT_EQ(doc->getQovPenArray().size(), 32u);
    EXPECT_EQ(doc->getDefaultPenId(), 0);
    EXPECT_TRUE(doc->getFilePathW().empty());
    EXPECT_EQ(doc->oversizePrompt, nullptr);
    int type = -1;
    float value = -1;
    doc->getAxisType(type, value);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(value, 0.0f);
    const QovDoc other;
    EXPECT_NE(doc->uuid(), other.uuid());
    EXPECT_EQ(doc->uuid().size(), 36u);
}

TEST_F(QovDocFile, SavedPensComeBackAxisValuesDoNot) {
    QovPenArray pens = doc->getQovPenArray();
    pens[3].laserPower = 77;
    pens[3].penExt.LightId = 0;
    doc->setQovPenArray(pens);
    doc->setDefaultPenId(3);
    doc->setAxisType(2, 1.5f);
    add({qov_doc_test::box(0, 0, 10, 5)});
    ASSERT_EQ(doc->saveAs(file("pens.qov").c_str(), SeriOption()), 0u);
    EXPECT_EQ(doc->getFilePathW(), file("pens.qov"));

    auto reopened = std::make_shared<QovDoc>();
    ASSERT_EQ(reopened->open(file("pens.qov").c_str()), 0u);
    EXPECT_EQ(reopened->getDefaultPenId(), 3);
    EXPECT_EQ(reopened->getQovPenArray()[3].laserPower, 77);
    EXPECT_EQ(reopened->getQovPenArray()[3].penExt.LightId, 0);
    EXPECT_EQ(reopened->getShapeList().size(), 1u);
    int type = -1;
    float value = -1;
    reopened->getAxisType(type, value);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(value, 0.0f);
}

// Only this test names ellipses, but the registry is one for the process: the count below is
// that of a registry that held no ellipse, so the case runs in a process of its own.
TEST_F(QovDocFile, OpenRegistersTheNamesOfTheShapes) {
    if (!qov_test::aloneInThisProcess()) return;
    add({ShapeMgr::instance()->createEllipseFromRect(RectF2d(0, 0, 4, 2), "Ellipse1"),
         ShapeMgr::instance()->createEllipseFromRect(RectF2d(5, 0, 4, 2), "Ellipse7")});
    ASSERT_EQ(doc->saveAs(file("names.qov").c_str(), SeriOption()), 0u);
    auto reopened = std::make_shared<QovDoc>();
    ASSERT_EQ(reopened->open(file("names.qov").c_str()), 0u);
    EXPECT_EQ(QovNameMgr::instance()->create(kShapeEllipse), "Ellipse3");
}

TEST_F(QovDocFile, CloneCopiesShapesPensAndPath) {
    doc->content().title = "plate";
    add({qov_doc_test::box(0, 0, 10, 5), qov_doc_test::box(20, 0, 10, 5)});
    QovPenArray pens = doc->getQovPenArray();
    pens[1].runSpeed = 250.0f;
    doc->setQovPenArray(pens);
    doc->setDefaultPenId(1);
    ASSERT_EQ(doc->saveAs(file("plate.qov").c_str(), SeriOption()), 0u);

    for (const bool givenPath : {false, true}) {
        SdkError e = 1;
        auto copy = doc->clone(givenPath ? file("other.qov").c_str() : nullptr, e);
        ASSERT_EQ(e, 0u);
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->content().title, "plate copy");
        const ShapeList shapes = copy->getShapeList();
        ASSERT_EQ(shapes.size(), 2u);
        EXPECT_NE(shapes[0], doc->getShapeList()[0]);
        EXPECT_EQ(copy->getQovPenArray()[1].runSpeed, 250.0f);
        EXPECT_EQ(copy->getDefaultPenId(), 1);
        EXPECT_TRUE(copy->content().isContentChanged_s());
        EXPECT_EQ(copy->getFilePathW(), file(givenPath ? "other.qov" : "plate.qov"));
        EXPECT_NE(copy->uuid(), doc->uuid());
    }
}

// A stored content without the pen keys: the handler is asked, the pens keep their values.
TEST_F(QovDocFile, MissingPenKeysKeepThePens) {
    testing_fakes::ScriptedErrorHandler goOn;
    auto plain = std::make_shared<DocEntity>();
    ASSERT_EQ(plain->addShape({qov_doc_test::box(0, 0, 1, 1)}), 0u);
    ASSERT_EQ(plain->saveAs(dir.file("plain.qov")), 0u);
    doc->setDefaultPenId(7);
    ASSERT_EQ(doc->open(file("plain.qov").c_str()), 0u);
    EXPECT_EQ(goOn.codes(), (std::vector<SdkError>{err::kNotFound, err::kNotFound}));
    EXPECT_EQ(doc->getDefaultPenId(), 7);
    EXPECT_EQ(doc->getQovPenArray().size(), 32u);
    EXPECT_EQ(doc->getFilePathW(), file("plain.qov")) << "the library's content was read whole";
}

// A file whose shapes could be read only in part opens with what was read and without its
// path, whatever the handler answered, so that no save replaces the file with the part.
TEST_F(QovDocFile, PartlyReadableFileOpensWithoutItsPath) {
    testing_fakes::ScriptedErrorHandler goOn;
    SeriObject rect(utils::JsonSave{});
    ASSERT_EQ(qov_doc_test::box(0, 0, 2, 2, "kept")->save(rect), 0u);
    SeriObject root(utils::JsonLoad{});
    ASSERT_EQ(root.parser(R"({"title":"t","shapes":[)" + rect.stringfy() +
                          R"(,{"type":200}],"penPar":{"params":[]},"defaultPenId":4})"),
              0u);
    SeriInfo info("qov");
    ASSERT_EQ(SeriDocument(std::move(root), &info).writeToFile(dir.file("part.qov")), 0u);

    EXPECT_NE(doc->open(file("part.qov").c_str()), 0u);
    EXPECT_EQ(doc->getShapeList().size(), 1u);
    EXPECT_EQ(doc->getDefaultPenId(), 4) << "the keys after the damage are still read";
    EXPECT_TRUE(doc->getFilePathW().empty());
}

TEST_F(QovDocFile, ShapeAndSelectionEventsReachClientsForSdkDocumentsOnly) {
    add({qov_doc_test::box(0, 0, 1, 1)});
    EXPECT_GE(client->shapeEvents, 1);
    doc->notifySelectedShapeChanged();
    EXPECT_EQ(client->selectionEvents, 1);

    const int before = client->shapeEvents;
    auto plain = std::make_shared<DocEntity>();
    ASSERT_EQ(plain->addShape({qov_doc_test::box(0, 0, 1, 1)}), 0u);
    plain->notifySelectedShapeChanged();
    EXPECT_EQ(client->shapeEvents, before);
    EXPECT_EQ(client->selectionEvents, 1);
}

TEST_F(QovDocFile, InputRequestsAskTheClients) {
    const auto keyboardBefore = KeyboardCallBackParam::g_defaultRequestNewCallback;
    const auto databaseBefore = DatabaseCallBackParam::g_defaultRequestNewCallback;
    QovDoc::init();
    auto& keyboard = KeyboardCallBackParam::g_defaultRequestNewCallback;
    auto& database = DatabaseCallBackParam::g_defaultRequestNewCallback;
    std::wstring text;
    EXPECT_EQ(keyboard(KeyboardDataParam(), text), 0u);
    EXPECT_EQ(text, L"typed");
    client->answer = false;
    EXPECT_EQ(keyboard(KeyboardDataParam(), text), err::kUserCancel);
    EXPECT_EQ(database(DatabaseCBDataParam(), text), err::kFailed);

    // Without a client the request is answered, and the text left as it was.
    QovClientMgr::instance()->removeClient(registration);
    text = L"kept";
    EXPECT_EQ(database(DatabaseCBDataParam(), text), 0u);
    EXPECT_EQ(text, L"kept");
    KeyboardCallBackParam::g_defaultRequestNewCallback = keyboardBefore;
    DatabaseCallBackParam::g_defaultRequestNewCallback = databaseBefore;
}
