// Pictures of documents: the thumbnail kept in a project file and the drawing of shapes
// into a picture.
#include "doc/docThumbnail.h"

#include "doc/docContent.h"
#include "doc/document.h"
#include "param/seriDocument.h"
#include "shape/pictureCodec.h"
#include "shape/shapeRaster.h"
#include "utils/base64Codec.h"
#include "utils/logger.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

constexpr const char* kModule = "doc";
constexpr const char* kThumbnailKey = "thumbnail";

uint32_t be16(const uint8_t* p) { return uint32_t(p[0]) << 8 | p[1]; }
uint32_t be32(const uint8_t* p) { return be16(p) << 16 | be16(p + 2); }
uint32_t le16(const uint8_t* p) { return uint32_t(p[1]) << 8 | p[0]; }
uint32_t le32(const uint8_t* p) { return le16(p + 2) << 16 | le16(p); }

// The size a JPEG states in its first frame header; false when none is found before the
// scan data or the end.
bool jpegSize(const std::string& b, uint32_t& w, uint32_t& h) {
    const auto* d = reinterpret_cast<const uint8_t*>(b.data());
    size_t i = 2;
    while (i + 1 < b.size()) {
        if (d[i] != 0xFF) return false;
        const uint8_t marker = d[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        i += 2;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (marker == 0xD9 || marker == 0xDA || i + 2 > b.size()) return false;
        const size_t length = be16(d + i);
        if (length < 2) return false;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 7 || i + 7 > b.size()) return false;
            h = be16(d + i + 3);
            w = be16(d + i + 5);
            return true;
        }
        i += length;
    }
    return false;
}

// The size a picture file states in its header: kNotSupportedContent when the bytes are
// no PNG, JPEG or BMP file (or too short to state a size).
SdkError statedSize(const std::string& b, uint32_t& w, uint32_t& h) {
    const auto* d = reinterpret_cast<const uint8_t*>(b.data());
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (b.size() >= 24 && std::equal(png, png + 8, d) && b.compare(12, 4, "IHDR") == 0) {
        w = be32(d + 16);
        h = be32(d + 20);
        return 0;
    }
    if (b.size() >= 4 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) {
        return jpegSize(b, w, h) ? 0 : err::kNotSupportedContent;
    }
    if (b.size() >= 26 && d[0] == 'B' && d[1] == 'M') {
        if (le32(d + 14) == 12) {  // the old core header: 16-bit sizes
            w = le16(d + 18);
            h = le16(d + 20);
        } else {
            w = le32(d + 18);
            const int32_t rows = int32_t(le32(d + 22));  // negative: rows from the top
            h = rows == INT32_MIN ? 0x80000000u : uint32_t(rows < 0 ? -rows : rows);
        }
        return 0;
    }
    return err::kNotSupportedContent;
}

// Darkens picture pixels under a grey drawing: coverage 255 - grey in colour pen, laid over
// what is there.
void blend(utils::rgba_t& dst, uint8_t grey, const utils::rgba_t& pen) {
    const double a = (255.0 - grey) / 255.0 * (pen.a / 255.0);
    if (a <= 0) return;
    const double below = dst.a / 255.0 * (1 - a);
    const double out = a + below;
    auto mix = [&](uint8_t src, uint8_t old) { return uint8_t(std::lround((src * a + old * below) / out)); };
    dst.r = mix(pen.r, dst.r);
    dst.g = mix(pen.g, dst.g);
    dst.b = mix(pen.b, dst.b);
    dst.a = uint8_t(std::lround(out * 255));
}

// Pixels of the picture a shape draws itself into at the document's scale s: the shape
// layer fits a shape into its own picture with a margin, so the picture is grown until its
// scale reaches s, within a bound of memory (a shape far larger than the picture, as with a
// zoomed rectangle, is drawn more coarsely).
constexpr double kMaxShapePixels = double(1 << 24);

