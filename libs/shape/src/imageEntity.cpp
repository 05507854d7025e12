// Picture shapes: loading, adjustment and processing at the marking resolution, scan paths.
#include "shape/imageEntity.h"

#include "shape/pictureCodec.h"
#include "shape/shapeRaster.h"
#include "shapeImaging.h"
#include "utils/base64Codec.h"
#include "utils/errorHandle.h"
#include "utils/image.h"
#include "utils/logger.h"

#include <algorithm>
#include <cmath>
#include <sys/stat.h>

namespace {

// Keeps a grey picture and turns it into the dots a marking run follows. The picture, placed in a
// rectangle in millimetres, is resampled to the dot grid, adjusted through a lookup table and
// passed to ImageSegmenter; the result is cached as the halftone. Setters that affect those dots
// call pictureChanged, which drops the cache, and refreshHalftone rebuilds it on the next request.
// Outline, scan rows and preview go through refreshHalftone first, so they see the current
// settings.
constexpr double kMmPerInch = 25.4;
// The picture is kept in the document record as PNG (lossless, compact for line art).
constexpr const char* kStoredFormat = ".png";

// The static object outlives every caller, so accessors can return a reference even when there is
// no picture.
const GreyImage& noPicture() {
    static const GreyImage empty;
    return empty;
}

}  // namespace

// The reference points into the shared picture, so it should not be kept across a call that
// replaces m_original.
const GreyImage& ImageEntity::originalImage() const { return m_original ? *m_original : noPicture(); }

uint16_t ImageEntity::initialDpi() {
    // A default outside 1..kMaxDpi, the range setDpi accepts, gives way to 200; a zero would later
    // divide by zero in sizeToPicture.
    const uint16_t dpi = utils::Image::defaultDPI();
    return dpi > 0 && dpi <= kMaxDpi ? dpi : 200;
}

// Needs m_original to be set. One pixel becomes one dot at the current resolution: 600 pixels at
// 300 dpi give 600 * 25.4 / 300 = 50.8 mm. The origin goes back to 0,0, so an earlier placement is
// lost.
void ImageEntity::sizeToPicture() {
    m_rect = RectF2d(0, 0, m_original->width * kMmPerInch / m_dpiX, m_original->height * kMmPerInch / m_dpiY);
}

SdkError ImageEntity::loadFile(const std::string& path) {
    struct stat st {};
    // Only regular files pass; a directory is reported as not found before the codec sees it.
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return err::kNotFound;
    GreyImage picture;
    const SdkError e = PictureCodec::readFile(path, picture);
    if (e) {
        utils::Logger(utils::kLogError, "shape").printf("picture %s cannot be read: 0x%x", path.c_str(), e);
        return e;
    }
    // Members change only after the read has succeeded, so a failed load keeps the previous
    // picture, path and rectangle.
    m_original = std::make_shared<const GreyImage>(std::move(picture));
    m_filePath = path;
    sizeToPicture();
    pictureChanged(true);
    return 0;
}

SdkError ImageEntity::setImage(const GreyImage& picture) {
    if (picture.empty()) return err::kIllegalParam;
    auto copy = std::make_shared<GreyImage>(picture);
    // Makes the buffer match the stated size, cutting a long one and filling a short one with 0
    // (black), because the resampler is given only a pointer and the dimensions. The size_t cast
    // keeps the product from wrapping in 32 bits.
    copy->pixels.resize(size_t(picture.width) * picture.height);
    m_original = std::move(copy);
    sizeToPicture();
    pictureChanged(true);
    return 0;
}

// Changes only the recorded name; the picture is not read again, so the halftone stays valid.
void ImageEntity::setFilePath(const std::string& path) {
    if (path == m_filePath) return;
    markChanged(true);
    m_filePath = path;
}

// Every change to an input of refreshHalftone has to end here, otherwise the old dots would still
// be served.
void ImageEntity::pictureChanged(bool changed) {
    if (!changed) return;
    m_halftoneDirty = true;
    m_halftone.reset();
    markPathChanged(true);
}

void ImageEntity::setSegmentParam(const SegmentParam& p) {
    // Compared before the assignment, since afterwards both sides would be equal. The new
    // parameters are stored in either case, but the halftone is dropped only when the effect
    // differs.
    const bool same = p.isSameEffect(m_segment);
    m_segment = p;
    if (!same) pictureChanged(true);
}

void ImageEntity::setGrayScale(bool on) {
    if (on == m_grayScale) return;
    m_grayScale = on;
    pictureChanged(true);
}

