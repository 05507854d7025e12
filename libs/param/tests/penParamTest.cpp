// Pens and extension records: ownership and copies of the holder, the extension record's
// part in a pen's load and save, and pen lists.
#include "param/penParam.h"

#include "recordTestSupport.h"
#include "testing/scriptedErrorHandler.h"

using namespace record_test;

namespace {

// An extension record that counts its live instances, so leaks and double frees show.
struct CountedExt : ExtParam {
    // Shared by all tests in this program that use the type. The checks expect absolute counts, so
    // each test must have destroyed its instances by its end.
    static int live;
    int32_t value = 0;
    // Heap storage for the copy test. It is neither loaded nor saved.
    std::vector<int32_t> data;

    CountedExt() { ++live; }
    explicit CountedExt(int32_t v) : value(v) { ++live; }
    // Written out because an implicit copy constructor would not count, and the destructor would
    // then take live below zero.
    CountedExt(const CountedExt& o) : ExtParam(o), value(o.value), data(o.data) { ++live; }
    ~CountedExt() override { --live; }
    // Copies a record known only through its base class. The caller owns the new object.
    CountedExt* clone() const override { return new CountedExt(*this); }
    SdkError load(const SeriObject& obj) override {
        SERI_KEY(obj.get("value", value));
        return 0;
    }
    SdkError save(SeriObject& obj) const override {
        SERI_KEY(obj.set("value", value));
        return 0;
    }
};
int CountedExt::live = 0;

// Gives -1 for an empty holder as well as for a record of another type, so the tests use only
// values of 0 and above.
int32_t heldValue(const ExtParamProxy& p) {
    const auto* ext = dynamic_cast<const CountedExt*>(p.get());
    return ext ? ext->value : -1;
}

}  // namespace

TEST(ExtParamProxy, CopiesAreDeepAndOwnershipIsExact) {
    {
        // The temporary is gone at the end of this statement, so a count of 1 is the instance the
        // holder owns itself.
        ExtParamProxy a(CountedExt(5));
        EXPECT_EQ(CountedExt::live, 1);

        ExtParamProxy b(a);
        ASSERT_NE(b.get(), a.get());
        dynamic_cast<CountedExt*>(b.get())->value = 6;
        EXPECT_EQ(heldValue(a), 5);
        EXPECT_EQ(heldValue(b), 6);

        // The assignment goes through a reference because some compilers warn about a plain a = a.
        // An assignment that released its record before copying would lose the 5 here.
        ExtParamProxy& self = a;
        a = self;
        EXPECT_EQ(heldValue(a), 5) << "self-assignment keeps the record";

        // Two holders with one record each must give 2; a count of 3 would mean that the old
        // record with value 5 leaked.
        a = b;
        EXPECT_EQ(heldValue(a), 6);
        EXPECT_EQ(CountedExt::live, 2) << "assignment released the record it held";

        ExtParamProxy moved(std::move(a));
        EXPECT_TRUE(a.empty()) << "a moved-from holder is empty";
        EXPECT_EQ(heldValue(moved), 6);

        ExtParamProxy emptyHolder;
        moved = emptyHolder;
        EXPECT_TRUE(moved.empty()) << "assigning an empty holder empties the target";

        // The record with value 6 is replaced by 9 and then cleared. The other holders are empty
        // by now, so the count must reach 0.
        b.setExtParam(CountedExt(9));
        EXPECT_EQ(heldValue(b), 9);
        b.clear();
        EXPECT_TRUE(b.empty());
        EXPECT_EQ(CountedExt::live, 0);

        ExtParamProxy c(CountedExt(1));
        c = std::move(emptyHolder);
        EXPECT_TRUE(c.empty());

        ExtParamProxy d(CountedExt(2));
        ExtParamProxy e(CountedExt(3));
        // The record with value 2 is destroyed and 3 changes hands without a copy, which leaves
        // one instance.
        d = std::move(e);
        EXPECT_EQ(heldValue(d), 3);
        EXPECT_TRUE(e.empty());
        EXPECT_EQ(CountedExt::live, 1);
    }
    // The holders have been destroyed here, moved-from ones included. A negative count would mean
    // a record was destroyed twice.
    EXPECT_EQ(CountedExt::live, 0);
}

TEST(PenParam, ExtensionRecordInLoadAndSave) {
    testing_fakes::ScriptedErrorHandler handler;
    // An empty holder ignores a stored extension object and writes an empty one.
    PenParam plain;
    EXPECT_EQ(plain.load(parse(R"({"extParam":{"value":3}})")), 0u);
    EXPECT_TRUE(plain.extParam.empty());
    EXPECT_NE(saved(plain).find(R"("extParam":{})"), std::string::npos);

    // A holder with a record is filled from the file and written with it.
    PenParam owned;
    // The caller chooses the record's type by placing one first; the file supplies only values,
    // here 3 over the initial 1.
    owned.extParam.setExtParam(CountedExt(1));
    EXPECT_EQ(owned.load(parse(R"({"extParam":{"value":3}})")), 0u);
    EXPECT_EQ(heldValue(owned.extParam), 3);
    EXPECT_NE(saved(owned).find(R"("extParam":{"value":3})"), std::string::npos);
}

TEST(PenParam, CopyIsIndependent) {
    PenParam source;
    source.setName("cut");
    CountedExt ext(4);
    ext.data = {1, 2, 3};
    source.extParam.setExtParam(ext);

    // This runs the copy constructor, while the later copy = source runs copy assignment and must
    // replace the changed value 8 with 4.
    PenParam copy = source;
    auto* copied = dynamic_cast<CountedExt*>(copy.extParam.get());
    ASSERT_NE(copied, nullptr);
    copied->value = 8;
    copied->data.push_back(4);
    copy.setName("other");
    EXPECT_EQ(heldValue(source.extParam), 4);
    EXPECT_EQ(dynamic_cast<CountedExt*>(source.extParam.get())->data.size(), 3u);
    EXPECT_STREQ(source.penName, "cut");

    copy = source;
    EXPECT_EQ(heldValue(copy.extParam), 4);
}

TEST(PenArray, CountedListNumbersItsPensAndReloadKeepsExtensions) {
    testing_fakes::ScriptedErrorHandler handler;
    PenArray pens(3);
    ASSERT_EQ(pens.size(), 3u);
    for (size_t i = 0; i < pens.size(); ++i) {
        EXPECT_EQ(pens[i].penId, static_cast<int32_t>(i));
        EXPECT_STREQ(pens[i].penName, "Default");
    }

    pens[1].extParam.setExtParam(CountedExt(0));
    // Two entries for three pens: the third is not touched and keeps the number 2 from the
    // constructor.
    EXPECT_EQ(pens.load(parse(R"({"params":[{"penId":10},{"penId":11,"extParam":{"value":7}}]})")), 0u);
    EXPECT_EQ(pens[0].penId, 10);
    // A load that replaced the pens with new ones would leave an empty holder here, and heldValue
    // would give -1.
    EXPECT_EQ(heldValue(pens[1].extParam), 7) << "a reload loads into the existing pen";
    EXPECT_EQ(pens[2].penId, 2);

    PenArray copy = pens;
    dynamic_cast<CountedExt*>(copy[1].extParam.get())->value = 1;
    EXPECT_EQ(heldValue(pens[1].extParam), 7);
}
