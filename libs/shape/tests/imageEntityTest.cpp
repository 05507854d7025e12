// Pictures: binarisation methods on ramps, scan paths of a small picture with known grey
// values, file formats, corrupt files, thumbnails and the stored form.
#include "shape/imageEntity.h"
#include "shape/pictureCodec.h"
#include "shape/shapeMgr.h"

#include "testing/tempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <numeric>

namespace {

GreyImage ramp(uint32_t w, uint32_t h) {
    GreyImage g{w, h, {}};
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) g.pixels.push_back(uint8_t(x * 255 / (w - 1)));
    return g;
}

bool binary(const GreyImage& g) {
    return std::all_of(g.pixels.begin(), g.pixels.end(), [](uint8_t v) { return v == 0 || v == 255; });
}

double mean(const GreyImage& g) {
    return std::accumulate(g.pixels.begin(), g.pixels.end(), 0.0) / double(g.pixels.size());
}

}  // namespace

TEST(ImageSegmenterTest, EveryMethodOnARamp) {
    const GreyImage line = ramp(16, 1);  // 0, 17, ..., 255
    const GreyImage square = ramp(64, 64);
    SegmentParam p;
    GreyImage out;

    for (uint8_t m : {kSegmentNone, kSegmentGray}) {
        p.method = m;
        ASSERT_EQ(ImageSegmenter::process(line, p, out), 0u);
        EXPECT_EQ(out.pixels, line.pixels);
    }
    // Threshold: below it black, from it on white.
    p.method = kSegmentBlackWhite;
    p.blackWhiteBin.threshold = 120;
    ASSERT_EQ(ImageSegmenter::process(line, p, out), 0u);
    for (uint32_t x = 0; x < 16; ++x) EXPECT_EQ(out.pixels[x], x * 17 >= 120 ? 255 : 0) << x;

    // Otsu and the local thresholds: black and white only, dark end black, light end white.
    for (uint8_t m : {kSegmentPlain, kSegmentLocal, kSegmentLocalAlt, kSegmentSketch}) {
        SCOPED_TRACE(int(m));
        p.method = m;
        ASSERT_EQ(ImageSegmenter::process(square, p, out), 0u);
        EXPECT_TRUE(binary(out));
        EXPECT_EQ(out.width, 64u);
        EXPECT_EQ(out.height, 64u);
    }
    p.method = kSegmentPlain;
    ASSERT_EQ(ImageSegmenter::process(line, p, out), 0u);
    EXPECT_EQ(out.pixels.front(), 0);
    EXPECT_EQ(out.pixels.back(), 255);
    EXPECT_TRUE(std::is_sorted(out.pixels.begin(), out.pixels.end()));

    // Dithers keep the mean grey of the ramp (to a few levels) and give only black and white.
    struct Dither {
        const char* name;
        SegmentParam param;
    };
    std::vector<Dither> dithers;
    for (uint8_t type : {0, 1, 2}) {
        SegmentParam d;
        d.method = kSegmentOrderedDither;
        d.orderedDit.type = type;
        dithers.push_back({"ordered", d});
    }
    for (uint8_t filter : {0, 1, 2, 3}) {
        SegmentParam d;
        d.method = kSegmentErrorDiffusion;
        d.errorDiffusion.builtinFilter = filter;
        dithers.push_back({"diffusion", d});
    }
    {
        const int32_t floyd[] = {0, 0, 7, 3, 5, 1};
        SegmentParam d;
        d.method = kSegmentErrorDiffusion;
        d.errorDiffusion = SegmentParam::ErrorDiffusionParam(2, 3, floyd, 128);
        dithers.push_back({"user kernel", d});
    }
    for (const Dither& d : dithers) {
        SCOPED_TRACE(d.name);
        ASSERT_EQ(ImageSegmenter::process(square, d.param, out), 0u);
        EXPECT_TRUE(binary(out));
        // Atkinson loses a quarter of the error by design: it keeps less of the mean.
        const double tolerance = d.param.errorDiffusion.builtinFilter == 3 ? 16 : 6;
        EXPECT_NEAR(mean(out), mean(square), tolerance);
        // Darker on the left than on the right.
        double left = 0, right = 0;
        for (uint32_t y = 0; y < 64; ++y)
            for (uint32_t x = 0; x < 16; ++x) left += out.at(x, y), right += out.at(63 - x, y);
        EXPECT_LT(left, right);
    }
    // A user Floyd-Steinberg kernel gives exactly what the built-in one gives.
    SegmentParam builtin;
    builtin.method = kSegmentErrorDiffusion;
    builtin.errorDiffusion.builtinFilter = ImageSegmenter::kFloydSteinberg;
    GreyImage a, b;
    ASSERT_EQ(ImageSegmenter::process(square, builtin, a), 0u);
    ASSERT_EQ(ImageSegmenter::process(square, dithers.back().param, b), 0u);
    EXPECT_EQ(a.pixels, b.pixels);
    // A one-row kernel passing everything right: on a flat grey of 64 one dot in four is white.
    const int32_t right1[] = {0, 0, 1};
    SegmentParam oneD;
    oneD.method = kSegmentErrorDiffusion;
    oneD.errorDiffusion = SegmentParam::ErrorDiffusionParam(1, 3, right1, 128);
    GreyImage flat{8, 1, std::vector<uint8_t>(8, 64)};
    ASSERT_EQ(ImageSegmenter::process(flat, oneD, out), 0u);
    EXPECT_EQ(out.pixels, (std::vector<uint8_t>{0, 255, 0, 0, 0, 255, 0, 0}));
    // A user kernel without values is refused.
    oneD.errorDiffusion = SegmentParam::ErrorDiffusionParam(2, 2, nullptr, 128);
    EXPECT_EQ(ImageSegmenter::process(flat, oneD, out), err::kIllegalParam);
    EXPECT_EQ(ImageSegmenter::process(GreyImage(), p, out), err::kIllegalParam);
}

