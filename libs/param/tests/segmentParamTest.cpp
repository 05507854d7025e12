// Picture binarisation settings: the user kernel's size limit and ownership, its load, and
// which differences change the picture.
#include "param/segmentParam.h"

#include "recordTestSupport.h"
#include "testFiles.h"
#include "testing/scriptedErrorHandler.h"

#include <numeric>

using namespace record_test;
using ErrorDiffusionParam = SegmentParam::ErrorDiffusionParam;

namespace {

// Storage may be null even when rows and columns are set, so the pointer is tested before a range
// is built from it.
std::vector<int32_t> kernelOf(const ErrorDiffusionParam& ed) {
    if (!ed.userFileterValues()) return {};
    return {ed.userFileterValues(), ed.userFileterValues() + ed.valueCount()};
}

// Builds a record holding only the errorDiffusion block. The number of values is independent of
// rows and cols, so a test can supply too few or too many. They count up from 1, which keeps a
// loaded value distinct from a zero-filled one.
std::string diffusionBlock(int rows, int cols, size_t values) {
    std::vector<int> v(values);
    std::iota(v.begin(), v.end(), 1);
    nlohmann::ordered_json block = {{"useBuiltinFilter", false}, {"userFileterRows", rows}, {"userFileterCols", cols},
                                    {"userFileterValues", v}};
    return nlohmann::ordered_json{{"errorDiffusion", block}}.dump();
}

}  // namespace

// A kernel count kept in 8 bits would wrap (16 x 16 to 0, 17 x 17 to 33) and a reader would
// then walk past the storage; kernels over 255 values are refused instead.
TEST(ErrorDiffusionParam, KernelSizeLimit) {
    struct Case {
        uint8_t rows, cols;
        SdkError result;
        size_t count;  // values held afterwards
    };
    // 15 x 17 gives 255, the largest kernel accepted, and 16 x 16 gives 256, the first refused. A
    // side of 0 is no error: 0 x 9 succeeds and holds nothing.
    const Case cases[] = {
        {15, 17, 0, 255}, {16, 16, err::kParserFailed, 0}, {17, 17, err::kParserFailed, 0},
        {255, 255, err::kParserFailed, 0}, {1, 255, 0, 255}, {0, 9, 0, 0},
    };
    for (const Case& c : cases) {
        // to_string turns the 8-bit sizes into digits; streamed directly they would print as
        // characters.
        SCOPED_TRACE(std::to_string(c.rows) + "x" + std::to_string(c.cols));
        ErrorDiffusionParam ed;
        EXPECT_EQ(ed.resize(c.rows, c.cols), c.result);
        EXPECT_EQ(ed.valueCount(), c.count);
        if (c.count) {
            ASSERT_NE(ed.userFileterValues(), nullptr);
            ed.userFileterValues()[c.count - 1] = 5;  // the last value is inside the storage
        }

        // The source has the full rows x cols values even for refused shapes, 65025 for 255 x 255,
        // so a constructor that read them all would still stay inside the vector.
        std::vector<int32_t> source(size_t(c.rows) * c.cols, 3);
        // A constructor has no result to return, so a refused shape shows only as a count of 0.
        ErrorDiffusionParam built(c.rows, c.cols, source.data(), 100);
        EXPECT_EQ(built.valueCount(), c.count);
        EXPECT_EQ(kernelOf(built).size(), c.count);
        ErrorDiffusionParam copy(built);  // a copy reads exactly the counted values
        EXPECT_EQ(kernelOf(copy), kernelOf(built));
    }

    // A refused resize leaves the kernel it had.
    const int32_t values[6] = {1, 2, 3, 4, 5, 6};
    ErrorDiffusionParam ed(2, 3, values, 128);
    // 256 values are refused before anything changes: the shape stays 2 x 3 and all six values
    // survive.
    EXPECT_EQ(ed.resize(16, 16), err::kParserFailed);
    EXPECT_EQ(ed.userFileterRows(), 2);
    EXPECT_EQ(kernelOf(ed), std::vector<int32_t>(values, values + 6));
}

