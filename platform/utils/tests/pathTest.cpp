// Path text operations and the replacing rename.
#include "utils/path.h"

#include "testing/tempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

TEST(PathTest, NameExtensionAndFolderOfPathTexts) {
    struct Case {
        const char* text;
        const char* name;
        const char* ext;
        const char* folder;
    };
    // The extension follows the last dot of the name only: a dot in a folder name does not count,
    // nor does the one that starts a hidden name. A bare name has an empty folder, while a file
    // directly under the root has "/". Multi-byte UTF-8 names pass through unchanged.
    const Case cases[] = {
        {"/etc/app/qovparam.cfg", "qovparam.cfg", "cfg", "/etc/app"},
        {"data.tar.gz", "data.tar.gz", "gz", ""},
        {"dir.d/noext", "noext", "", "dir.d"},
        {"/home/u/.hidden", ".hidden", "", "/home/u"},
        {"/file", "file", "", "/"},
        {"/top/\xE4\xB8\xAD\xE6\x96\x87.cfg", "\xE4\xB8\xAD\xE6\x96\x87.cfg", "cfg", "/top"},
    };
    for (const Case& c : cases) {
        utils::path p(c.text);
        EXPECT_EQ(p.getFileNameA(), c.name) << c.text;
        EXPECT_EQ(p.getExtensionA(), c.ext) << c.text;
        EXPECT_EQ(p.getFolderA(), c.folder) << c.text;
    }
    EXPECT_EQ(utils::path("/a/b.cfg").replaceFilename("b.cfg.tmp").getPathA(), "/a/b.cfg.tmp");
    EXPECT_EQ(utils::path("b.cfg").replaceFilename("c").getPathA(), "c");
    EXPECT_EQ(utils::path("/a").join("b").getPathA(), "/a/b");
    // A folder text that already ends in a slash gets no second one.
    EXPECT_EQ(utils::path("/a/").join("b").getPathA(), "/a/b");
}

TEST(PathTest, RenameReplacesAnExistingFileAndReportsFailure) {
    const testing_fakes::TempDir temp("pathTest");
    const utils::path dir(temp.path());
    utils::path from = dir.join("\xC3\xA9t\xC3\xA9.new"), to = dir.join("old");
    std::ofstream(from.getPathA()) << "new";
    std::ofstream(to.getPathA()) << "old";
    ASSERT_TRUE(from.isExist());
    EXPECT_FALSE(dir.join("missing").isExist());
    EXPECT_TRUE(dir.isFolder());

    EXPECT_EQ(from.rename(to), 0u);
    EXPECT_FALSE(from.isExist());
    std::stringstream got;
    got << std::ifstream(to.getPathA()).rdbuf();
    EXPECT_EQ(got.str(), "new");

    EXPECT_NE(dir.join("missing").rename(to), 0u);
    // The destination's parent folder does not exist. The source must survive the failed rename,
    // as the next check shows.
    EXPECT_NE(to.rename(dir.join("no/such/folder")), 0u);
    EXPECT_TRUE(to.isExist());
}

TEST(PathTest, MkdirMakesMissingLevelsAndRmRemovesOneEntry) {
    const testing_fakes::TempDir temp("pathTest");
    const utils::path dir(temp.path());
    const utils::path deep = dir.join("a/b/c");
    EXPECT_EQ(deep.mkdir(), 0u);
    EXPECT_TRUE(deep.isFolder());
    EXPECT_EQ(deep.mkdir(), 0u) << "an existing folder is success";

    const utils::path file = dir.join("file");
    std::ofstream(file.getPathA()) << "x";
    EXPECT_NE(file.mkdir(), 0u) << "a file stands in the way";
    // The parent here is a regular file, so the missing level cannot be made.
    EXPECT_NE(file.join("below").mkdir(), 0u);
    EXPECT_NE(utils::path().mkdir(), 0u);

    EXPECT_EQ(file.rm(), 0u);
    EXPECT_FALSE(file.isExist());
    // Removing the same file twice tells the caller that it was already gone, instead of reporting
    // success.
    EXPECT_EQ(file.rm(), err::kNotFound);
    // Folder a still holds b, and rm does not descend; the empty folder c below it can be removed.
    EXPECT_NE(dir.join("a").rm(), 0u) << "a folder with content stays";
    EXPECT_EQ(deep.rm(), 0u);
    EXPECT_FALSE(deep.isExist());
}

TEST(PathTest, ChildrenMatchThePatternAndOrderByText) {
    const testing_fakes::TempDir temp("pathTest");
    const utils::path dir(temp.path());
    for (const char* name : {"20240102.txt", "20240101.txt", "notes.log", ".hidden.txt"})
        std::ofstream(dir.join(name).getPathA()) << "x";
    // A folder whose name matches, to show that the pattern selects by name and not by kind of
    // entry.
    dir.join("folder.txt").mkdir();

    std::vector<utils::path> found = dir.getChildrenPaths("*.txt");
    // Sorted first, so the checks do not depend on the order in which the folder is read. Names
    // made of year, month and day then come out in date order.
    std::sort(found.begin(), found.end());
    ASSERT_EQ(found.size(), 3u) << "hidden names need a pattern that starts with a dot";
    EXPECT_EQ(found[0], dir.join("20240101.txt"));
    EXPECT_EQ(found[1], dir.join("20240102.txt"));
    EXPECT_EQ(found[2], dir.join("folder.txt"));
    // A folder that cannot be read gives an empty list, so the caller cannot tell it from one
    // without matches.
    EXPECT_TRUE(dir.join("missing").getChildrenPaths("*").empty());

    EXPECT_TRUE(utils::path::currentFolder().isFolder());
    EXPECT_EQ(utils::path::currentFolder().getPathA().front(), '/');
}

TEST(PathTest, WidePathDecodesUtf8AndKeepsOtherBytes) {
    // Six bytes become two wide characters, each decoded from a three-byte sequence.
    EXPECT_EQ(utils::path("/home/u/\xe6\x96\x87\xe6\xa1\xa3").getPathW(), L"/home/u/\u6587\u6863");
    EXPECT_EQ(utils::path("").getPathW(), L"");
    // 0xff can never occur in UTF-8; it is kept as a wide character of the same value instead of
    // failing the conversion.
    EXPECT_EQ(utils::path("a\xff").getPathW(), std::wstring(L"a") + wchar_t(0xff));
}