void shapePictureSize(const RectF2d& r, double s, uint32_t limitSide, uint32_t& w, uint32_t& h) {
    double fw = std::ceil(r.width * s) + 3, fh = std::ceil(r.height * s) + 3;
    for (int round = 0; round < 8; ++round) {
        fw = std::min(fw, double(limitSide));
        fh = std::min(fh, double(limitSide));
        if (fw * fh > kMaxShapePixels) {
            const double k = std::sqrt(kMaxShapePixels / (fw * fh));
            fw = std::max(1.0, std::floor(fw * k));
            fh = std::max(1.0, std::floor(fh * k));
        }
        double sf, ox, oy;
        ShapeRaster::fit(r, uint32_t(fw), uint32_t(fh), sf, ox, oy);
        if (sf >= s) break;
        const double grow = s / std::max(sf, 1e-12);
        fw = std::ceil(fw * grow) + 1;
        fh = std::ceil(fh * grow) + 1;
    }
    w = uint32_t(fw);
    h = uint32_t(fh);
}

// Lays the shape's own picture (fitted by ShapeRaster::fit to its range) into the document
// picture, whose mapping is X = offX + (x - rect.x) * s, Y = height - offY - (y - rect.y) * s.
// Each document pixel takes the darkest shape pixel under it.
void composite(utils::Image& img, const std::vector<uint8_t>& pic, uint32_t w, uint32_t h, const RectF2d& range,
               const RectF2d& rect, double s, int offX, int offY, const utils::rgba_t& pen) {
    double sf, ox, oy;
    ShapeRaster::fit(range, w, h, sf, ox, oy);
    const double k = sf / s;
    // Shape picture column = bx + X * k, row = by + Y * k.
    const double bx = ox + (rect.x - range.x) * sf - offX * k;
    const double by = oy - (rect.y - range.y) * sf - (double(img.height()) - offY) * k;
    const double x0 = std::max(0.0, std::floor(-bx / k)), x1 = std::min(double(img.width()), std::ceil((w - bx) / k));
    const double y0 = std::max(0.0, std::floor(-by / k)), y1 = std::min(double(img.height()), std::ceil((h - by) / k));
    for (double Y = y0; Y < y1; ++Y) {
        const double top = by + Y * k;
        const int r0 = std::max(0, int(std::floor(top)));
        const int r1 = std::min(int(h), std::max(r0 + 1, int(std::ceil(top + k))));
        for (double X = x0; X < x1; ++X) {
            const double left = bx + X * k;
            const int c0 = std::max(0, int(std::floor(left)));
            const int c1 = std::min(int(w), std::max(c0 + 1, int(std::ceil(left + k))));
            uint8_t darkest = 255;
            for (int row = r0; row < r1; ++row) {
                const uint8_t* line = pic.data() + size_t(row) * w;
                for (int col = c0; col < c1; ++col) darkest = std::min(darkest, line[col]);
            }
            if (darkest == 255) continue;
            utils::rgba_t px = img.pixel(uint32_t(X), uint32_t(Y));
            blend(px, darkest, pen);
            img.setPixel(uint32_t(X), uint32_t(Y), px);
        }
    }
}

}  // namespace

namespace doc {

std::shared_ptr<utils::Image> imageFromThumbnailText(const std::string& text, SdkError& error) {
    if (text.size() > kMaxThumbnailText) {
        error = err::kIllegalLength;
        return nullptr;
    }
    try {
        std::string bytes;
        error = utils::algorithm::base64::decode(text.data(), text.size(), bytes);
        if (error) {
            error = err::kParserFailed;
            return nullptr;
        }
        uint32_t w = 0, h = 0;
        error = statedSize(bytes, w, h);
        if (error) return nullptr;
        if (w == 0 || h == 0 || w > kMaxThumbnailSide || h > kMaxThumbnailSide) {
            error = err::kOutOfRange;
            return nullptr;
        }
        GreyImage grey;
        error = PictureCodec::decode(std::vector<uint8_t>(bytes.begin(), bytes.end()), grey);
        if (error) return nullptr;
        // A picture whose data disagrees with its header is not taken either.
        if (grey.empty() || grey.width != w || grey.height != h) {
            error = err::kParserFailed;
            return nullptr;
        }
        auto img = utils::Image::makeImage(w, h, utils::Color::Black);
        if (!img) {
            error = err::kNoMemory;
            return nullptr;
        }
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t x = 0; x < w; ++x) {
                const uint8_t v = grey.at(x, y);
                img->setPixel(x, y, utils::rgba_t{v, v, v, 255});
            }
        error = 0;
        return img;
    } catch (const std::bad_alloc&) {
        error = err::kNoMemory;
        return nullptr;
    }
}

}  // namespace doc