TEST(ErrorDiffusionParam, ResizeKeepsOrGrowsTheStorage) {
    ErrorDiffusionParam ed;
    ASSERT_EQ(ed.resize(3, 5), 0u);
    // Kept only to compare addresses. It must not be read through after the resize to 4 x 4, which
    // may replace the storage.
    const int32_t* storage = ed.userFileterValues();
    ASSERT_EQ(ed.resize(2, 2), 0u);
    EXPECT_EQ(ed.userFileterValues(), storage) << "a smaller kernel stays in place";
    EXPECT_EQ(ed.valueCount(), 4u);
    // 16 values are one more than the 15 first allocated, so the storage must grow even though the
    // current kernel has only 4. The write to index 15 below would otherwise land outside it.
    ASSERT_EQ(ed.resize(4, 4), 0u);
    EXPECT_EQ(ed.valueCount(), 16u);
    ed.userFileterValues()[15] = 1;

    ErrorDiffusionParam noStorage(3, 5, nullptr, 1);  // sized, without storage: a valid state
    EXPECT_EQ(noStorage.userFileterValues(), nullptr);
    // 2 x 2 is smaller than the recorded 3 x 5, so a resize that compared sizes alone would keep
    // the null pointer.
    ASSERT_EQ(noStorage.resize(2, 2), 0u);
    ASSERT_NE(noStorage.userFileterValues(), nullptr) << "a kernel without storage gets storage";
}

TEST(ErrorDiffusionParam, CopiesAndMoves) {
    const int32_t values[4] = {1, -2, 3, -4};
    ErrorDiffusionParam withKernel(2, 2, values, 90);

    ErrorDiffusionParam copy(withKernel);
    ASSERT_NE(copy.userFileterValues(), withKernel.userFileterValues());
    copy.userFileterValues()[0] = 7;
    EXPECT_EQ(withKernel.userFileterValues()[0], 1);

    ErrorDiffusionParam& self = copy;
    copy = self;
    EXPECT_EQ(copy.userFileterValues()[0], 7) << "self-assignment keeps the kernel";

    ErrorDiffusionParam target(withKernel);
    target = ErrorDiffusionParam();  // copy-assign a block without a kernel
    EXPECT_EQ(target.userFileterValues(), nullptr);
    // A const source cannot give up its storage, so this assignment has to copy. The target gets a
    // kernel again first, so that there is something to drop.
    const ErrorDiffusionParam none;
    target = withKernel;
    target = none;
    EXPECT_EQ(target.userFileterValues(), nullptr);
    EXPECT_EQ(target.valueCount(), 0u);

    // The moved-from block is read on purpose below: its size is 0 x 0 and its pointer null, which
    // keeps count and storage in step, while threshold stays 90.
    ErrorDiffusionParam moved(std::move(copy));
    EXPECT_EQ(kernelOf(moved), (std::vector<int32_t>{7, -2, 3, -4}));
    EXPECT_EQ(copy.userFileterRows(), 0);
    EXPECT_EQ(copy.userFileterCols(), 0);
    EXPECT_EQ(copy.userFileterValues(), nullptr);
    EXPECT_FALSE(copy.useBuiltinFilter) << "the moved-from block keeps its flags";
    EXPECT_EQ(copy.threshold, 90);

    ErrorDiffusionParam assigned;
    assigned = std::move(moved);
    EXPECT_EQ(assigned.valueCount(), 4u);
    EXPECT_EQ(moved.valueCount(), 0u);
    EXPECT_EQ(moved.userFileterValues(), nullptr);
}

