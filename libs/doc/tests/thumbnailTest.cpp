// Pictures of documents: shapes drawn where they lie and in their pens' colours, the
// thumbnail text of a project file read back, and thumbnail texts that must be refused.
#include "docTestSupport.h"

#include "doc/docThumbnail.h"
#include "shape/pictureCodec.h"
#include "shape/shapeMgr.h"
#include "utils/base64Codec.h"

#include <algorithm>
#include <cmath>

namespace {

// Starts inside out (low bounds at 1 << 30, high bounds at -1), so the first add sets both ends of
// each axis. add moves x and y together, which is why empty can look at x alone.
struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // inclusive pixel bounds
    bool empty() const { return x1 < x0; }
    void add(int x, int y) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    // True within slack pixels of the box on each side, edges included. An untouched box is near
    // no picture pixel, because its low bounds lie far beyond any picture.
    bool near(int x, int y, int slack) const {
        return x >= x0 - slack && x <= x1 + slack && y >= y0 - slack && y <= y1 + slack;
    }
};

// Where a document rectangle r lands in a w x h picture of view with margin m: the view
// fitted inside the margins, centred along the other side, y upwards.
Box expectedBox(const RectF2d& r, RectF2d view, int w, int h, int m) {
    // Example: r {0,0,10,10} of view {0,0,40,20} in 200 x 100 with m 10 gives sx 4.5 and sy 4, so
    // s is 4, ox is int((200 - 160) / 2) = 20 and oy is 10. The box is then columns 20 to 59 and
    // rows 50 to 89.
    const double sx = double(w - 2 * m) / view.width, sy = double(h - 2 * m) / view.height;
    const double s = std::min(sx, sy);
    // The side with the smaller scale fills the space between its margins, so its offset is m; the
    // other side has room left over and is centred.
    const int ox = sy > sx ? m : int((w - view.width * s) * 0.5);
    const int oy = sy > sx ? int((h - view.height * s) * 0.5) : m;
    Box b;
    // Rows count downwards while document y counts upwards, so the rectangle's upper edge, r.y +
    // r.height, gives the smallest row.
    b.add(int(std::floor(ox + (r.x - view.x) * s)), int(std::floor(h - oy - (r.y + r.height - view.y) * s)));
    // The far edges are exclusive; rounding up and taking one off gives the last pixel that the
    // rectangle touches, as Box bounds are inclusive.
    b.add(int(std::ceil(ox + (r.x + r.width - view.x) * s)) - 1, int(std::ceil(h - oy - (r.y - view.y) * s)) - 1);
    return b;
}

// Bounds of the pixels that are not fully transparent. A picture with nothing drawn returns an
// empty Box, which the test of a document without shapes relies on.
Box drawnBox(const utils::Image& img) {
    Box b;
    for (uint32_t y = 0; y < img.height(); ++y)
        for (uint32_t x = 0; x < img.width(); ++x)
            if (img.pixel(x, y).a > 0) b.add(int(x), int(y));
    return b;
}

// An open path of two points. It does not generate the logic path; the caller does that through
// the document's shape list after adding the line.
std::shared_ptr<ShapeEntity> line(double x0, double y0, double x1, double y1) {
    auto p = std::make_shared<PolylineEntity>("line");
    PathF2d path;
    path.push_back(PointF2d{x0, y0});
    path.push_back(PointF2d{x1, y1});
    PathsF2d paths;
    paths.push_back(path);
    p->changePaths(paths);
    return p;
}

// Two filled rectangles with a gap between them; the second in pen 5, red.
struct TwoShapes {
    // doc is built by its member initializer before this body runs, although it is declared
    // further down. The shapes span {0,0,40,20} together, with x from 10 to 30 left empty.
    TwoShapes() {
        auto mgr = ShapeMgr::instance();
        left = mgr->createRectFromRect(RectF2d{0, 0, 10, 10}, true, "left");
        right = mgr->createRectFromRect(RectF2d{30, 0, 10, 20}, true, "right");
        right->setPenNo(5);
        doc->content().colorMgr->at(5) = utils::Color(utils::rgb_t{255, 0, 0});
        doc->content().addShape(ShapeList{left, right});
        // EXPECT rather than ASSERT, because a failing ASSERT returns from the function and cannot
        // be used in a constructor.
        EXPECT_EQ(doc->content().shapes.generateLogicPath(), 0u);
    }
    std::shared_ptr<DocEntity> doc = std::make_shared<DocEntity>();
    std::shared_ptr<ShapeEntity> left, right;
};