std::shared_ptr<utils::Image> DocContent::getThumbnail(const utils::path& path, SdkError& error) {
    if (!path.isExist()) {
        utils::Logger(utils::kLogError, kModule)
            .printf("read doc content failed, file not found: %s", path.getPathA().c_str());
        error = err::kNotFound;
        return nullptr;
    }
    SeriDocument file{utils::JsonLoad{}};
    std::string text;
    error = file.readFromFile(path);
    if (error == 0) error = file.get(kThumbnailKey, text);
    if (error == 0) {
        auto img = doc::imageFromThumbnailText(text, error);
        if (img) return img;
    }
    utils::Logger(utils::kLogError, kModule).printf("load file failed, error: 0x%08x", error);
    return nullptr;
}

std::shared_ptr<utils::Image> DocContent::toImage(ShapeList list, uint32_t width, uint32_t height, RectF2d rect,
                                                  Point2dConcept<int> margin, SdkError& error) const {
    auto img = utils::Image::makeImage(width, height, utils::Color::Transparent);
    if (!img) {
        error = err::kNoMemory;
        return nullptr;
    }
    if (list.empty()) {
        utils::SharedLock lock(locks[kShapeLock]);
        list = shapes;
    }
    if (rect.width < 0 || rect.height < 0) rect = list.getRange();
    // Shapes without bounds (or none at all) leave nothing to fit.
    if (rect.isEmpty()) return img;
    if (std::fabs(rect.width) < 0.0001) rect.width = 0.01;
    if (std::fabs(rect.height) < 0.0001) rect.height = 0.01;

    const int innerW = int(width) - 2 * margin.x, innerH = int(height) - 2 * margin.y;
    if (innerW <= 0 || innerH <= 0) {
        error = err::kIllegalParam;
        return img;
    }
    const double sx = double(innerW) / rect.width, sy = double(innerH) / rect.height;
    double s;
    int offX, offY;
    if (sy > sx) {
        s = sx;
        offX = margin.x;
        offY = int((double(height) - rect.height * s) * 0.5);
    } else {
        s = sy;
        offX = int((double(width) - rect.width * s) * 0.5);
        offY = margin.y;
    }

    const std::shared_ptr<ColorMgr> colors = colorMgr;
    const uint32_t limitSide = std::min<uint32_t>(utils::Image::kMaxSide, 4 * std::max(width, height) + 64);
    for (const auto& shape : list) {
        if (!shape) continue;
        error = shape->generateLogicPath();
        if (error) {
            utils::Logger(utils::kLogWarn, kModule)
                .printf("convert shape to image error: generate logic path failed 0x%08x", error);
            continue;
        }
        if (shape->range.isEmpty()) continue;
        uint32_t w, h;
        shapePictureSize(shape->range, s, limitSide, w, h);
        std::vector<uint8_t> pic;
        try {
            error = shape->drawToImage(w, h, pic);
        } catch (const std::bad_alloc&) {
            error = err::kNoMemory;
        }
        if (error == 0 && pic.size() < size_t(w) * h) error = err::kGenerateFailed;
        if (error) {
            utils::Logger(utils::kLogWarn, kModule).printf("convert shape to image error: 0x%08x", error);
            continue;
        }
        const utils::rgba_t pen = colors ? colors->at(shape->penNo).toRgba() : utils::Color::Black.toRgba();
        composite(*img, pic, w, h, shape->range, rect, s, offX, offY, pen);
    }
    return img;
}

std::shared_ptr<utils::Image> DocEntity::getThumbnail(const utils::path& path, SdkError& error) {
    return DocContent::getThumbnail(path, error);
}

std::shared_ptr<utils::Image> DocEntity::toImage(ShapeList list, uint32_t width, uint32_t height, RectF2d rect,
                                                 Point2dConcept<int> margin, SdkError& error) const {
    return m_content->toImage(std::move(list), width, height, rect, margin, error);
}