// 4 x 4 picture at 254 dpi: one dot per pixel, 0.1 mm apart.
TEST(ImageEntityTest, ScanPathsOfASmallPicture) {
    const GreyImage pic{4, 4, {0, 50, 100, 255,  //
                               255, 255, 255, 255,  //
                               10, 255, 30, 40,  //
                               1, 2, 3, 4}};
    ImageEntity img("pic");
    ASSERT_EQ(img.setDpi(254, 254), 0u);
    ASSERT_EQ(img.setImage(pic), 0u);
    ASSERT_EQ(img.generateLogicPath(), 0u);
    EXPECT_NEAR(img.range.width, 0.4, 1e-9);
    EXPECT_NEAR(img.range.height, 0.4, 1e-9);

    struct Expect {
        double y;
        std::vector<std::pair<double, uint8_t>> dots;  // x, grey in scan order
    };
    auto check = [&](bool bidirectional, const std::vector<Expect>& rows) {
        img.setOptionFlags(bidirectional ? ImageEntity::kOptBidirectional : 0);
        GrayMultiPathsF2d paths;
        ASSERT_EQ(img.getImageLogicPath(paths), 0u);
        ASSERT_EQ(paths.size(), 1u);
        ASSERT_EQ(paths[0].size(), rows.size());
        for (size_t r = 0; r < rows.size(); ++r) {
            const auto& path = paths[0][r];
            EXPECT_EQ(path.type, 2);
            ASSERT_EQ(path.size(), rows[r].dots.size()) << r;
            for (size_t i = 0; i < path.size(); ++i) {
                EXPECT_NEAR(path[i].y, rows[r].y, 1e-9);
                EXPECT_NEAR(path[i].x, rows[r].dots[i].first, 1e-9);
                EXPECT_EQ(path[i].gray, rows[r].dots[i].second);
            }
        }
    };
    // Top row first; the white row has no dots and white dots are skipped.
    check(false, {{0.35, {{0.05, 0}, {0.15, 50}, {0.25, 100}}},
                  {0.15, {{0.05, 10}, {0.25, 30}, {0.35, 40}}},
                  {0.05, {{0.05, 1}, {0.15, 2}, {0.25, 3}, {0.35, 4}}}});
    // Bidirectional: every other scanned row runs backwards.
    check(true, {{0.35, {{0.05, 0}, {0.15, 50}, {0.25, 100}}},
                 {0.15, {{0.35, 40}, {0.25, 30}, {0.05, 10}}},
                 {0.05, {{0.05, 1}, {0.15, 2}, {0.25, 3}, {0.35, 4}}}});
    // Moving the shape moves the dots; binarising with a threshold keeps the dark ones black.
    img.translate(10, 20);
    SegmentParam seg;
    seg.method = kSegmentBlackWhite;
    seg.blackWhiteBin.threshold = 45;
    img.setSegmentParam(seg);
    img.setOptionFlags(0);
    GrayMultiPathsF2d paths;
    ASSERT_EQ(img.getImageLogicPath(paths), 0u);
    ASSERT_EQ(paths[0].size(), 3u);
    EXPECT_EQ(paths[0][0].size(), 1u);  // only the 0
    EXPECT_NEAR(paths[0][0][0].x, 10.05, 1e-9);
    EXPECT_NEAR(paths[0][0][0].y, 20.35, 1e-9);
    EXPECT_EQ(paths[0][1].size(), 3u);  // 10, 30, 40
    EXPECT_EQ(paths[0][2].size(), 4u);
    EXPECT_EQ(img.setDpi(0, 100), err::kIllegalParam);
    EXPECT_EQ(img.setDpi(1001, 100), err::kIllegalParam);
    EXPECT_EQ(img.dpiX(), 254);
}

