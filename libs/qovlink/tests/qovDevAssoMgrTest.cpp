// The device association table: lookups by card, the document-name rule, refusals of invalid
// devices and foreign ids, association by card rather than by device object, and concurrent use.
#include "qovlink/qovDevAssoMgr.h"
#include "qovlink/qovDoc.h"
#include "qovlink/qovError.h"
#include "qovlink/qovTolmParam.h"

#include "fakeDevices.h"
#include "qovTestSupport.h"
#include "testing/logCapture.h"

#include <functional>
#include <thread>

using qov_test::validDev;

namespace {

// All tests work on the one table of the process. TearDown empties it, so each test starts without
// associations even though they reuse the same card ids.
class DevAssoTest : public ::testing::Test {
protected:
    void TearDown() override { table.reset(); }

    // A never-saved document at path (nothing is written).
    static std::shared_ptr<QovDoc> docAt(const std::wstring& path) {
        SdkError error = 0;
        // The document gets its name by being cloned to the path. An empty path is used as well,
        // for the document that was never named.
        auto doc = std::make_shared<QovDoc>()->clone(path.c_str(), error);
        EXPECT_EQ(error, 0u);
        return doc;
    }

    QovDevAssoMgr& table = *QovDevAssoMgr::instance();
};

// Fills only the name, the part of the record these tests read back as parName.
QovTolmParam entryNamed(const std::string& name) {
    QovTolmParam param;
    param.parName = name;
    return param;
}

}  // namespace

TEST_F(DevAssoTest, Lookups) {
    auto card = validDev("card-1");
    // Filled beforehand to show that a failed lookup leaves the caller's record as it was.
    QovDevAsso out{"keep", "keep", {}};
    EXPECT_EQ(table.getAssoData(card, out), qovlink::kNoAssociation);
    EXPECT_EQ(out.devId, "keep");
    EXPECT_EQ(table.setAssoData(card, {"card-1", "x", {L"a.qov"}}), 0u);
    // A second set replaces the whole entry instead of merging: the name becomes y and the
    // document a.qov is gone.
    EXPECT_EQ(table.setAssoData(card, {"card-1", "y", {}}), 0u);
    ASSERT_EQ(table.getAssoData(card, out), 0u);
    EXPECT_EQ(out.devId, "card-1");
    EXPECT_EQ(out.parName, "y");
    EXPECT_TRUE(out.docNames.empty());
    table.reset();
    EXPECT_EQ(table.getAssoData(card, out), qovlink::kNoAssociation);
}

