// The open-document list: names of new documents, the current document, opening a file once,
// saving under a new name, and importing through the document importers of loaded plug-ins.
#include "qovlink/qovDocMgr.h"

#include "qovlink/qovDoc.h"
#include "qovlink/qovPluginhost.h"
#include "testing/tempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::wstring wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

std::string title(const std::shared_ptr<QovDoc>& doc) {
    utils::SharedLock lock(doc->content().locks[DocContent::kDocLock]);
    return doc->content().title;
}

// The number in a "DocN" title.
int docNumber(const std::shared_ptr<QovDoc>& doc) {
    const std::string t = title(doc);
    return t.rfind("Doc", 0) == 0 ? std::stoi(t.substr(3)) : -1;
}

// Each test starts and ends with an empty list, no current document and no importer.
class QovDocMgrTest : public ::testing::Test {
protected:
    void SetUp() override { clean(); }
    void TearDown() override {
        for (const auto& plugin : loaded) QovPluginhost::instance()->unloadPlugin(plugin);
        clean();
    }
    static void clean() {
        mgr->reset();
        mgr->setCurrentDoc(nullptr);
        mgr->disableAllPlugin();
    }
    // A document-importer fixture plug-in, loaded and enabled as the loader does it.
    std::shared_ptr<QovPluginInfo> loadImporter(const std::string& library, SdkError& error) {
        auto plugin = QovPluginhost::instance()->loadPlugin(utils::path(std::string(QOVLINK_FIXTURE_DIR) + "/" + library),
                                                            true, false, error);
        if (plugin && error == 0) loaded.push_back(plugin);
        return plugin;
    }

    static inline QovDocMgr* mgr = QovDocMgr::instance();
    std::vector<std::shared_ptr<QovPluginInfo>> loaded;
    testing_fakes::TempDir dir{"qovDocMgrTest"};
};

}  // namespace

TEST_F(QovDocMgrTest, UnnamedDocumentsAreNumberedAndTheFirstBecomesCurrent) {
    auto first = mgr->createDoc(nullptr);
    auto second = mgr->createDoc(nullptr);
    ASSERT_GT(docNumber(first), 0);
    EXPECT_EQ(docNumber(second), docNumber(first) + 1);
    EXPECT_FALSE(first->content().isContentChanged_s());
    EXPECT_EQ(first->getQovPenArray().size(), 32u);

    // A given name takes no part in the numbering, even the name of another document.
    auto named = mgr->createDoc(wide(title(first)).c_str());
    EXPECT_EQ(title(named), title(first));
    EXPECT_EQ(docNumber(mgr->createDoc(nullptr)), docNumber(first) + 2);

    EXPECT_EQ(mgr->getCurrentDoc(), first);
    EXPECT_EQ(mgr->getDocList().size(), 4u);
    EXPECT_EQ(mgr->getDoc(second->uuid()), second);
    EXPECT_EQ(mgr->getDoc(std::string("no such uuid")), nullptr);

    // Closing does not give a name back.
    ASSERT_EQ(mgr->closeDoc(second), 0u);
    EXPECT_EQ(docNumber(mgr->createDoc(nullptr)), docNumber(first) + 3);
}

TEST_F(QovDocMgrTest, CurrentDocument) {
    auto only = mgr->createDoc(L"only");
    auto elsewhere = std::make_shared<QovDoc>();  // not listed
    mgr->setCurrentDoc(elsewhere);
    EXPECT_EQ(mgr->getCurrentDoc(), only) << "one listed document is always the current one";

    auto other = mgr->createDoc(L"other");
    EXPECT_EQ(mgr->getCurrentDoc(), nullptr) << "stale id with two documents";
    mgr->setCurrentDoc(other);
    EXPECT_EQ(mgr->getCurrentDoc(), other);
    mgr->setCurrentDoc(nullptr);
    EXPECT_EQ(mgr->getCurrentDoc(), nullptr);

    // Closing the current document leaves the id; the one left is current.
    mgr->setCurrentDoc(other);
    ASSERT_EQ(mgr->closeDoc(other), 0u);
    EXPECT_EQ(mgr->getCurrentDoc(), only);
    EXPECT_EQ(mgr->closeDoc(nullptr), err::kIllegalParam);
    // A document that is not listed is still closed.
    EXPECT_EQ(mgr->closeDoc(elsewhere), 0u);
    EXPECT_EQ(mgr->getDocList().size(), 1u);
}