TEST(ImageEntityTest, FilesOfEveryFormatLoadAndCorruptOnesAreRefused) {
    const testing_fakes::TempDir temp("shapeImage");
    const std::string dir = temp.path();
    // Large enough for the JPEG 2000 coder's default resolution levels.
    const GreyImage pic = ramp(128, 96);
    auto writeAs = [&](const std::string& path, const char* ext) {
        std::vector<uint8_t> bytes;
        if (PictureCodec::encode(pic, ext, bytes) != 0) return false;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return bool(out);
    };
    struct Format {
        const char* ext;
        bool lossless;
    } formats[] = {{".png", true}, {".bmp", true}, {".tiff", true}, {".jpg", false}, {".webp", false}, {".jp2", false}};
    for (const Format& f : formats) {
        SCOPED_TRACE(f.ext);
        const std::string path = dir + "/pic" + f.ext;
        ASSERT_TRUE(writeAs(path, f.ext));
        ImageEntity img;
        ASSERT_EQ(img.loadFile(path), 0u);
        EXPECT_EQ(img.originalImage().width, 128u);
        EXPECT_EQ(img.originalImage().height, 96u);
        if (f.lossless) {
            EXPECT_EQ(img.originalImage().pixels, pic.pixels);
        } else {
            EXPECT_NEAR(mean(img.originalImage()), mean(pic), 4);
        }
        EXPECT_EQ(img.filePath(), path);
        EXPECT_NEAR(img.imageRect().width, 128 * 25.4 / 200, 1e-9);  // default 200 dpi
    }
    // A file that is not a picture, and a truncated PNG: an error and the shape unchanged.
    const std::string bad = dir + "/bad.png";
    std::vector<uint8_t> png;
    ASSERT_EQ(PictureCodec::encode(pic, ".png", png), 0u);
    for (size_t keep : {size_t(0), size_t(20), png.size() / 2}) {
        SCOPED_TRACE(keep);
        {
            std::ofstream out(bad, std::ios::binary);
            if (keep == 0) out << "not a picture at all";
            else out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(keep));
        }
        ImageEntity img;
        EXPECT_EQ(img.loadFile(bad), err::kParserFailed);
        EXPECT_TRUE(img.originalImage().empty());
        EXPECT_EQ(img.generateLogicPath(), err::kNotLoaded);
    }
    ImageEntity img;
    EXPECT_EQ(img.loadFile(dir + "/missing.png"), err::kNotFound);

    SdkError e = 0;
    EXPECT_EQ(ShapeMgr::instance()->createShapeFromImage(GreyImage(), e), nullptr);
    EXPECT_EQ(e, err::kIllegalParam);
    auto shape = ShapeMgr::instance()->createShapeFromImage(pic, e);
    ASSERT_TRUE(shape);
    EXPECT_EQ(e, 0u);
    EXPECT_EQ(shape->type, kShapeImage);
}

