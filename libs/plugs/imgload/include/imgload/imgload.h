// The picture importer: a picture shape showing the file (JPEG, JPEG 2000, BMP, PNG, WebP,
// TIFF), decoded through the shape library's picture codecs.
#pragma once

#include "shape/importerBaseEntity.h"

class SHAPE_PLUGIN_EXPORT imgload : public ImporterBaseEntity {
public:
    imgload() = default;
    ~imgload() override = default;

    const std::vector<FileExtension>* supporttedFileTypes() const override;
    // A new picture shape "new shape", or target (a picture shape) pointed at the file. A
    // target already showing the same file is left as it is. Failures give null and leave
    // the target as it was: kNotFound for a missing file, kParserFailed for one that is no
    // picture (or one too large for the codecs), kIllegalShapeType for a target that is no
    // picture shape.
    std::shared_ptr<ShapeEntity> parser(const std::string& filePath, const std::string& fontFile,
                                        const std::shared_ptr<ShapeEntity>& target, SdkError& error) override;
    static void global_clear();
};