// Compares each picture with boxes worked out independently by expectedBox, in both directions: no
// drawn pixel may lie away from a shape, and each expected shape must be filled at its centre and
// near its corners.
TEST(DocumentImage, ShapesAreDrawnWhereTheyLieInThePictureOfTheStatedSize) {
    TwoShapes d;
    const RectF2d leftR{0, 0, 10, 10}, rightR{30, 0, 10, 20}, all{0, 0, 40, 20};
    struct Case {
        const char* name;
        // An empty list stands for the document's own shapes; a filled one limits the picture to
        // the shapes in it.
        ShapeList shapes;           // given to toImage
        // A view whose size is zero or negative asks for the bounds of the drawn shapes instead;
        // fitted then holds the rectangle expected in its place.
        RectF2d view;               // given to toImage
        RectF2d fitted;             // the view the picture shows
        std::vector<RectF2d> drawn; // shapes that must show
        uint32_t w, h;
        int margin;
    };
    // In the last case the right shape sticks out of the view, so its expected rectangle is cut to
    // {30,0,5,10}. At scale 4 without margin that is columns 120 to 139 and rows 0 to 39, up to
    // the picture's right edge.
    const Case cases[] = {
        {"no shapes given: the document, bounds fitted", {}, RectF2d{}, all, {leftR, rightR}, 200, 100, 10},
        {"one shape given: only it, its bounds fitted", {d.left}, RectF2d{0, 0, -1, -1}, leftR, {leftR}, 200, 100, 10},
        {"wide view: fitted across, centred down", {}, RectF2d{0, 0, 80, 20}, RectF2d{0, 0, 80, 20},
         {leftR, rightR}, 200, 100, 10},
        {"tall picture: fitted down, centred across", {}, RectF2d{-5, -5, 50, 30}, RectF2d{-5, -5, 50, 30},
         {leftR, rightR}, 60, 150, 4},
        {"view showing part of a shape", {}, RectF2d{0, 0, 35, 10}, RectF2d{0, 0, 35, 10},
         {leftR, RectF2d{30, 0, 5, 10}}, 140, 40, 0},
    };
    for (const Case& c : cases) {
        // A value that is not success, so the check for 0 below shows that toImage wrote the code
        // itself.
        SdkError e = 0xdead;
        auto img = d.doc->toImage(c.shapes, c.w, c.h, c.view, Point2dConcept<int>{c.margin, c.margin}, e);
        ASSERT_TRUE(img) << c.name;
        EXPECT_EQ(e, 0u) << c.name;
        EXPECT_EQ(img->width(), c.w) << c.name;
        EXPECT_EQ(img->height(), c.h) << c.name;
        std::vector<Box> boxes;
        for (const RectF2d& r : c.drawn) boxes.push_back(expectedBox(r, c.fitted, int(c.w), int(c.h), c.margin));
        // Every drawn pixel lies on a shape (two pixels of slack: the outline's stroke and
        // the rounding of its edges).
        int stray = 0;
        // Strays are counted and checked once per case, so a misplaced shape gives one failure
        // instead of one for each pixel.
        for (uint32_t y = 0; y < img->height(); ++y)
            for (uint32_t x = 0; x < img->width(); ++x)
                if (img->pixel(x, y).a > 0 &&
                    std::none_of(boxes.begin(), boxes.end(), [&](const Box& b) { return b.near(int(x), int(y), 2); }))
                    ++stray;
        EXPECT_EQ(stray, 0) << c.name;
        // Every shape shows, filled, in its pen's colour, out to its corners.
        for (size_t i = 0; i < boxes.size(); ++i) {
            const Box& b = boxes[i];
            // The right shape is the one that starts at x 30, and its pen 5 was set to red. The
            // left shape's colour must have no red part.
            const bool red = c.drawn[i].x >= 30;
            const int cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2;
            const auto centre = img->pixel(uint32_t(cx), uint32_t(cy));
            EXPECT_EQ(centre.a, 255) << c.name << " shape " << i;
            EXPECT_EQ(centre.r, red ? 255 : 0) << c.name << " shape " << i;
            for (int corner = 0; corner < 4; ++corner) {
                // Bit 0 of corner picks the right side and bit 1 the lower one. The sample lies
                // one pixel inside the box, so rounding at the very edge does not decide the
                // result.
                const int x = (corner & 1) ? b.x1 - 1 : b.x0 + 1, y = (corner & 2) ? b.y1 - 1 : b.y0 + 1;
                if (x < 0 || y < 0 || x >= int(c.w) || y >= int(c.h)) continue;
                EXPECT_GT(img->pixel(uint32_t(x), uint32_t(y)).a, 0) << c.name << " shape " << i << " corner " << corner;
            }
        }
        // Nothing outside the margins.
        const Box all = drawnBox(*img);
        // The same two pixels of slack as above. With width 200 and margin 10 the last column
        // inside is 189, so drawing may reach 191, which is 200 - 10 + 1.
        EXPECT_GE(all.x0, c.margin - 2) << c.name;
        EXPECT_LE(all.x1, int(c.w) - c.margin + 1) << c.name;
    }
}

