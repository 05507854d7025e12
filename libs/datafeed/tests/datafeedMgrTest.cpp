// The source manager: keys, persistence of the list, cloning and the creator.
#include "datafeed/datafeedMgr.h"
#include "datafeed/fixedData.h"
#include "testing/scriptedErrorHandler.h"

#include <gtest/gtest.h>

namespace {

// Covers the manager as an ordered collection of sources under string keys: adding, reading
// values, saving, loading and cloning. Load and clone build their sources through a creator that
// belongs to the class and not to one manager, so a test that replaces it or unloads the library
// must restore the normal state before it ends. The kind defined here is unknown to the built-in
// creator; the small classes below supply a source for it and a creator that can make it.
constexpr DatafeedType kExtraKind = static_cast<DatafeedType>(128);

class ExtraParam : public DatafeedParam {
public:
    ExtraParam() : DatafeedParam(kExtraKind) {}
};

// A kind the SDK's creator would add.
class ExtraEntity : public DatafeedEntity {
public:
    // The source and its settings carry the same kind, the value by which the creator picks the
    // class when a stored source is loaded.
    ExtraEntity() : DatafeedEntity(kExtraKind) {}
    const DatafeedParam& getParam() const override { return m_param; }
    void changeParam(const DatafeedParam& p) override { m_param = static_cast<const ExtraParam&>(p); }

private:
    ExtraParam m_param;
};

class ExtraCreator : public DatafeedCreator {
public:
    std::shared_ptr<DatafeedEntity> newDatafeed(DatafeedType type, SdkError& error) override {
        if (type == kExtraKind) {
            // Clears a code left in the caller's variable by an earlier failed call.
            error = 0;
            return std::make_shared<ExtraEntity>();
        }
        // Other kinds go to the built-in creator; without this, replacing the creator would take
        // the ordinary sources away.
        return DatafeedCreator::newDatafeed(type, error);
    }
};

std::shared_ptr<FixedDataEntity> fixed(const wchar_t* content) {
    auto s = std::make_shared<FixedDataEntity>();
    FixedDataParam p;
    p.content = content;
    s->changeParam(p);
    // changeParam alone does not recompute the value, so without this step each source would still
    // read "TEXT".
    s->initialize();
    return s;
}

TEST(DatafeedMgr, EmptyManager) {
    DatafeedMgr mgr;
    EXPECT_EQ(mgr.getData({"x"}), L"");
    SeriObject obj(utils::JsonSave{});
    ASSERT_EQ(mgr.save(obj), 0u);
    SeriArray arr(utils::JsonLoad{});
    // An empty manager still writes its array. Leaving the key out would make the stored object
    // fail to load.
    ASSERT_EQ(obj.getSeriArray("datafeedMap", arr), 0u);
    EXPECT_EQ(arr.size(), 0u);
}

TEST(DatafeedMgr, KeysAndValues) {
    DatafeedMgr mgr;
    auto a = fixed(L"A"), b = fixed(L"B");
    EXPECT_EQ(mgr.addDatafeed(nullptr), err::kIllegalParam);
    EXPECT_EQ(mgr.addDatafeed(a), 0u);
    // Without an explicit key the source's uuid is the key, so adding the same source twice
    // collides.
    EXPECT_EQ(mgr.addDatafeed(a), err::kAlreadyExists);
    EXPECT_EQ(mgr.addDatafeed("b-key", b), 0u);
    EXPECT_EQ(mgr.allDatafeeds(), (std::vector<std::string>{a->uuid(), "b-key"}));
    EXPECT_EQ(mgr.getDatafeed("b-key"), b);
    EXPECT_EQ(mgr.getDatafeed(b->uuid()), nullptr) << "found by key, not by the source's uuid";

    // An unknown key keeps its place with an empty string, so results line up with the requested
    // keys.
    EXPECT_EQ(mgr.getDataList({a->uuid(), "unknown", "b-key"}), (std::vector<std::wstring>{L"A", L"", L"B"}));
    // Values are joined in the order asked, and a repeated key is read again: B, A, B.
    EXPECT_EQ(mgr.getData({"b-key", a->uuid(), "b-key"}), L"BAB");

    // Removing an unknown key has no effect; both sources are still there for the next call.
    mgr.removeDatafeed("unknown");
    mgr.removeDatafeed(std::vector<std::string>{a->uuid(), "b-key"});
    EXPECT_TRUE(mgr.allDatafeeds().empty());
}

TEST(DatafeedMgr, LoadSkipsDamagedElementsAndKeepsOrder) {
    DatafeedMgr source;
    auto a = fixed(L"A"), c = fixed(L"C");
    source.addDatafeed(a);
    source.addDatafeed(fixed(L"B"));
    source.addDatafeed(fixed(L"D"));
    source.addDatafeed(c);
    SeriObject obj(utils::JsonSave{});
    ASSERT_EQ(source.save(obj), 0u);

    // Damage the second element's kind and the third element's key.
    SeriArray arr(utils::JsonLoad{});
    ASSERT_EQ(obj.getSeriArray("datafeedMap", arr), 0u);
    // The array is rebuilt in the same order. Elements 0 and 3 pass through unchanged, 1 gets a
    // kind the creator cannot make, and 2 loses its key, which leaves "A" and "C".
    SeriArray damaged(utils::JsonSave{});
    for (size_t i = 0; i < arr.size(); ++i) {
        SeriObject entry(utils::JsonLoad{});
        ASSERT_EQ(arr.getSeriObject(i, entry), 0u);
        if (i == 1) {
            SeriObject child(utils::JsonLoad{});
            entry.getSeriObject("datafeed", child);
            child.set("type", uint8_t(99));
            entry.setSeriObject("datafeed", std::move(child));
        }
        if (i == 2) entry.remove("datafeedUuid");
        damaged.addSeriObject(std::move(entry));
    }
    SeriObject stored(utils::JsonSave{});
    stored.setSeriArray("datafeedMap", std::move(damaged));

    DatafeedMgr loaded;
    // Must be gone after the load: a successful load replaces the content and does not add to it.
    loaded.addDatafeed(fixed(L"old"));
    ASSERT_EQ(loaded.load(stored), 0u);
    EXPECT_EQ(loaded.allDatafeeds(), (std::vector<std::string>{a->uuid(), c->uuid()}));
    EXPECT_EQ(loaded.getData({a->uuid(), c->uuid()}), L"AC");
    EXPECT_EQ(loaded.getDatafeed(a->uuid())->uuid(), a->uuid());
}

TEST(DatafeedMgr, EveryKindSavesAndReloads) {
    // The list is kept by hand, so a new kind is covered here once it is added.
    const DatafeedType kinds[] = {kDatafeedFixed,    kDatafeedSequence, kDatafeedDatabase,  kDatafeedCallback,
                                  kDatafeedKeyboard, kDatafeedDatabaseCB, kDatafeedRandCode};
    DatafeedMgr mgr;
    for (DatafeedType kind : kinds) {
        SdkError e = 0;
        std::shared_ptr<DatafeedEntity> s = DatafeedMgr::create(kind, e);
        ASSERT_TRUE(s) << int(kind);
        ASSERT_EQ(s->initialize(), 0u) << int(kind);
        s->changeName("kind " + std::to_string(int(kind)));
        ASSERT_EQ(mgr.addDatafeed(s), 0u);
    }
    SeriObject obj(utils::JsonSave{});
    ASSERT_EQ(mgr.save(obj), 0u);
    DatafeedMgr loaded;
    ASSERT_EQ(loaded.load(obj), 0u);
    ASSERT_EQ(loaded.allDatafeeds(), mgr.allDatafeeds());
    for (const std::string& id : mgr.allDatafeeds()) {
        auto a = mgr.getDatafeed(id), b = loaded.getDatafeed(id);
        EXPECT_EQ(b->type(), a->type());
        EXPECT_EQ(b->getName(), a->getName());
        EXPECT_EQ(b->getData(), a->getData()) << int(a->type());
        SeriObject x(utils::JsonSave{}), y(utils::JsonSave{});
        a->save(x);
        b->save(y);
        // Comparing the saved text covers the settings of each kind without naming their classes,
        // as well as the uuid.
        EXPECT_EQ(x.stringfy(), y.stringfy()) << int(a->type());
    }
}

TEST(DatafeedMgr, LoadWithoutMapKeepsContent) {
    DatafeedMgr mgr;
    auto a = fixed(L"A");
    mgr.addDatafeed(a);
    SeriObject empty(utils::JsonSave{});
    // A load that finds no map fails before it touches the content, unlike the successful load
    // above, which drops the old sources.
    EXPECT_NE(mgr.load(empty), 0u);
    EXPECT_EQ(mgr.allDatafeeds(), std::vector<std::string>{a->uuid()});
}

TEST(DatafeedMgr, CloneKeepsKeysWithNewSources) {
    DatafeedMgr mgr;
    auto a = fixed(L"A"), b = fixed(L"B");
    a->changeName("first");
    mgr.addDatafeed(a);
    mgr.addDatafeed("custom", b);
    std::shared_ptr<DatafeedMgr> copy = mgr.clone();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->allDatafeeds(), mgr.allDatafeeds());
    auto ca = copy->getDatafeed(a->uuid());
    ASSERT_TRUE(ca);
    EXPECT_NE(ca, a);
    // The copy keeps the old key while the source under it has a new uuid, so in a clone sources
    // must be looked up by key and not by their own uuid.
    EXPECT_NE(ca->uuid(), a->uuid());
    EXPECT_EQ(ca->getName(), "first");
    EXPECT_EQ(copy->getData({a->uuid(), "custom"}), L"AB");
    EXPECT_EQ(static_cast<const FixedDataParam&>(ca->getParam()).content, L"A");
}