TEST(SegmentParam, KernelLoad) {
    // The records here hold only the errorDiffusion block, and every other missing block is a
    // failed key. The handler must go on for load to return 0.
    testing_fakes::ScriptedErrorHandler handler;
    struct Case {
        const char* name;
        std::string json;
        std::vector<int32_t> kernel;
        uint8_t rows, cols;
    };
    std::vector<int32_t> fifteen(15);
    std::iota(fifteen.begin(), fifteen.end(), 1);
    // Ten values for fifteen cells: a new kernel reads 0 in cells 10 to 14.
    std::vector<int32_t> firstTen(fifteen.begin(), fifteen.begin() + 10);
    firstTen.resize(15, 0);
    // The refused kernels come with exactly 256 and 289 values, so it is the shape that is refused
    // and not a mismatch in the list. With 20 values for 3 x 5 the last five are ignored.
    const Case cases[] = {
        {"3 x 5 with 15 values", diffusionBlock(3, 5, 15), fifteen, 3, 5},
        {"3 x 5 with 10 values keeps the rest", diffusionBlock(3, 5, 10), firstTen, 3, 5},
        {"more values than the kernel holds", diffusionBlock(3, 5, 20), fifteen, 3, 5},
        {"16 x 16 is refused", diffusionBlock(16, 16, 256), {}, 0, 0},
        {"17 x 17 is refused", diffusionBlock(17, 17, 289), {}, 0, 0},
        {"no columns leaves the kernel", R"({"errorDiffusion":{"userFileterRows":3}})", {}, 0, 0},
    };
    for (const Case& c : cases) {
        SegmentParam p;
        // A refused kernel does not make the load fail; the result stays 0 and the block is left
        // without a kernel.
        EXPECT_EQ(p.load(parse(c.json)), 0u) << c.name;
        EXPECT_EQ(kernelOf(p.errorDiffusion), c.kernel) << c.name;
        EXPECT_EQ(p.errorDiffusion.userFileterRows(), c.rows) << c.name;
        EXPECT_EQ(p.errorDiffusion.userFileterCols(), c.cols) << c.name;
        // What was loaded saves back within its size.
        const auto out = nlohmann::ordered_json::parse(saved(p));
        const auto& ed = out.at("errorDiffusion");
        // Without a kernel the key is left out altogether rather than written as an empty list.
        EXPECT_EQ(ed.contains("userFileterValues"), !c.kernel.empty()) << c.name;
        if (!c.kernel.empty()) EXPECT_EQ(ed.at("userFileterValues").get<std::vector<int32_t>>(), c.kernel) << c.name;
    }
}

TEST(SegmentParam, SettingsInsideABlockAreNotRaised) {
    // With an aborting handler, any raised key would end the load with an error. Result 0 and an
    // empty code list together show that nothing was raised.
    testing_fakes::ScriptedErrorHandler handler(utils::kErrorAbort);
    SegmentParam p;
    // The full golden record is needed, because a missing block would itself be raised and hide
    // what is tested.
    const std::string all = canonical(readData("segment.json"));
    auto j = nlohmann::ordered_json::parse(all);
    // Three kinds of input: -3 is valid and stored, while the text and the 300 are dropped
    // silently. The record was fresh, so 11 and 210 are its defaults.
    j["localBin"]["C"] = -3;
    j["localBin"]["blockSize"] = "x";
    j["sketch"]["threshold"] = 300;
    EXPECT_EQ(p.load(parse(j.dump())), 0u);
    EXPECT_TRUE(handler.codes().empty());
    EXPECT_EQ(p.localBin.C, -3);
    EXPECT_EQ(p.localBin.blockSize, 11);
    EXPECT_EQ(p.sketch.threshold, 210);
    EXPECT_NE(saved(p).find(R"("C":-3)"), std::string::npos);

    // A missing block is a failed key.
    j.erase("orderedDit");
    EXPECT_EQ(p.load(parse(j.dump())), err::kJsonKeyAbsent);
}