TEST_F(DevAssoTest, DocumentsAreKnownByTheirWholeFileName) {
    // Row i of results belongs to path i, and listed is what the card holds afterwards, in the
    // order of association.
    struct Case {
        const char* name;
        std::vector<std::wstring> paths;  // associated one after the other
        std::vector<SdkError> results;
        std::vector<std::wstring> listed;
    };
    // The folder is dropped and the rest compared whole and case by case: /a/job.qov and
    // /b/job.qov clash as job.qov, while ab.doc and ab.docx, or Job.qov and job.qov, stand side by
    // side. A refused document adds nothing to the list.
    const Case cases[] = {
        {"the same document twice", {L"/jobs/plate.qov", L"/jobs/plate.qov"}, {0, qovlink::kDocAlreadyAssociated},
         {L"plate.qov"}},
        {"a longer name beginning with a listed one", {L"/jobs/ab.doc", L"/jobs/ab.docx"}, {0, 0},
         {L"ab.doc", L"ab.docx"}},
        {"a shorter name that a listed one begins with", {L"/jobs/ab.docx", L"/jobs/ab.doc"}, {0, 0},
         {L"ab.docx", L"ab.doc"}},
        {"the same name in another folder", {L"/a/job.qov", L"/b/job.qov"}, {0, qovlink::kDocAlreadyAssociated},
         {L"job.qov"}},
        {"names differing in case", {L"Job.qov", L"job.qov"}, {0, 0}, {L"Job.qov", L"job.qov"}},
        {"a never-named document does not block named ones", {L"", L"x.qov"}, {0, 0}, {L"", L"x.qov"}},
        {"wide characters", {L"/jobs/\u6807\u5fd7.qov", L"/jobs/\u6807\u5fd7.qov"}, {0, qovlink::kDocAlreadyAssociated},
         {L"\u6807\u5fd7.qov"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows use card-1, so names from the row before would count as already associated.
        table.reset();
        auto card = validDev("card-1");
        for (size_t i = 0; i < c.paths.size(); ++i) EXPECT_EQ(table.assoDocToDev(card, docAt(c.paths[i])), c.results[i]) << i;
        QovDevAsso out;
        ASSERT_EQ(table.getAssoData(card, out), 0u);
        EXPECT_EQ(out.docNames, c.listed);
        // Associating a document is enough to create the entry: the id comes from the device and
        // the parameter name stays empty.
        EXPECT_EQ(out.devId, "card-1");
        EXPECT_EQ(out.parName, "");
    }
}

TEST_F(DevAssoTest, WritersAddTheCardOnceAndKeepWhatTheyDoNotSet) {
    auto card = validDev("card-1");
    ASSERT_EQ(table.assoParamToDev(card, entryNamed("laser A")), 0u);
    QovDevAsso out;
    ASSERT_EQ(table.getAssoData(card, out), 0u);
    EXPECT_EQ(out.devId, "card-1");
    EXPECT_EQ(out.parName, "laser A");
    EXPECT_TRUE(out.docNames.empty());

    ASSERT_EQ(table.assoDocToDev(card, docAt(L"/jobs/one.qov")), 0u);
    // Replaces the parameter name but must leave the document added just before, as the two checks
    // below show.
    ASSERT_EQ(table.assoParamToDev(card, entryNamed("laser B")), 0u);
    ASSERT_EQ(table.getAssoData(card, out), 0u);
    EXPECT_EQ(out.parName, "laser B");
    EXPECT_EQ(out.docNames, std::vector<std::wstring>{L"one.qov"});

    // Another card has its own entry; a new device object for the first card finds the first's.
    auto second = validDev("card-2");
    EXPECT_EQ(table.getAssoData(second, out), qovlink::kNoAssociation);
    // The same document is accepted for a second card, so the rule against duplicates holds per
    // card and not for the whole table.
    ASSERT_EQ(table.assoDocToDev(second, docAt(L"/jobs/one.qov")), 0u);
    // A different object with the same id finds the entry, so the table goes by the id and does
    // not depend on the device object that made it.
    auto sameCard = validDev("card-1");
    ASSERT_EQ(table.getAssoData(sameCard, out), 0u);
    EXPECT_EQ(out.parName, "laser B");
}

TEST_F(DevAssoTest, RefusalsChangeNothing) {
    auto card = validDev("card-1");
    auto closed = std::make_shared<QovDev>();  // never opened: not valid
    auto doc = docAt(L"/jobs/one.qov");
    struct Case {
        const char* name;
        std::function<SdkError()> call;
        SdkError result;
    };
    // The set on a closed device passes an empty id, which on the valid card gives kIllegalParam;
    // getting kInvalidDevice shows that the device is judged first. The id card-10 begins with
    // card-1 and is still refused, so the ids must match whole.
    const std::vector<Case> cases = {
        {"param to a null device", [&] { return table.assoParamToDev(nullptr, entryNamed("x")); }, qovlink::kInvalidDevice},
        {"param to a closed device", [&] { return table.assoParamToDev(closed, entryNamed("x")); }, qovlink::kInvalidDevice},
        {"document to a null device", [&] { return table.assoDocToDev(nullptr, doc); }, qovlink::kInvalidDevice},
        {"document to a closed device", [&] { return table.assoDocToDev(closed, doc); }, qovlink::kInvalidDevice},
        {"null document", [&] { return table.assoDocToDev(card, nullptr); }, qovlink::kNoDocument},
        {"set on a null device", [&] { return table.setAssoData(nullptr, {"card-1", "x", {}}); }, qovlink::kInvalidDevice},
        {"set on a closed device", [&] { return table.setAssoData(closed, {"", "x", {}}); }, qovlink::kInvalidDevice},
        {"set with an empty id", [&] { return table.setAssoData(card, {"", "x", {}}); }, err::kIllegalParam},
        {"set with another card's id", [&] { return table.setAssoData(card, {"card-2", "x", {}}); }, err::kIllegalParam},
        {"set with a longer id", [&] { return table.setAssoData(card, {"card-10", "x", {}}); }, err::kIllegalParam},
    };
    // The table is not reset between rows. Each call has to leave it without an entry for the
    // card, or the lookup after it would succeed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(), c.result);
        QovDevAsso out{"keep", "keep", {L"keep"}};
        EXPECT_EQ(table.getAssoData(card, out), qovlink::kNoAssociation);
        EXPECT_EQ(table.getAssoData(closed, out), qovlink::kInvalidDevice);
        EXPECT_EQ(table.getAssoData(nullptr, out), qovlink::kInvalidDevice);
        // Still the starting value after three failed lookups, so none of them wrote to the
        // caller's record.
        EXPECT_EQ(out.parName, "keep");
    }
}

TEST_F(DevAssoTest, ForeignIdIsLogged) {
    // Has to exist before the call, since it collects what is logged while it lives.
    testing_fakes::LogCapture log;
    EXPECT_EQ(table.setAssoData(validDev("card-1"), {"card-2", "x", {}}), err::kIllegalParam);
    // Searches for the sentence as a part of the log, so other text around it does not matter.
    EXPECT_NE(log.text().find("The device id is different from the id in the associated data"), std::string::npos);
}

TEST_F(DevAssoTest, ThreadsAssociatingAndReadingAtOnceLoseNothing) {
    constexpr int kThreads = 4;
    constexpr int kDocsEach = 100;
    // Four threads share two cards: threads 0 and 2 write to card-1, threads 1 and 3 to card-2.
    // That puts two writers on each entry as well as four on the table.
    std::vector<std::shared_ptr<QovDev>> cards = {validDev("card-1"), validDev("card-2")};
    std::vector<std::vector<std::shared_ptr<QovDoc>>> docs(kThreads);  // made beforehand
    // The names run from t0-0.qov to t3-99.qov without a repeat, so no association is refused as a
    // duplicate and the final count is exact.
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kDocsEach; ++i)
            docs[size_t(t)].push_back(docAt(L"/jobs/t" + std::to_wstring(t) + L"-" + std::to_wstring(i) + L".qov"));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value because the loop changes its own t while the
        // threads run; the rest is shared by reference and outlives them through the joins below.
        threads.emplace_back([&, t] {
            const auto& card = cards[size_t(t % 2)];
            for (int i = 0; i < kDocsEach; ++i) {
                table.assoDocToDev(card, docs[size_t(t)][size_t(i)]);
                // Each thread reads into a record of its own, so the table is the only thing read
                // and written at once.
                QovDevAsso out;
                table.getAssoData(card, out);
                // Ten times per thread the name of the same entry is rewritten between the
                // documents, which must not cost any of them.
                if (i % 10 == 0) table.assoParamToDev(card, entryNamed("laser " + std::to_string(t)));
            }
        });
    }
    // The final counts are read only after every writer has finished.
    for (std::thread& t : threads) t.join();
    for (const auto& card : cards) {
        QovDevAsso out;
        ASSERT_EQ(table.getAssoData(card, out), 0u);
        // Two threads per card with 100 documents each make 200; a smaller number would mean that
        // one writer overwrote another's addition.
        EXPECT_EQ(out.docNames.size(), size_t(kThreads / 2 * kDocsEach));
    }
}
