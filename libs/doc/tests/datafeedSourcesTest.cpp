// A shape's data-source list and how an edited list goes back into the document.
#include "docTestSupport.h"

#include "datafeed/fixedData.h"
#include "datafeed/sequenceData.h"

namespace {

using doc_test::CarrierShape;
using doc_test::HandlerScope;

// Exercises a list of uuid and source pairs by itself, then the way a document applies such a list
// to a shape. The two builders hand out initialized sources of different kinds, and the fixture
// files one source in the document's manager and names its uuid in two shapes. A test edits a
// list, passes it to updateDatafeed and reads back three places: the shape's uuids and text, the
// manager's entries, and the recorded notifications. The uuid beside a source in the list decides
// the outcome: a known one updates the document's object, an unknown one adds the source.
std::shared_ptr<FixedDataEntity> fixedSource(const wchar_t* content, const char* name = "") {
    auto s = std::make_shared<FixedDataEntity>();
    FixedDataParam p;
    p.content = content;
    s->changeParam(p);
    s->changeName(std::string(name));
    s->initialize();
    return s;
}

std::shared_ptr<SequenceDataEntity> sequenceSource(int64_t current) {
    auto s = std::make_shared<SequenceDataEntity>();
    SequenceDataParam p;
    p.currentValue = current;
    s->changeParam(p);
    s->initialize();
    return s;
}

TEST(DatafeedEntityList, IndexesOutOfRangeChangeNothing) {
    DatafeedEntityList list;
    EXPECT_EQ(list.indexOf("a"), -1);
    list.append("a", fixedSource(L"A"));
    list.append("b", nullptr);
    list.append("c", fixedSource(L"C"));
    // A snapshot, so that a refused swap that had already moved one of the pairs would show as a
    // difference.
    const DatafeedEntityList before = list;

    struct Swap {
        size_t i, j;
        SdkError code;
    };
    // Valid indexes are 0 to 2. The rows put the bad index on either side, and 7,7 shows that
    // equal indexes are range-checked too and not passed as a swap that does nothing.
    for (const Swap& s : {Swap{0, 3, err::kOutOfRange}, Swap{3, 0, err::kOutOfRange}, Swap{7, 7, err::kOutOfRange}}) {
        EXPECT_EQ(list.swap(s.i, s.j), s.code) << s.i << "," << s.j;
        EXPECT_EQ(list, before);
    }
    EXPECT_EQ(list.swap(0, 2), 0u);
    EXPECT_EQ(list.getDsIdList(), (std::vector<std::string>{"c", "b", "a"}));
    list.remove(3);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(list.getUuid(3), "");
    EXPECT_FALSE(list.getDatafeed(3));
    // The pair without a source gives no text.
    EXPECT_EQ(list.getContentList(), (std::vector<std::wstring>{L"C", L"A"}));
    EXPECT_EQ(list.getContent(), L"CA");
    EXPECT_TRUE(list.containDatafeed(kDatafeedFixed));
    EXPECT_FALSE(list.containDatafeed(kDatafeedSequence));
}

TEST(DatafeedEntityList, CloneCopiesSourcesWithOrWithoutTheListsUuids) {
    DatafeedEntityList list;
    auto a = fixedSource(L"A");
    list.append("listed", a);
    list.append("empty", nullptr);
    // Both clones leave out the pair without a source, so two pairs become one.
    DatafeedEntityList kept = list.clone(true), fresh = list.clone(false);
    ASSERT_EQ(kept.size(), 1u);
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(kept.getUuid(0), "listed");
    EXPECT_NE(kept.getDatafeed(0), a);
    // Without the list's uuids the pair is keyed by the copy's own uuid, which also differs from
    // the original source's, so the clone can be added beside it.
    EXPECT_EQ(fresh.getUuid(0), fresh.getDatafeed(0)->uuid());
    EXPECT_NE(fresh.getUuid(0), a->uuid());
    EXPECT_EQ(fresh.getContent(), L"A");
}

// Both shapes name the same source, so a change made through one can be observed through the
// other.
class DocumentSources : public ::testing::Test {
protected:
    void SetUp() override {
        doc->content().datafeedMgr->addDatafeed(shared);
        first->setDsIdList({shared->uuid()});
        second->setDsIdList({shared->uuid()});
        doc->content().addShape(ShapeList{first, second});
    }

