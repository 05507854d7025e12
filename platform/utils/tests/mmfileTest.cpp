// Mapped reads and fixed-size writes: sizes, windows, bounds and unopenable files.
#include "utils/ro_mmfile.h"
#include "utils/wo_mmfile.h"

#include "testing/tempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

class MmfileTest : public ::testing::Test {
protected:
    // Writes content to a file in the test's folder; the unnamed stream closes at the end of its
    // statement, so the bytes are on disk before the path is returned.
    utils::path file(const char* name, const std::string& content) {
        utils::path p = m_dir.join(name);
        std::ofstream(p.getPathA(), std::ios::binary) << content;
        return p;
    }
    testing_fakes::TempDir m_temp{"mmfileTest"};
    // Must stay declared after m_temp, whose path initializes it.
    utils::path m_dir{m_temp.path()};
};

}  // namespace

TEST_F(MmfileTest, ReadOnlyMapsWholeFilesWindowsAndEmptyFiles) {
    std::string big(10000, 'x');
    big[5000] = 'M';
    utils::path p = file("big", big);
    utils::ro_mmfile f;
    ASSERT_EQ(f.open(p), 0u);
    ASSERT_EQ(f.size(), big.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(f.data()), f.size()), big);

    // An offset that is no page multiple, and a length past the end (clamped).
    ASSERT_EQ(f.open(p, 100000, 5000), 0u);
    // 10000 bytes less the offset of 5000 leaves 5000, although 100000 were asked for.
    ASSERT_EQ(f.size(), 5000u);
    EXPECT_EQ(f.data()[0], 'M');
    // Offset 10001 lies past the end of the 10000-byte file. The failed open also ends the mapping
    // made before it.
    EXPECT_EQ(f.open(p, 1, 10001), err::kOutOfRange);
    EXPECT_FALSE(f.isOpen());

    ASSERT_EQ(f.open(file("empty", "")), 0u);
    EXPECT_TRUE(f.isOpen());
    EXPECT_EQ(f.size(), 0u);

    EXPECT_EQ(f.open(m_dir.join("missing")), err::kNotOpened);
    EXPECT_EQ(f.open(m_dir), err::kNotOpened) << "a folder is no file";
    EXPECT_FALSE(f.isOpen());
    EXPECT_EQ(f.size(), 0u);
}

TEST_F(MmfileTest, WriteOnlyHasExactSizeAndRefusesWritesPastIt) {
    utils::path p = m_dir.join("out");
    utils::wo_mmfile w;
    ASSERT_EQ(w.open(p, 6), 0u);
    EXPECT_EQ(w.write(0, "abc", 3), 0u);
    EXPECT_EQ(w.write(3, "def", 3), 0u);
    // 4 + 3 is 7, past the size of 6. The refused write must change nothing, which the read of
    // "abcdef" below confirms.
    EXPECT_EQ(w.write(4, "xyz", 3), err::kOutOfRange);
    // size_t(-1) + 2 wraps round to 1, which a plain comparison of the sum with the size would
    // accept.
    EXPECT_EQ(w.write(size_t(-1), "x", 2), err::kOutOfRange) << "offset + length must not wrap";
    EXPECT_EQ(w.close(), 0u);
    EXPECT_EQ(w.write(0, "a", 1), err::kNotOpened);
    utils::ro_mmfile r;
    ASSERT_EQ(r.open(p), 0u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.data()), r.size()), "abcdef");

    EXPECT_EQ(w.open(p, 1, /*exclusive=*/true), err::kNotOpened) << "exclusive never reuses an entry";
    EXPECT_EQ(w.open(m_dir.join("no/such/file"), 1), err::kNotOpened);
}
