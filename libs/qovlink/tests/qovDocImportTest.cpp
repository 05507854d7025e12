// Importing files into an SDK document through the importer plug-ins of the build tree:
// vector files and pictures, re-imports into an existing shape as one undo step, the
// oversize prompt, and paths that must not reach an importer.
#include "qovDocSupport.h"

#include "qovlink/qovParamMgr.h"
#include "shape/groupEntity.h"
#include "shape/imageEntity.h"
#include "shape/pictureCodec.h"
#include "testing/tempDir.h"
#include "utils/image.h"

#include <sys/stat.h>

#include <fstream>

namespace {

using qov_doc_test::box;
using qov_doc_test::DocFixture;

std::wstring wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

class QovDocImport : public DocFixture {
protected:
    void SetUp() override {
        DocFixture::SetUp();
        qov_doc_test::enableImporters();
    }
    std::string write(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir.file(name), std::ios::binary) << bytes;
        return dir.file(name);
    }
    // An SVG of two open paths spanning w x h millimetres.
    std::string svg(const std::string& name, int w, int h) const {
        const std::string size = std::to_string(w) + " " + std::to_string(h);
        return write(name, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "mm\" height=\"" +
                               std::to_string(h) + "mm\" viewBox=\"0 0 " + size + "\"><path d=\"M 0 0 L " +
                               std::to_string(w) + " 0\"/><path d=\"M 0 " + std::to_string(h) + " L " +
                               std::to_string(w) + " " + std::to_string(h) + "\"/></svg>");
    }
    // A grey PNG of w x h pixels.
    std::string png(const std::string& name, uint32_t w, uint32_t h, uint8_t grey = 90) const {
        GreyImage g;
        g.width = w;
        g.height = h;
        g.pixels.assign(size_t(w) * h, grey);
        std::vector<uint8_t> bytes;
        EXPECT_EQ(PictureCodec::encode(g, ".png", bytes), 0u);
        return write(name, std::string(bytes.begin(), bytes.end()));
    }

    testing_fakes::TempDir dir{"qovDocImport"};
};

DyLoad keepRateByX(double width, AnchorType anchor) {
    DyLoad d;
    d.bDynLoad = true;
    d.bKeepRate = true;
    d.bKeepX = true;
    d.size = PointF2d(width, 0);
    d.ap.type = anchor;
    return d;
}

void storeSettings(ShapeEntity& shape, const DyLoad& d) {
    SeriObject stored(utils::JsonSave{});
    ASSERT_EQ(d.save(stored), 0u);
    ASSERT_EQ(shape.property.setSeriObject("DynLoad", std::move(stored)), 0u);
}

int g_promptCalls = 0;
int g_promptAnswer = 0;
int g_promptWidth = 0;
int prompt(void*, int width, int) {
    ++g_promptCalls;
    g_promptWidth = width;
    return g_promptAnswer;
}

}  // namespace

TEST_F(QovDocImport, VectorFileIsNamedPlacedAndCarriesItsPath) {
    const std::string file = svg("part.svg", 40, 20);
    const PointF2d at(50, 50);
    auto shape = doc->createVectorGraph(wide(file).c_str(), nullptr, nullptr, &at);
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->type, kShapeGroup);
    EXPECT_EQ(shape->name, "part.svg");
    EXPECT_NEAR(shape->referencePoint().x, 50, 1e-6);
    EXPECT_NEAR(shape->referencePoint().y, 50, 1e-6);
    std::wstring stored;
    EXPECT_EQ(shape->property.get("FileName", stored), 0u);
    EXPECT_EQ(stored, wide(file));
    int power = 0;
    EXPECT_EQ(shape->property.get("Power", power), 0u);
    EXPECT_EQ(doc->getShapeList(), ShapeList{shape});
    ASSERT_EQ(doc->undo(1), 0u);
    EXPECT_TRUE(doc->getShapeList().empty());

    // Without a position it stays where the importer put it, its box made.
    auto unplaced = doc->createVectorGraph(wide(file).c_str(), nullptr, L"", nullptr);
    ASSERT_TRUE(unplaced);
    EXPECT_NEAR(unplaced->range.width, shape->range.width, 1e-6);
    EXPECT_NEAR(unplaced->range.x, 0, 1e-6);
}