void ImageEntity::setAdjust(int8_t brightness, int8_t contrast, int8_t gamma) {
    // The int8_t range is wider than the scale, so -120 becomes -100. Clamping comes before the
    // comparison, so asking for 120 when 100 is already set counts as no change.
    auto clamp = [](int8_t v) { return int8_t(std::clamp<int>(v, -100, 100)); };
    brightness = clamp(brightness), contrast = clamp(contrast), gamma = clamp(gamma);
    if (brightness == m_brightness && contrast == m_contrast && gamma == m_gamma) return;
    m_brightness = brightness, m_contrast = contrast, m_gamma = gamma;
    pictureChanged(true);
}

void ImageEntity::setOptionFlags(uint8_t flags) {
    if (flags == m_options) return;
    m_options = flags;
    pictureChanged(true);
}

SdkError ImageEntity::setDpi(uint16_t x, uint16_t y) {
    // Both values are checked before either is stored, so a rejected pair changes nothing.
    if (x == 0 || y == 0 || x > kMaxDpi || y > kMaxDpi) return err::kIllegalParam;
    if (x == m_dpiX && y == m_dpiY) return 0;
    // The rectangle keeps its size in millimetres; a new resolution only changes how many dots
    // fill it.
    m_dpiX = x, m_dpiY = y;
    pictureChanged(true);
    return 0;
}

// refreshHalftone does not read the power map, so the shape is marked changed without dropping the
// halftone.
void ImageEntity::setPointPowerMap(const PointPowerMap& map) {
    m_powerMap = map;
    markChanged(true);
}

void ImageEntity::setImageRect(const RectF2d& r) {
    // Negative sizes are ignored without an error; zero is accepted, and refreshHalftone then
    // still makes a grid of one dot.
    if (r.width < 0 || r.height < 0) return;
    m_rect = r;
    pictureChanged(true);
}

// Const because it only fills the cache. On failure the dirty flag stays set, so the next call
// tries again.
SdkError ImageEntity::refreshHalftone() const {
    if (!m_halftoneDirty && m_halftone) return 0;
    if (!hasPicture()) return err::kNotLoaded;
    // Dots of the marking grid: the rectangle at the set resolution.
    const int cols = std::max(1, int(std::lround(m_rect.width / kMmPerInch * m_dpiX)));
    // A height of 25.4 mm at 200 dpi gives 200 rows. The minimum of 1 keeps a very flat rectangle
    // from producing an empty grid, which ImageSegmenter::process rejects.
    const int rows = std::max(1, int(std::lround(m_rect.height / kMmPerInch * m_dpiY)));
    const shape_imaging::Api* imaging = shape_imaging::api();
    if (imaging == nullptr) return err::kNotLoaded;
    GreyImage grid{uint32_t(cols), uint32_t(rows), {}};
    // The width alone picks the filter: area averaging when columns are lost, so that thin lines
    // are blended in and not skipped, and linear interpolation otherwise.
    imaging->resize(m_original->pixels.data(), m_original->width, m_original->height, grid.width, grid.height,
                    cols < int(m_original->width) ? shape_imaging::kResizeArea : shape_imaging::kResizeLinear,
                    grid.pixels);
    // Brightness and contrast (-100..100) as a linear map, gamma as a power, then reverse.
    if (m_brightness != 0 || m_contrast != 0 || m_gamma != 0 || (m_options & kOptReverse)) {
        const double gain = std::tan((m_contrast + 100) * M_PI / 800.0);  // 1 at 0, 0..inf
        const double bias = m_brightness * 2.55;
        // Positive gamma brightens the middle tones and leaves black and white in place: 50 gives
        // the exponent 0.5, which takes a level of 64 to about 128.
        const double gammaPow = std::pow(2.0, -m_gamma / 50.0);
        uint8_t lut[256];
        for (int v = 0; v < 256; ++v) {
            double x = (v - 127.5) * gain + 127.5 + bias;
            // Must come before the power, as a negative base with a fractional exponent gives NaN.
            x = std::clamp(x, 0.0, 255.0);
            x = 255.0 * std::pow(x / 255.0, gammaPow);
            // Reversal comes last, so brightness, contrast and gamma act on the tones before they
            // are inverted.
            if (m_options & kOptReverse) x = 255.0 - x;
            lut[v] = uint8_t(std::lround(std::clamp(x, 0.0, 255.0)));
        }
        for (uint8_t& v : grid.pixels) v = lut[v];
    }
    GreyImage processed;
    const SdkError e = ImageSegmenter::process(grid, m_segment, processed);
    if (e) return e;
    m_halftone = std::make_shared<const GreyImage>(std::move(processed));
    m_halftoneDirty = false;
    return 0;
}