    std::shared_ptr<DocEntity> doc = std::make_shared<DocEntity>();
    std::shared_ptr<FixedDataEntity> shared = fixedSource(L"OLD", "old name");
    std::shared_ptr<CarrierShape> first = std::make_shared<CarrierShape>("first");
    std::shared_ptr<CarrierShape> second = std::make_shared<CarrierShape>("second");
};

TEST_F(DocumentSources, ListOfAShapeHoldsTheDocumentsOwnSources) {
    // The unknown uuid stands first, so the result shows that it is skipped and leaves no empty
    // pair at index 0.
    first->setDsIdList({"missing", shared->uuid()});
    doc_test::ScratchFolder dir;
    doc_test::LogCapture log(dir);
    DatafeedEntityList list = doc->getDsEntityList(first);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.getDatafeed(0), shared);
    EXPECT_NE(log.text().find("data source uuid:missing is not exist in doc"), std::string::npos);
}

TEST_F(DocumentSources, UnknownUuidIsFiledUnderTheSourcesOwnUuid) {
    auto added = sequenceSource(5);
    DatafeedEntityList list;
    list.append("typed-by-hand", added);
    // Installed just before the call, so the record holds what updateDatafeed raises and nothing
    // from the setup.
    HandlerScope scope;
    doc->updateDatafeed(first, list);
    EXPECT_EQ(first->getDsIdList(), std::vector<std::string>{added->uuid()});
    EXPECT_EQ(doc->getDatafeedMgr()->getDatafeed(added->uuid()), added);
    EXPECT_FALSE(doc->getDatafeedMgr()->getDatafeed("typed-by-hand"));
    EXPECT_EQ(first->getText(), added->getData());
    EXPECT_EQ(scope.handler->joined(), "shapes:1");
}

TEST_F(DocumentSources, KnownUuidTakesOverTheStateForEveryShapeThatSharesIt) {
    DatafeedEntityList list;
    // The replacement is another object with its own uuid; the key in the list is what ties it to
    // the shared source.
    list.append(shared->uuid(), fixedSource(L"NEW", "new name"));
    doc->updateDatafeed(first, list);
    EXPECT_EQ(doc->getDatafeedMgr()->getDatafeed(shared->uuid()), shared) << "the document's object stays";
    EXPECT_EQ(shared->getData(), L"NEW");
    EXPECT_EQ(shared->getName(), "new name");
    EXPECT_EQ(first->getText(), L"NEW");
    // The other shape sees the same source, and so the next refresh gives it the new text.
    EXPECT_EQ(doc->getDsEntityList(second).getContent(), L"NEW");
}

TEST_F(DocumentSources, KnownUuidOfAnotherKindIsDropped) {
    DatafeedEntityList list;
    list.append(shared->uuid(), sequenceSource(9));
    // A marker text: when no pair survives, the shape loses its uuids but its text is not cleared.
    first->setText(L"before");
    doc->updateDatafeed(first, list);
    EXPECT_TRUE(first->getDsIdList().empty());
    EXPECT_EQ(first->getText(), L"before");
    EXPECT_EQ(doc->getDatafeedMgr()->getDatafeed(shared->uuid()), shared);
    EXPECT_EQ(shared->getData(), L"OLD");
}

TEST_F(DocumentSources, ShapeOutsideTheDocumentChangesButRaisesNothing) {
    auto outside = std::make_shared<CarrierShape>("outside");
    auto added = fixedSource(L"X");
    DatafeedEntityList list;
    list.append(added->uuid(), added);
    HandlerScope scope;
    doc->updateDatafeed(outside, list);
    EXPECT_EQ(outside->getDsIdList(), std::vector<std::string>{added->uuid()});
    // The source is still filed in the document's manager, although the shape is not one of its
    // shapes.
    EXPECT_TRUE(doc->getDatafeedMgr()->getDatafeed(added->uuid()));
    EXPECT_EQ(scope.handler->joined(), "");
}

TEST_F(DocumentSources, ManagerOfShapesSharesTheSourcesAndAnEmptyManagerIsReplaced) {
    // No shape names this source, so the manager made for the two shapes must leave it out and
    // hold the shared one once.
    auto other = fixedSource(L"other");
    doc->getDatafeedMgr()->addDatafeed(other);
    auto used = doc->getDatafeedMgr(ShapeList{first, second});
    EXPECT_EQ(used->allDatafeeds(), std::vector<std::string>{shared->uuid()});
    EXPECT_EQ(used->getDatafeed(shared->uuid()), shared);
    doc->setDatafeedMgr(nullptr);
    ASSERT_TRUE(doc->getDatafeedMgr());
    EXPECT_TRUE(doc->getDatafeedMgr()->allDatafeeds().empty());
}

}  // namespace
