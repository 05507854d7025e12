// The SVG importer: every drawable element of a drawing as a Bezier shape, under one group
// named after the file; one pixel (at 96 dpi) becomes one unit.
#pragma once

#include "shape/importerBaseEntity.h"

class SHAPE_PLUGIN_EXPORT svgload : public ImporterBaseEntity {
public:
    svgload() = default;
    ~svgload() override = default;

    const std::vector<FileExtension>* supporttedFileTypes() const override;
    // The group, or null with the file's opening code, kParserFailed (no SVG) or
    // kTooManyItems; the target is untouched on failure.
    std::shared_ptr<ShapeEntity> parser(const std::string& filePath, const std::string& fontFile,
                                        const std::shared_ptr<ShapeEntity>& target, SdkError& error) override;
    static void global_clear();
};
