// The picture importer and its plug-in entry points.
#include "imgload/imgload.h"

#include "shape/imageEntity.h"
#include "shape/shapeMgr.h"
#include "utils/path.h"

namespace {

// Turns a file path into a picture shape. The parser settles on a shape first, then tests the
// path, then has the shape decode the file, and returns that shape with code 0 or null with an
// error code. The filter table below is shared by the whole library and serves until global_clear
// empties it.
ImporterFileTypes g_fileTypes({
    {"*.jpg;*.jpe;*.jpeg", "JPEG files"},
    {"*.jp2", "JPEG 2000 files"},
    {"*.bmp;*.dib", "Windows bitmaps"},
    {"*.png", "Portable network graphics"},
    {"*.webp", "Web Picture format"},
    {"*.tiff;*.tif", "Tagged image file format"},
});

}  // namespace

const std::vector<FileExtension>* imgload::supporttedFileTypes() const { return g_fileTypes.get(); }

void imgload::global_clear() { g_fileTypes.clear(); }

std::shared_ptr<ShapeEntity> imgload::parser(const std::string& filePath, const std::string&,
                                             const std::shared_ptr<ShapeEntity>& target, SdkError& error) {
    std::shared_ptr<ImageEntity> image;
    if (target) {
        image = std::dynamic_pointer_cast<ImageEntity>(target);
        if (!image) {
            error = err::kIllegalShapeType;
            return nullptr;
        }
    } else {
        image = std::static_pointer_cast<ImageEntity>(ShapeMgr::instance()->createShape(kShapeImage, "new shape"));
    }
    const utils::path path(filePath);
    if (!path.isExist() || path.isFolder()) {
        error = err::kNotFound;
        return nullptr;
    }
    // The load is skipped only when the path string matches and pixels are already held; a shape
    // that knows its path but has no picture is still decoded.
    if (image->filePath() != filePath || image->originalImage().empty()) {
        // Decoded now, so that a file that is no picture is reported here; a failed load
        // leaves the shape as it was.
        error = image->loadFile(filePath);
        if (error) return nullptr;
        image->markChanged(true);
        image->pictureChanged(true);
    }
    // Also covers the skipped load, where a code left over in the caller's variable would
    // otherwise pass for a failure.
    error = 0;
    return image;
}

SHAPE_IMPORTER_PLUGIN(imgload, kImportBitmap, "image importer", "1.0.2627", "Standard image file import pluginInterface")