TEST(DocumentImage, ZeroSizedBoundsAndPicturesThatCannotBeMade) {
    // A vertical line has bounds of width 0: it is drawn as a line through the middle.
    auto doc = std::make_shared<DocEntity>();
    doc->content().addShape(line(5, 0, 5, 10));
    ASSERT_EQ(doc->content().shapes.generateLogicPath(), 0u);
    SdkError e = 0xdead;
    // The view's width is negative though its height is not; the line's own bounds must still be
    // fitted, so it runs from the top rows to the bottom ones.
    auto img = doc->toImage({}, 100, 100, RectF2d{0, 0, -1, 5}, Point2dConcept<int>{0, 0}, e);
    ASSERT_TRUE(img);
    EXPECT_EQ(e, 0u);
    const Box b = drawnBox(*img);
    ASSERT_FALSE(b.empty());
    // Columns 47 to 52 leave room for the stroke around the middle of a picture 100 pixels wide.
    EXPECT_GE(b.x0, 47);
    EXPECT_LE(b.x1, 52);
    EXPECT_LE(b.y0, 2);
    EXPECT_GE(b.y1, 97);

    // No shapes at all: a transparent picture, the code untouched.
    auto empty = std::make_shared<DocEntity>();
    // An arbitrary mark that must survive the call. With nothing to draw a picture comes back but
    // no code is written, so a caller has to set the code beforehand if it wants to read it.
    e = 0x77;
    img = empty->toImage({}, 16, 8, RectF2d{}, Point2dConcept<int>{1, 1}, e);
    ASSERT_TRUE(img);
    EXPECT_EQ(e, 0x77u);
    EXPECT_TRUE(drawnBox(*img).empty());

    struct Case {
        const char* name;
        uint32_t w, h;
    };
    // The last entry is one pixel over the side limit. doc has a drawable line, so the size is
    // what gets these refused.
    const Case refused[] = {{"zero width", 0, 10}, {"zero height", 10, 0}, {"too large", utils::Image::kMaxSide + 1, 4}};
    for (const Case& c : refused) {
        e = 0;
        EXPECT_FALSE(doc->toImage({}, c.w, c.h, RectF2d{}, Point2dConcept<int>{0, 0}, e)) << c.name;
        EXPECT_EQ(e, err::kNoMemory) << c.name;
    }
}

// The thumbnail text of a grey picture in a file format.
std::string thumbnailText(const GreyImage& pic, const std::string& extension) {
    // The checks here and in fileBytes are EXPECT, since ASSERT cannot be used in a function that
    // returns a value. After a failed encode the test runs on with whatever bytes there are.
    std::vector<uint8_t> bytes;
    EXPECT_EQ(PictureCodec::encode(pic, extension, bytes), 0u) << extension;
    return utils::algorithm::base64::encode(bytes.data(), bytes.size());
}