const GreyImage& ImageEntity::halftone() const {
    // The error code is dropped here; a caller that needs the reason has to use a method that
    // returns it. On failure the result is the empty picture.
    refreshHalftone();
    return m_halftone ? *m_halftone : noPicture();
}

// Pictures have no curve form, so the result is null and the reason is in code; toPolyline answers
// the same way.
std::shared_ptr<ShapeEntity> ImageEntity::toBezier(int& code) const {
    code = static_cast<int>(err::kNotSupported);
    return nullptr;
}

std::shared_ptr<ShapeEntity> ImageEntity::toPolyline(int& code) const { return toBezier(code); }

SdkError ImageEntity::buildPath(PathsF2d& out) const {
    if (!hasPicture()) return err::kNotLoaded;
    // The outline needs only the rectangle, but refreshing here reports a processing failure
    // already when the path is built.
    const SdkError e = refreshHalftone();
    if (e) return e;
    const double x0 = m_rect.x, y0 = m_rect.y, x1 = x0 + m_rect.width, y1 = y0 + m_rect.height;
    // Five points, the last equal to the first, close the outline. It is appended to out in local
    // coordinates, while getImageLogicPath applies m_matrix and replaces what out held.
    out.push_back(PathF2d{PointF2d(x0, y0), PointF2d(x1, y0), PointF2d(x1, y1), PointF2d(x0, y1), PointF2d(x0, y0)});
    return 0;
}

SdkError ImageEntity::getImageLogicPath(GrayMultiPathsF2d& out) const {
    if (!hasPicture()) return err::kNotLoaded;
    const SdkError e = refreshHalftone();
    if (e) return e;
    const GreyImage& dots = *m_halftone;
    // Dot centres: the grid's pitch across the rectangle, the first row at the top.
    const double px = m_rect.width / dots.width, py = m_rect.height / dots.height;
    GrayPathsF2d group;
    group.attribute = penNo;
    bool backwards = false;
    for (uint32_t r = 0; r < dots.height; ++r) {
        GrayPathF2d row;
        row.type = 2;
        // Picture rows run downwards but y runs upwards, hence the subtraction. With a height of
        // 10 and 5 rows the pitch is 2, and row 0 lies at 9 above the rectangle's lower edge.
        const double y = m_rect.y + m_rect.height - (r + 0.5) * py;
        for (uint32_t i = 0; i < dots.width; ++i) {
            // Only the visiting order is reversed; c stays the true column, so position and grey
            // value still belong together.
            const uint32_t c = backwards ? dots.width - 1 - i : i;
            const uint8_t g = dots.at(c, r);
            // White dots are not marked and leave no point, so neighbours in a row may lie more
            // than one pitch apart.
            if (g == 255) continue;
            GrayPointF2d p;
            p.x = m_rect.x + (c + 0.5) * px;
            p.y = y;
            mapPoint(m_matrix, p.x, p.y);
            p.gray = g;
            row.push_back(p);
        }
        // An all-white row is skipped before the direction flips, so the rows actually emitted
        // keep alternating.
        if (row.empty()) continue;
        group.push_back(std::move(row));
        if (m_options & kOptBidirectional) backwards = !backwards;
    }
    out.clear();
    out.push_back(std::move(group));
    return 0;
}

SdkError ImageEntity::drawToImage(uint32_t width, uint32_t height, std::vector<uint8_t>& pixels) const {
    if (width == 0 || height == 0) return err::kIllegalParam;
    if (!hasPicture()) return ShapeEntity::drawToImage(width, height, pixels);
    const SdkError e = refreshHalftone();
    if (e) return e;
    double s, ox, oy;
    ShapeRaster::fit(RectF2d(0, 0, m_rect.width, m_rect.height), width, height, s, ox, oy);
    const shape_imaging::Api* imaging = shape_imaging::api();
    if (imaging == nullptr) return err::kNotLoaded;
    const int w = std::max(1, int(std::lround(m_rect.width * s))), h = std::max(1, int(std::lround(m_rect.height * s)));
    std::vector<uint8_t> scaled;
    imaging->resize(m_halftone->pixels.data(), m_halftone->width, m_halftone->height, uint32_t(w), uint32_t(h),
                    shape_imaging::kResizeArea, scaled);
    // Clamping leaves at least one visible column and row, so the copy sizes below stay positive.
    // With a width of 100, left 90 and w 30, only 10 columns are copied.
    const int left = std::clamp(int(std::lround(ox)), 0, int(width) - 1);
    const int top = std::clamp(int(std::lround(oy)) - h, 0, int(height) - 1);
    const int copyW = std::min(w, int(width) - left), copyH = std::min(h, int(height) - top);
    // The background is white. The buffer is filled only after the steps that can fail, so an
    // error there leaves the caller's pixels alone.
    pixels.assign(size_t(width) * height, 255);
    for (int y = 0; y < copyH; ++y)
        std::copy_n(scaled.begin() + size_t(y) * w, copyW, pixels.begin() + size_t(top + y) * width + left);
    return 0;
}

