// A picture shape: the original grey picture, its processing settings (binarisation,
// brightness, contrast, gamma, reverse), marking resolution and dot time, and the grey-point
// scan paths the marker sends dot by dot. Copies of a picture shape share its pixels (and
// its processed dots) until one of them takes a new picture: the pixels are never changed
// in place, so the undo history keeps a changed picture without copying its pixels.
#pragma once

#include "param/segmentParam.h"
#include "shape/imageSegmenter.h"
#include "shape/pointPowerMap.h"
#include "shape/shapeEntity.h"

// One picture dot: position and grey level (0 black .. 255 white).
struct GrayPointF2d {
    double x = 0;
    double y = 0;
    uint8_t gray = 255;
};
using GrayPathF2d = PathConcept<GrayPointF2d>;
using GrayPathsF2d = PathsConcept<GrayPathF2d>;
using GrayMultiPathsF2d = MultiPathsConcept<GrayPathsF2d>;

class ImageEntity : public ShapeEntity {
public:
    // Option bits.
    static constexpr uint8_t kOptAutoAdjust = 0x01;
    static constexpr uint8_t kOptReverse = 0x02;
    static constexpr uint8_t kOptBidirectional = 0x04;  // every other row scanned backwards
    static constexpr uint8_t kOptFixedDpi = 0x08;
    static constexpr uint8_t kOptPowerMap = 0x10;       // dots use the point power map
    // Resolutions above this are refused (dots per inch).
    static constexpr uint16_t kMaxDpi = 1000;

    explicit ImageEntity(const std::string& shapeName = std::string()) : ShapeEntity(kShapeImage, shapeName) {}

    bool assign(const ShapeEntity& other) override { return assignAs(*this, other) && (pictureChanged(true), true); }
    std::shared_ptr<ShapeEntity> clone(bool keepSelected) const override { return cloneAs(*this, keepSelected); }
    // A picture has no outline to convert (kNotSupported): its frame only bounds the dots.
    std::shared_ptr<ShapeEntity> toBezier(int& code) const override;
    std::shared_ptr<ShapeEntity> toPolyline(int& code) const override;

    // Reads a picture file (JPEG, JPEG 2000, BMP, PNG, WebP, TIFF) as grey; the shape takes
    // the picture's size at the current resolution. kNotFound for a missing file,
    // kParserFailed for one that is not a picture; the shape keeps what it had.
    SdkError loadFile(const std::string& path);
    // Takes a picture from memory; kIllegalParam for an empty one.
    SdkError setImage(const GreyImage& picture);
    const GreyImage& originalImage() const;
    const std::string& filePath() const { return m_filePath; }
    void setFilePath(const std::string& path);

    // The picture's settings changed: processing and paths are redone at the next generation.
    void pictureChanged(bool changed);
    // The processed picture at the marking resolution (dots), brought up to date.
    const GreyImage& halftone() const;
    SdkError refreshHalftone() const;

    const SegmentParam& segmentParam() const { return m_segment; }
    void setSegmentParam(const SegmentParam& p);
    uint8_t segmentMethod() const { return m_segment.method; }
    bool grayScale() const { return m_grayScale; }
    void setGrayScale(bool on);
    int8_t brightness() const { return m_brightness; }
    int8_t contrast() const { return m_contrast; }
    int8_t gamma() const { return m_gamma; }
    void setAdjust(int8_t brightness, int8_t contrast, int8_t gamma);
    uint8_t optionFlags() const { return m_options; }
    void setOptionFlags(uint8_t flags);
    uint16_t dpiX() const { return m_dpiX; }
    uint16_t dpiY() const { return m_dpiY; }
    // kIllegalParam (nothing changed) for 0 or more than kMaxDpi.
    SdkError setDpi(uint16_t x, uint16_t y);
    uint16_t dotTime() const { return m_dotTime; }  // microseconds
    void setDotTime(uint16_t us) { m_dotTime = us; }
    const PointPowerMap& pointPowerMap() const { return m_powerMap; }
    void setPointPowerMap(const PointPowerMap& map);
    // The picture's rectangle in the shape's frame (mm); resizing keeps the dot pitch, so
    // the dot count follows the size.
    RectF2d imageRect() const { return m_rect; }
    void setImageRect(const RectF2d& r);

    // The dots as grey points in document coordinates, one path (kind 2, dots) per row from
    // the top; white dots are left out and so are rows without dots; with the bidirectional
    // bit every other row runs right to left. One path group with the shape's pen.
    SdkError getImageLogicPath(GrayMultiPathsF2d& out) const;

    SdkError drawToImage(uint32_t width, uint32_t height, std::vector<uint8_t>& pixels) const override;

protected:
    SdkError buildPath(PathsF2d& out) const override;
    SdkError loadData(const SeriObject& obj) override;
    SdkError saveData(SeriObject& obj) const override;

private:
    void sizeToPicture();
    // The default resolution when it is one a picture may have, else 200.
    static uint16_t initialDpi();

    bool hasPicture() const { return m_original && !m_original->empty(); }

    // Shared with copies; replaced, never written, when the picture changes.
    std::shared_ptr<const GreyImage> m_original;
    std::string m_filePath;
    SegmentParam m_segment;
    bool m_grayScale = true;
    int8_t m_brightness = 0, m_contrast = 0, m_gamma = 0;
    uint8_t m_options = kOptFixedDpi;
    // A new picture takes the process-wide default resolution (utils::Image::defaultDPI).
    uint16_t m_dpiX = initialDpi(), m_dpiY = initialDpi();
    uint16_t m_dotTime = 100;
    PointPowerMap m_powerMap;
    RectF2d m_rect{0, 0, 0, 0};

    // The processed dots as last made, shared with copies like the pixels; dropped as soon
    // as the settings change, so that no copy keeps dots that no longer match.
    mutable std::shared_ptr<const GreyImage> m_halftone;
    mutable bool m_halftoneDirty = true;
};