// The raw file bytes, not yet Base64, so that a test can change header fields before the text is
// made.
std::string fileBytes(const GreyImage& pic, const std::string& extension) {
    std::vector<uint8_t> bytes;
    EXPECT_EQ(PictureCodec::encode(pic, extension, bytes), 0u) << extension;
    return std::string(bytes.begin(), bytes.end());
}

// The document's picture as grey (white under transparent pixels), the way a writer of
// thumbnails would store it.
GreyImage greyOf(const utils::Image& img) {
    // Pixels are stored row by row. The width is widened to size_t before multiplying, so the
    // product is not formed in 32 bits.
    GreyImage g{img.width(), img.height(), std::vector<uint8_t>(size_t(img.width()) * img.height())};
    for (uint32_t y = 0; y < img.height(); ++y)
        for (uint32_t x = 0; x < img.width(); ++x) {
            const auto p = img.pixel(x, y);
            // Plain mean of the three channels: pure red gives 255 / 3 = 85. Alpha counts only
            // when it is 0; a partly transparent pixel is not blended with white.
            g.pixels[size_t(y) * img.width() + x] = p.a == 0 ? 255 : uint8_t((p.r + p.g + p.b) / 3);
        }
    return g;
}

// A project file of the document with text stored under "thumbnail".
template <class Value>
void writeWithThumbnail(DocEntity& doc, const utils::path& file, const Value& thumbnail,
                        SeriOption option = SeriOption()) {
    // The content is saved into an open SeriDocument instead of through saveAs, so the extra key
    // can be added before the file is written. Value is a template parameter so that a test can
    // store something other than text. A failed ASSERT leaves just this helper; the calling test
    // goes on.
    SeriDocument out(utils::JsonSave{}, file.getExtensionA());
    ASSERT_EQ(doc.content().save(out), 0u);
    ASSERT_EQ(out.set("thumbnail", thumbnail), 0u);
    ASSERT_EQ(out.writeToFile(file, option), 0u);
}

// Goes the whole way round: draw the document, turn it grey, encode it, store it under the key,
// read it back and compare pixels, over several picture formats and file encodings.
TEST(DocumentThumbnail, StoredThumbnailReadsBackAndTheFileStillOpens) {
    TwoShapes d;
    SdkError e = 1;
    auto drawn = d.doc->toImage({}, 64, 40, RectF2d{}, Point2dConcept<int>{2, 2}, e);
    ASSERT_TRUE(drawn);
    const GreyImage pic = greyOf(*drawn);
    doc_test::ScratchFolder dir;
    struct Case {
        const char* name;
        const char* format;
        SeriOption option;
        // The largest difference allowed at any one pixel. It is 0 for png and bmp, which must
        // come back exactly.
        int tolerance;  // grey levels a lossy format may change
    };
    const Case cases[] = {
        {"png in a Base64 file", ".png", SeriOption::make(SeriOption::kBase64), 0},
        {"png in an XOR file", ".png", SeriOption::make(SeriOption::kXor), 0},
        {"bmp in an LZMA file", ".bmp", SeriOption::make(SeriOption::kLzma), 0},
        {"jpeg in an AES file", ".jpg", SeriOption::make(SeriOption::kAes), 80},
    };
    for (const Case& c : cases) {
        // The name comes from the picture format, so both png cases use thumb.png.qov.
        const utils::path file = dir.file(std::string("thumb") + c.format + ".qov");
        writeWithThumbnail(*d.doc, file, thumbnailText(pic, c.format), c.option);
        e = 0xdead;
        auto thumb = DocEntity::getThumbnail(file, e);
        ASSERT_TRUE(thumb) << c.name;
        EXPECT_EQ(e, 0u) << c.name;
        ASSERT_EQ(thumb->width(), pic.width) << c.name;
        ASSERT_EQ(thumb->height(), pic.height) << c.name;
        // The largest difference is kept and checked once after the loops, so a lossy picture
        // gives one result per case.
        int worst = 0;
        for (uint32_t y = 0; y < pic.height; ++y)
            for (uint32_t x = 0; x < pic.width; ++x) {
                const auto p = thumb->pixel(x, y);
                EXPECT_EQ(p.a, 255);
                EXPECT_TRUE(p.r == p.g && p.g == p.b);
                worst = std::max(worst, std::abs(int(p.r) - int(pic.at(x, y))));
            }
        EXPECT_LE(worst, c.tolerance) << c.name;

        // The key is extra to the document record: the file opens with its shapes.
        SdkError openError = 1;
        auto reopened = DocEntity::open(file, openError);
        EXPECT_EQ(openError, 0u) << c.name;
        ASSERT_TRUE(reopened) << c.name;
        EXPECT_EQ(reopened->getShapeList().size(), 2u) << c.name;
    }
}