TEST_F(QovDocMgrTest, SaveAsListsOnSuccessAndOpenFindsTheSameDocument) {
    const std::string path = dir.path() + "/Part.qov";
    auto unlisted = std::make_shared<QovDoc>();
    EXPECT_NE(mgr->saveAs(unlisted, wide(dir.path() + "/no/such/folder/x.qov").c_str(), SeriOption()), 0u);
    EXPECT_TRUE(mgr->getDocList().empty()) << "a failed save lists nothing";
    ASSERT_EQ(mgr->saveAs(unlisted, wide(path).c_str(), SeriOption()), 0u);
    ASSERT_EQ(mgr->getDocList().size(), 1u);
    ASSERT_EQ(mgr->saveAs(unlisted, wide(path).c_str(), SeriOption()), 0u);
    EXPECT_EQ(mgr->getDocList().size(), 1u) << "listed once";
    EXPECT_EQ(mgr->getDoc(L"Part.qov"), unlisted);
    EXPECT_EQ(mgr->getDoc(L"part.qov"), nullptr);
    EXPECT_EQ(mgr->getDoc(static_cast<const wchar_t*>(nullptr)), nullptr);

    SdkError error = 0x12345;
    EXPECT_EQ(mgr->openDoc(wide(path).c_str(), error), unlisted);
    EXPECT_EQ(error, 0x12345u) << "an open document leaves the error as it was";

    // A path differing in letter case is another document; a missing file is listed anyway.
    error = 0;
    auto other = mgr->openDoc(wide(dir.path() + "/PART.qov").c_str(), error);
    EXPECT_NE(other, unlisted);
    EXPECT_NE(error, 0u);
    EXPECT_EQ(mgr->getDocList().size(), 2u);

    mgr->reset();
    error = 0x12345;
    auto reopened = mgr->openDoc(wide(path).c_str(), error);
    EXPECT_EQ(error, 0u);
    EXPECT_NE(reopened, unlisted);
    EXPECT_EQ(reopened->getFilePathW(), wide(path));
    EXPECT_EQ(mgr->getCurrentDoc(), reopened);
}

TEST_F(QovDocMgrTest, ImportWithoutImporterIsNotSupported) {
    SdkError error = 0;
    EXPECT_EQ(mgr->importDocFile(utils::path("/x/a.fixdoc"), error), nullptr);
    EXPECT_EQ(error, err::kNotSupported);
    EXPECT_TRUE(mgr->getDocList().empty());
}

TEST_F(QovDocMgrTest, ImportThroughADocumentPlugin) {
    SdkError error = 0;
    ASSERT_TRUE(loadImporter("libfixdoc.so", error));
    ASSERT_EQ(error, 0u);
    EXPECT_EQ(mgr->supportDocFileTypes().size(), 2u);

    struct Case {
        const char* file;
        bool imported;
        SdkError error;
    };
    const Case cases[] = {
        {"/data/a.fixdoc", true, 0},
        {"/data/A.FIXDOC", true, 0},  // the matcher ignores letter case
        {"/data/b.fix2", true, 0},    // after the empty piece between two separators
        {"/data/c.other", true, 0},   // the importer's second file type
        {"/data/bad.fixdoc", true, err::kNotSupportedContent},  // listed even when the importer fails
        {"/data/d.txt", false, err::kNotSupported},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        error = 0;
        auto doc = mgr->importDocFile(utils::path(c.file), error);
        EXPECT_EQ(doc != nullptr, c.imported);
        EXPECT_EQ(error, c.error);
        if (doc && error == 0) {
            EXPECT_EQ(title(doc), std::string("fixdoc:") + c.file);
        }
    }
    EXPECT_EQ(mgr->getDocList().size(), 5u);

    // A second importer of the same name is refused and never makes an importer.
    auto same = loadImporter("libfixdoc2.so", error);
    EXPECT_EQ(error, err::kAlreadyRegistered);
    ASSERT_TRUE(same);
    EXPECT_FALSE(same->isEnabled());
    EXPECT_EQ(mgr->supportDocFileTypes().size(), 2u);
}

TEST_F(QovDocMgrTest, AFileTypeOfTwoImportersGoesToTheFirstInRegistryOrder) {
    SdkError error = 0;
    auto a = loadImporter("libfixdoc.so", error);
    ASSERT_EQ(error, 0u);
    auto b = loadImporter("libfixdocb.so", error);
    ASSERT_EQ(error, 0u);
    // The registry is ordered by descriptor.
    const bool aFirst = a->getPluginInterface() < b->getPluginInterface();
    auto doc = mgr->importDocFile(utils::path("/data/a.fixdoc"), error);
    ASSERT_TRUE(doc);
    EXPECT_EQ(title(doc), std::string(aFirst ? "fixdoc" : "fixdocb") + ":/data/a.fixdoc");

    // Disabling one by name leaves the other.
    EXPECT_EQ(mgr->disablePlugin(a->getPluginInterface()), 0u);
    EXPECT_EQ(mgr->supportDocFileTypes().size(), 2u);
    EXPECT_EQ(mgr->disablePlugin(nullptr), err::kAccessFailed);
    EXPECT_EQ(mgr->enablePlugin(nullptr), err::kAccessFailed);
}