TEST(ImageEntityTest, ThumbnailAndStoredForm) {
    auto shape = std::dynamic_pointer_cast<ImageEntity>(ShapeMgr::instance()->createShape(kShapeImage, "pic"));
    ASSERT_TRUE(shape);
    GreyImage pic = ramp(20, 10);
    ASSERT_EQ(shape->setImage(pic), 0u);
    SegmentParam seg;
    seg.method = kSegmentBlackWhite;
    shape->setSegmentParam(seg);
    shape->setAdjust(10, -20, 5);
    shape->setOptionFlags(ImageEntity::kOptBidirectional | ImageEntity::kOptPowerMap);
    shape->setDotTime(250);
    PointPowerMap map;
    map[255] = 42;
    shape->setPointPowerMap(map);
    ASSERT_EQ(shape->generateLogicPath(), 0u);

    std::vector<uint8_t> thumb;
    ASSERT_EQ(shape->drawToImage(64, 64, thumb), 0u);
    ASSERT_EQ(thumb.size(), 64u * 64u);
    // Left of the picture dark, right light, the margin white.
    EXPECT_EQ(thumb[32 * 64 + 12], 0);
    EXPECT_EQ(thumb[32 * 64 + 50], 255);
    EXPECT_EQ(thumb[0], 255);
    EXPECT_EQ(shape->drawToImage(0, 10, thumb), err::kIllegalParam);

    ShapeList list{shape};
    SeriObject root(utils::JsonSave{});
    ASSERT_EQ(list.save(root, "shapes"), 0u);
    SeriObject back(utils::JsonLoad{});
    ASSERT_EQ(back.parser(root.stringfy()), 0u);
    ShapeList loaded;
    ASSERT_EQ(loaded.load(back, "shapes"), 0u);
    auto copy = std::dynamic_pointer_cast<ImageEntity>(loaded.at(0));
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->generateLogicPath(), 0u);
    EXPECT_EQ(copy->originalImage().pixels, pic.pixels);
    EXPECT_TRUE(copy->segmentParam().isSameEffect(seg));
    EXPECT_EQ(copy->brightness(), 10);
    EXPECT_EQ(copy->contrast(), -20);
    EXPECT_EQ(copy->optionFlags(), shape->optionFlags());
    EXPECT_EQ(copy->dotTime(), 250);
    EXPECT_FLOAT_EQ(copy->pointPowerMap()[255], 42);
    EXPECT_EQ(copy->halftone().pixels, shape->halftone().pixels);
}

// A copy (the undo history keeps two per change) shares the pixels and the processed dots;
// a setting that does not touch the pixels leaves them shared, a new picture does not.
TEST(ImageEntityTest, CopiesSharePixelsUntilOneSideTakesANewPicture) {
    auto shape = std::make_shared<ImageEntity>("pic");
    ASSERT_EQ(shape->setImage(ramp(64, 32)), 0u);
    ASSERT_EQ(shape->generateLogicPath(), 0u);
    auto copy = std::static_pointer_cast<ImageEntity>(shape->clone(false));
    EXPECT_EQ(copy->originalImage().pixels.data(), shape->originalImage().pixels.data());
    EXPECT_EQ(&copy->halftone(), &shape->halftone());

    // Processing settings, pen and transforms: still one block of pixels; the copy's dots
    // are made anew and the original's stay as they were.
    const std::vector<uint8_t> dotsBefore = shape->halftone().pixels;
    copy->setAdjust(40, 0, 0);
    copy->setPenNo(3);
    copy->translate(5, 5);
    ASSERT_EQ(copy->generateLogicPath(), 0u);
    EXPECT_EQ(copy->originalImage().pixels.data(), shape->originalImage().pixels.data());
    EXPECT_NE(&copy->halftone(), &shape->halftone());
    EXPECT_EQ(shape->halftone().pixels, dotsBefore);

    // A new picture on one side: the other keeps the old pixels.
    const std::vector<uint8_t> old = shape->originalImage().pixels;
    ASSERT_EQ(copy->setImage(ramp(16, 16)), 0u);
    EXPECT_NE(copy->originalImage().pixels.data(), shape->originalImage().pixels.data());
    EXPECT_EQ(shape->originalImage().pixels, old);
    EXPECT_EQ(copy->originalImage().width, 16u);

    // Assignment (undo) shares again.
    ASSERT_TRUE(copy->assign(*shape));
    EXPECT_EQ(copy->originalImage().pixels.data(), shape->originalImage().pixels.data());
}

// Every kind draws a thumbnail: something dark within the white picture.
TEST(ShapeThumbnailTest, TextAndCodeThumbnailsShowTheirMarks) {
    std::vector<std::shared_ptr<ShapeEntity>> shapes{ShapeMgr::instance()->createShape(kShapeText, "t"),
                                                     ShapeMgr::instance()->createShape(kShapeBarcode, "b"),
                                                     ShapeMgr::instance()->createShape(kShapeQRcode, "q"),
                                                     ShapeMgr::instance()->createRectFromRect(RectF2d(0, 0, 5, 3), false, "r")};
    for (auto& s : shapes) {
        SCOPED_TRACE(int(s->type));
        if (s->type != kShapeRectangle) {
            ASSERT_EQ(s->setText(L"Thumb 1"), 0u);
        }
        std::vector<uint8_t> px;
        ASSERT_EQ(s->drawToImage(48, 32, px), 0u);
        ASSERT_EQ(px.size(), 48u * 32u);
        const size_t dark = size_t(std::count(px.begin(), px.end(), 0));
        EXPECT_GT(dark, 10u);
        EXPECT_LT(dark, px.size());
    }
}