// Bytes of a picture file with 32-bit values put in at offsets (big- or little-endian) or
// cut short.
std::string patched(std::string bytes, size_t offset, uint32_t value, bool bigEndian, int width = 4) {
    // Writes width bytes from offset on, without a bounds check, so offset + width must lie within
    // the text. Example: 60000 is 0xEA60, and with width 2 and big-endian order the shifts 8 and 0
    // store EA, then 60. bytes is a copy, so the caller's picture stays whole.
    for (int i = 0; i < width; ++i) {
        const int shift = bigEndian ? 8 * (width - 1 - i) : 8 * i;
        bytes[offset + size_t(i)] = char(value >> shift & 0xFF);
    }
    return bytes;
}

// Finds the FF C0 marker that opens a baseline frame. The search starts after the two-byte start
// marker, so 0 can never be a real position and means not found.
size_t jpegFrameOffset(const std::string& b) {
    for (size_t i = 2; i + 1 < b.size(); ++i)
        if (uint8_t(b[i]) == 0xFF && uint8_t(b[i + 1]) == 0xC0) return i;
    return 0;
}

// Each text is damaged in one way and must give no picture and its own code. The last loop feeds
// in the undamaged files, which shows that the refusals come from the damage and not from the
// encoder's output.
TEST(DocumentThumbnail, DamagedOversizedAndNonPictureTextsGiveNothingAndACode) {
    const GreyImage pic{8, 6, std::vector<uint8_t>(48, 100)};
    const std::string png = fileBytes(pic, ".png"), bmp = fileBytes(pic, ".bmp"), jpg = fileBytes(pic, ".jpg");
    const size_t sof = jpegFrameOffset(jpg);
    // The jpeg cases below add 5 and 7 to this offset to reach the frame's height and width; with
    // 0 they would overwrite unrelated bytes.
    ASSERT_NE(sof, 0u);
    auto b64 = [](const std::string& s) { return utils::algorithm::base64::encode(s); };
    // One over the limit, the smallest side that must be refused.
    const uint32_t big = doc::kMaxThumbnailSide + 1;
    struct Case {
        const char* name;
        std::string text;
        SdkError code;
    };
    // A png has its width at byte 16 and its height at 20, big-endian, and its header chunk ends
    // at 33. Patching leaves that chunk's checksum stale, yet kOutOfRange is expected, so sizes
    // must be judged before a checksum error is reported. A bmp has them at 18 and 22,
    // little-endian and signed: a negative height means rows from the top, and 0xffffffff is a
    // width of -1.
    const Case cases[] = {
        {"empty text", "", err::kNotSupportedContent},
        {"not Base64", "#not base64!", err::kParserFailed},
        {"text, not a picture", b64("just some words of text"), err::kNotSupportedContent},
        {"a picture format not taken", b64("GIF89a\x08\x00\x06\x00"), err::kNotSupportedContent},
        {"png cut after its header", b64(png.substr(0, 40)), err::kParserFailed},
        {"png with its data damaged", b64(png.substr(0, 33) + std::string(png.size() - 33, '\x5a')), err::kParserFailed},
        {"png too wide", b64(patched(png, 16, big, true)), err::kOutOfRange},
        {"png far too tall", b64(patched(png, 20, 0x7fffffff, true)), err::kOutOfRange},
        {"png without width", b64(patched(png, 16, 0, true)), err::kOutOfRange},
        {"bmp too tall", b64(patched(bmp, 22, big, false)), err::kOutOfRange},
        {"bmp too tall, rows from the top", b64(patched(bmp, 22, uint32_t(-int32_t(big)), false)), err::kOutOfRange},
        {"bmp too wide", b64(patched(bmp, 18, 0xffffffffu, false)), err::kOutOfRange},
        {"jpeg too wide", b64(patched(jpg, sof + 7, 60000, true, 2)), err::kOutOfRange},
        {"jpeg without height", b64(patched(jpg, sof + 5, 0, true, 2)), err::kOutOfRange},
        {"jpeg without a frame", b64(jpg.substr(0, sof)), err::kNotSupportedContent},
        {"text over the length limit", std::string(doc::kMaxThumbnailText + 4, 'A'), err::kIllegalLength},
    };
    for (const Case& c : cases) {
        // Starts at the success value, so a refusal that forgot to set the code would fail the
        // comparison.
        SdkError e = 0;
        EXPECT_FALSE(doc::imageFromThumbnailText(c.text, e)) << c.name;
        EXPECT_EQ(e, c.code) << c.name;
    }
    // The untouched pictures are taken, at their size.
    for (const std::string* good : {&png, &bmp, &jpg}) {
        SdkError e = 1;
        auto img = doc::imageFromThumbnailText(b64(*good), e);
        ASSERT_TRUE(img);
        EXPECT_EQ(e, 0u);
        EXPECT_EQ(img->width(), 8u);
        EXPECT_EQ(img->height(), 6u);
    }
}