// The existing shape takes the new file's content in its place, fitted by its own settings,
// keeping its property entries; undo brings the old content back in one step.
TEST_F(QovDocImport, VectorReimportReplacesInOneStep) {
    auto existing = doc->createVectorGraph(wide(svg("old.svg", 40, 20)).c_str(), nullptr, nullptr, nullptr);
    ASSERT_TRUE(existing);
    existing->translate(7, 3);
    storeSettings(*existing, keepRateByX(30, kAnchorBottomLeft));
    existing->property.set("Keep", 7);
    doc->actionMgr().clearHistory();
    const RectF2d oldBox = existing->range;

    const std::string newer = svg("new.svg", 60, 60);
    auto made = doc->createVectorGraph(wide(newer).c_str(), existing, nullptr, nullptr);
    ASSERT_TRUE(made);
    EXPECT_EQ(doc->getShapeList(), ShapeList{existing}) << "the same object, in its place";
    EXPECT_NEAR(existing->range.width, 30, 1e-6);
    EXPECT_NEAR(existing->range.height, 30, 1e-6);
    EXPECT_NEAR(existing->range.x, oldBox.x, 1e-6);
    EXPECT_NEAR(existing->range.y, oldBox.y, 1e-6);
    int keep = 0;
    EXPECT_EQ(existing->property.get("Keep", keep), 0u);
    EXPECT_EQ(keep, 7);
    EXPECT_TRUE(existing->property.contains("DynLoad"));
    std::wstring stored;
    existing->property.get("FileName", stored);
    EXPECT_EQ(stored, wide(newer));
    EXPECT_EQ(doc->actionMgr().undoListSize(), 1u);

    ASSERT_EQ(doc->undo(1), 0u);
    existing->generateLogicPath();
    EXPECT_NEAR(existing->range.width, oldBox.width, 1e-6);
    EXPECT_NEAR(existing->range.x, oldBox.x, 1e-6);
}

TEST_F(QovDocImport, PictureFileAndTheOversizePrompt) {
    const int limit = static_cast<int>(
        QovParamMgr::instance()->getQovParam(0).tolmPars.getParam("default").galvoParam.galvoSize);
    // Wider than the field at the default resolution of new pictures (the system settings').
    const double dpi = utils::Image::defaultDPI();
    const uint32_t pixels = static_cast<uint32_t>((limit + 10) * dpi / 25.4) + 1;
    const std::string big = png("big.png", pixels, 40);

    auto plain = std::dynamic_pointer_cast<ImageEntity>(doc->createImage(wide(big).c_str(), nullptr, PointF2d(0, 0)));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->name, "big.png");
    EXPECT_EQ(plain->segmentMethod(), kSegmentErrorDiffusion);
    EXPECT_GT(plain->range.width, limit) << "no prompt, nothing asked";
    EXPECT_TRUE(plain->property.contains("SpeedPer"));

    doc->oversizePrompt = prompt;
    g_promptCalls = 0;
    g_promptAnswer = 0;
    auto kept = doc->createImage(wide(big).c_str(), nullptr, PointF2d(0, 0));
    ASSERT_TRUE(kept);
    EXPECT_EQ(g_promptCalls, 1);
    EXPECT_EQ(g_promptWidth, static_cast<int>(kept->range.width));
    EXPECT_GT(kept->range.width, limit);
    g_promptAnswer = 1;
    auto shrunk = doc->createImage(wide(big).c_str(), nullptr, PointF2d(0, 0));
    ASSERT_TRUE(shrunk);
    EXPECT_EQ(g_promptCalls, 2);
    EXPECT_NEAR(shrunk->range.width, limit, 1e-6);
    EXPECT_EQ(doc->getShapeList().size(), 3u);
}