SdkError ImageEntity::loadData(const SeriObject& obj) {
    SERI_KEY(obj.get("filePath", m_filePath));
    SERI_KEY(obj.getStruct("segment", m_segment));
    SERI_KEY(obj.get("grayScale", m_grayScale));
    SERI_KEY(obj.get("brightness", m_brightness));
    SERI_KEY(obj.get("contrast", m_contrast));
    SERI_KEY(obj.get("gamma", m_gamma));
    SERI_KEY(obj.get("options", m_options));
    uint16_t dx = m_dpiX, dy = m_dpiY;
    SERI_KEY(obj.get("dpiX", dx));
    SERI_KEY(obj.get("dpiY", dy));
    // The pair is taken or refused as a whole: 0 and 300 leave both resolutions as they were.
    if (dx > 0 && dy > 0 && dx <= kMaxDpi && dy <= kMaxDpi) m_dpiX = dx, m_dpiY = dy;
    SERI_KEY(obj.get("dotTime", m_dotTime));
    SERI_KEY(obj.getStruct("powerMap", m_powerMap));
    double r[4] = {m_rect.x, m_rect.y, m_rect.width, m_rect.height};
    SERI_KEY(obj.getArray("rect", r));
    // Negative sizes from a record become 0, which keeps the rule that setImageRect enforces.
    m_rect = RectF2d(r[0], r[1], std::max(0.0, r[2]), std::max(0.0, r[3]));
    std::string encoded;
    SERI_KEY(obj.get("picture", encoded));
    // saveData writes an empty string for a shape without a picture, so there is nothing to decode
    // in that case.
    if (!encoded.empty()) {
        std::string bytes;
        if (utils::algorithm::base64::decode(encoded.data(), encoded.size(), bytes) != 0) return err::kParserFailed;
        GreyImage picture;
        const SdkError e = PictureCodec::decode(std::vector<uint8_t>(bytes.begin(), bytes.end()), picture);
        if (e) return e;
        m_original = std::make_shared<const GreyImage>(std::move(picture));
    }
    // The fields were written directly, without their setters, so this single call drops the
    // halftone for all of them.
    pictureChanged(true);
    return 0;
}

SdkError ImageEntity::saveData(SeriObject& obj) const {
    SERI_KEY(obj.set("filePath", m_filePath));
    SERI_KEY(obj.setStruct("segment", m_segment));
    SERI_KEY(obj.set("grayScale", m_grayScale));
    SERI_KEY(obj.set("brightness", m_brightness));
    SERI_KEY(obj.set("contrast", m_contrast));
    SERI_KEY(obj.set("gamma", m_gamma));
    SERI_KEY(obj.set("options", m_options));
    SERI_KEY(obj.set("dpiX", m_dpiX));
    SERI_KEY(obj.set("dpiY", m_dpiY));
    SERI_KEY(obj.set("dotTime", m_dotTime));
    SERI_KEY(obj.setStruct("powerMap", m_powerMap));
    const double r[4] = {m_rect.x, m_rect.y, m_rect.width, m_rect.height};
    SERI_KEY(obj.setArray("rect", r));
    std::string encoded;
    if (hasPicture()) {
        std::vector<uint8_t> bytes;
        // The original is stored, not the halftone, which can be rebuilt from it and the settings
        // above.
        if (SdkError e = PictureCodec::encode(*m_original, kStoredFormat, bytes)) return utils::passOrAbort(e);
        encoded = utils::algorithm::base64::encode(bytes.data(), bytes.size());
    }
    SERI_KEY(obj.set("picture", encoded));
    return 0;
}
