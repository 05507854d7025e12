// The DXF importer: a drawing as one group per layer (named after it, pen numbers in the
// order layers are first drawn on), blocks expanded where they are inserted, in millimetres.
#pragma once

#include "shape/importerBaseEntity.h"

class SHAPE_PLUGIN_EXPORT dxfload : public ImporterBaseEntity {
public:
    dxfload() = default;
    ~dxfload() override = default;

    const std::vector<FileExtension>* supporttedFileTypes() const override;
    // The group (target when it is a group), or null with the file's opening code,
    // kOutOfRange, kTooManyItems, kParserFailed, kNoMemory or a geometry code; the target is
    // untouched on failure. fontFile (may be empty) is the font of texts whose font the
    // drawing does not find.
    std::shared_ptr<ShapeEntity> parser(const std::string& filePath, const std::string& fontFile,
                                        const std::shared_ptr<ShapeEntity>& target, SdkError& error) override;
    static void global_clear();
};