TEST(DatafeedMgr, CreatorReplacedAndReset) {
    SdkError e = 0;
    EXPECT_EQ(DatafeedMgr::create(kExtraKind, e), nullptr);
    EXPECT_EQ(e, err::kNotSupported);
    EXPECT_EQ(DatafeedMgr::create(static_cast<DatafeedType>(0), e), nullptr);
    EXPECT_EQ(e, err::kNotSupported);

    // Applies to all managers in the process until it is reset further down.
    DatafeedMgr::setDatafeedCreator(std::make_shared<ExtraCreator>());
    EXPECT_NE(DatafeedMgr::create(kExtraKind, e), nullptr);
    EXPECT_EQ(e, 0u);
    EXPECT_NE(DatafeedMgr::create(kDatafeedFixed, e), nullptr);

    // The manager's load and clone go through the current creator too.
    DatafeedMgr mgr;
    auto extra = std::make_shared<ExtraEntity>();
    // This kind defines no stored settings of its own, so the value has to travel through the
    // shared data key, and load keeps it as it is.
    extra->setData(L"x");
    mgr.addDatafeed(extra);
    SeriObject obj(utils::JsonSave{});
    mgr.save(obj);
    DatafeedMgr loaded;
    ASSERT_EQ(loaded.load(obj), 0u);
    EXPECT_EQ(loaded.getData({extra->uuid()}), L"x");
    // Clone needs the creator for each source. The same call on the same manager gives an empty
    // copy once the creator is reset.
    EXPECT_EQ(mgr.clone()->allDatafeeds().size(), 1u);

    // Null brings back the built-in creator, so fixed sources can still be made.
    DatafeedMgr::setDatafeedCreator(nullptr);
    EXPECT_EQ(DatafeedMgr::create(kExtraKind, e), nullptr);
    EXPECT_EQ(e, err::kNotSupported);
    EXPECT_NE(DatafeedMgr::create(kDatafeedFixed, e), nullptr);
    EXPECT_TRUE(mgr.clone()->allDatafeeds().empty()) << "a source the creator cannot make is left out";
}

TEST(DatafeedMgr, CreateAfterShutDownFailsCleanly) {
    // Undoes the load done by the test environment, so the end of this test must load the library
    // again.
    datafeed::unload();
    // While the library is unloaded, null does not bring the built-in creator back, and create
    // must still fail with a code.
    DatafeedMgr::setDatafeedCreator(nullptr);
    SdkError e = 0;
    EXPECT_EQ(DatafeedMgr::create(kDatafeedFixed, e), nullptr);
    EXPECT_NE(e, 0u);
    // Building the source directly still works without the library; cloning it does not and gives
    // null.
    EXPECT_EQ(fixed(L"A")->clone(), nullptr);
    // Restores the library for the tests that run afterwards.
    ASSERT_EQ(datafeed::load(datafeed::InitParam{}), 0u);
    EXPECT_NE(DatafeedMgr::create(kDatafeedFixed, e), nullptr);
}

}  // namespace