TEST_F(QovDocImport, PictureReimportKeepsTheImportsPropertiesWithTheSettings) {
    auto existing = doc->createImage(wide(png("a.png", 100, 50)).c_str(), nullptr, PointF2d(20, 20));
    ASSERT_TRUE(existing);
    storeSettings(*existing, keepRateByX(10, kAnchorCenter));
    doc->actionMgr().clearHistory();

    const std::string next = png("b.png", 40, 40);
    auto made = doc->createImage(wide(next).c_str(), existing, PointF2d(0, 0));
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->property.contains("DynLoad"));
    EXPECT_TRUE(made->property.contains("Power"));
    auto picture = std::dynamic_pointer_cast<ImageEntity>(existing);
    EXPECT_EQ(picture->filePath(), next);
    EXPECT_NEAR(existing->range.width, 10, 1e-6);
    EXPECT_NEAR(existing->referencePoint().x, 20, 1e-6);
    EXPECT_TRUE(existing->property.contains("Power")) << "the document's shape carries the pen values too";
    EXPECT_EQ(doc->actionMgr().undoListSize(), 1u);

    // The same file changed on disk is read again.
    const uint8_t before = picture->originalImage().at(0, 0);
    png("b.png", 40, 40, 200);
    ASSERT_TRUE(doc->createImage(wide(next).c_str(), existing, PointF2d(0, 0)));
    EXPECT_NE(picture->originalImage().at(0, 0), before);
    EXPECT_EQ(picture->originalImage().at(0, 0), 200);
}

// A path (from a "FileName" of a document, say) that is no regular file never reaches an
// importer: nothing is read, nothing waits, nothing changes.
TEST_F(QovDocImport, OnlyRegularFilesAreImported) {
    const std::string fifo = dir.file("pipe.svg");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string fifoPng = dir.file("pipe.png");
    ASSERT_EQ(::mkfifo(fifoPng.c_str(), 0600), 0);
    auto existing = box(0, 0, 5, 5);
    add({existing});
    for (const std::string& path : {fifo, std::string("/dev/zero"), dir.path(), dir.file("missing.svg")}) {
        EXPECT_FALSE(doc->createVectorGraph(wide(path).c_str(), nullptr, nullptr, nullptr)) << path;
        EXPECT_FALSE(doc->createVectorGraph(wide(path).c_str(), existing, nullptr, nullptr)) << path;
    }
    EXPECT_FALSE(doc->createImage(wide(fifoPng).c_str(), nullptr, PointF2d(0, 0)));
    EXPECT_FALSE(doc->createVectorGraph(nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(doc->getShapeList(), ShapeList{existing});
    EXPECT_EQ(doc->actionMgr().undoListSize(), 0u);
}

// The library's edit would report success and change nothing: refused.
TEST_F(QovDocImport, ReimportIntoAnotherKindIsRefused) {
    auto existing = box(0, 0, 5, 5);
    add({existing});
    EXPECT_FALSE(doc->createVectorGraph(wide(svg("v.svg", 10, 10)).c_str(), existing, nullptr, nullptr));
    EXPECT_NEAR(existing->range.width, 5, 1e-9);
    EXPECT_EQ(doc->actionMgr().undoListSize(), 0u);
}

// A file that an importer reads without finding anything to draw is refused, not added as an
// empty group: random bytes under a vector suffix, a drawing without entities.
TEST_F(QovDocImport, AFileWithNothingToDrawIsRefused) {
    std::string noise;
    uint32_t state = 12345;
    for (int i = 0; i < 4096; ++i) {
        state = state * 1103515245u + 12345u;
        noise.push_back(static_cast<char>(state >> 24));
    }
    const std::vector<std::string> files{
        write("noise.dxf", noise),
        write("noentities.dxf", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n"),
        write("empty.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10mm\" height=\"10mm\"/>"),
    };
    for (const std::string& file : files) {
        EXPECT_FALSE(doc->createVectorGraph(wide(file).c_str(), nullptr, nullptr, nullptr)) << file;
        SdkError e = 0;
        EXPECT_FALSE(ShapeMgr::instance()->importVectorFile(file, std::string(), nullptr, e)) << file;
        EXPECT_NE(e, 0u) << file;  // the importer's own code, or kParserFailed for an empty result
    }
    EXPECT_TRUE(doc->getShapeList().empty());
    EXPECT_EQ(doc->actionMgr().undoListSize(), 0u);
}