TEST(SegmentParam, SameEffectLooksAtTheMethodsBlock) {
    const int32_t k1[4] = {1, 2, 3, 4};
    const int32_t k2[4] = {1, 2, 3, 5};
    struct Case {
        const char* name;
        // Set on both records before the change. A row that alters method in its change therefore
        // compares two different methods.
        uint8_t method;
        std::function<void(SegmentParam&)> change;
        bool same;
    };
    // The constructor taking a kernel leaves useBuiltinFilter false, so the row for built-in
    // filters sets it back to true. Without that it would repeat the row below, which expects a
    // difference.
    const Case cases[] = {
        {"different methods", 1, [](SegmentParam& p) { p.method = 2; }, false},
        {"grey scale ignores thresholds", 1, [](SegmentParam& p) { p.blackWhiteBin.threshold = 1; p.sketch.threshold = 1; }, true},
        {"method above 8 ignores every block", 9, [](SegmentParam& p) { p.localBin.C = 0; }, true},
        {"threshold method", 2, [](SegmentParam& p) { p.blackWhiteBin.threshold = 1; }, false},
        {"threshold method ignores sketch", 2, [](SegmentParam& p) { p.sketch.threshold = 1; }, true},
        {"local method", 5, [](SegmentParam& p) { p.localBin.C = -1; }, false},
        {"ordered dither", 6, [](SegmentParam& p) { p.orderedDit.type = 1; }, false},
        {"sketch", 8, [](SegmentParam& p) { p.sketch.threshold = 1; }, false},
        {"built-in filters ignore user kernels", 7,
         [&](SegmentParam& p) { p.errorDiffusion = ErrorDiffusionParam(2, 2, k1, 128); p.errorDiffusion.useBuiltinFilter = true; }, true},
        {"built-in filter against user kernel", 7, [&](SegmentParam& p) { p.errorDiffusion = ErrorDiffusionParam(2, 2, k1, 128); }, false},
    };
    for (const Case& c : cases) {
        SegmentParam a;
        a.method = c.method;
        // Copied before the change, so the two records differ in nothing but what the row alters.
        SegmentParam b = a;
        c.change(b);
        EXPECT_EQ(a.isSameEffect(b), c.same) << c.name;
    }

    SegmentParam a;
    a.method = kSegmentErrorDiffusion;
    a.errorDiffusion = ErrorDiffusionParam(2, 2, k1, 128);
    SegmentParam b = a;
    EXPECT_TRUE(a.isSameEffect(b));
    b.errorDiffusion = ErrorDiffusionParam(2, 2, k2, 128);
    EXPECT_FALSE(a.isSameEffect(b)) << "one kernel value differs";
    // Four values in both, but 4 x 1 against 2 x 2: comparing the counts and the values would not
    // be enough.
    b.errorDiffusion = ErrorDiffusionParam(4, 1, k1, 128);
    EXPECT_FALSE(a.isSameEffect(b)) << "same values, other shape";
}

TEST(SegmentParam, UnreadableKernelSettingsAreLogged) {
    // The folder is declared before the log that is built on it, so it is destroyed after the log.
    param_test::ScratchFolder dir;
    param_test::LogCapture log(dir);
    testing_fakes::ScriptedErrorHandler handler;
    const int32_t values[2] = {4, 5};
    SegmentParam p;
    p.errorDiffusion = ErrorDiffusionParam(1, 2, values, 128);
    // The three loads share one record that starts as 1 x 2 with {4, 5}. The first two must leave
    // it alone. The third writes 1 and then fails on "x", so the final {1, 5} still carries the 5
    // from the start.
    p.load(parse(R"({"errorDiffusion":{"userFileterRows":3}})"));
    p.load(parse(diffusionBlock(16, 16, 256)));
    p.load(parse(R"({"errorDiffusion":{"userFileterRows":1,"userFileterCols":2,"userFileterValues":[1,"x"]}})"));
    const std::string text = log.text();
    // The messages are matched to the letter, one for each load in order, so rewording a log text
    // breaks this test.
    EXPECT_NE(text.find("load failed: error reading errorDiffusion.userFileterCols value."), std::string::npos) << text;
    EXPECT_NE(text.find("load failed: errorDiffusion user kernel has more than 255 values."), std::string::npos) << text;
    EXPECT_NE(text.find("load failed:error reading errorDiffusion.userFileterValues value."), std::string::npos) << text;
    EXPECT_EQ(kernelOf(p.errorDiffusion), (std::vector<int32_t>{1, 5})) << "values read before the bad one stay";
}