// The same kinds of refusal, now reached through files: each must give no picture, its own code
// and a line in the log.
TEST(DocumentThumbnail, FilesWithoutAUsableThumbnailGiveNothingAndACode) {
    doc_test::ScratchFolder dir;
    doc_test::LogCapture log(dir);
    TwoShapes d;
    const GreyImage pic{4, 4, std::vector<uint8_t>(16, 0)};
    // Just the width in the header is enlarged; the pixel data is still that of a 4 x 4 picture.
    const std::string oversized = patched(fileBytes(pic, ".png"), 16, doc::kMaxThumbnailSide * 4, true);

    const utils::path saved = dir.file("saved.qov");
    ASSERT_EQ(d.doc->saveAs(saved), 0u);
    const utils::path number = dir.file("number.qov");
    // Stores a number where text is expected, so the key is found but has the wrong type.
    writeWithThumbnail(*d.doc, number, 42);
    const utils::path words = dir.file("words.qov");
    writeWithThumbnail(*d.doc, words, utils::algorithm::base64::encode(std::string("no picture here")));
    const utils::path huge = dir.file("huge.qov");
    writeWithThumbnail(*d.doc, huge, utils::algorithm::base64::encode(oversized));
    const utils::path garbage = dir.file("garbage.qov");
    {
        // The inner block closes the stream, so the bytes are on disk before the file is read
        // below.
        std::ofstream out(garbage.getPathA(), std::ios::binary);
        out << std::string(8, '\0') << "%%%% not a payload %%%%";
    }
    struct Case {
        const char* name;
        utils::path file;
        SdkError code;
        const char* logged;
    };
    const Case cases[] = {
        {"missing file", dir.file("none.qov"), err::kNotFound, "file not found: "},
        {"saved by the document: no thumbnail key", saved, err::kJsonKeyAbsent, "load file failed, error: 0x00230003"},
        {"thumbnail that is a number", number, err::kJsonTypeMismatch, "load file failed, error: 0x00260001"},
        {"thumbnail that is no picture", words, err::kNotSupportedContent, "load file failed, error: 0x00210002"},
        {"thumbnail too large", huge, err::kOutOfRange, "load file failed, error: 0x00220000"},
        {"not a project file", garbage, err::kParserFailed, "load file failed, error: 0x00270001"},
    };
    for (const Case& c : cases) {
        SdkError e = 0;
        EXPECT_FALSE(DocContent::getThumbnail(c.file, e)) << c.name;
        EXPECT_EQ(e, c.code) << c.name;
        // One capture serves the whole loop, so the log may still hold earlier cases' lines. The
        // expected texts differ from case to case, so an earlier line cannot satisfy a later
        // check; keep them distinct when adding a case.
        EXPECT_NE(log.text().find(c.logged), std::string::npos) << c.name;
    }
}

}  // namespace
