// The HPGL importer: the strokes of a plotter file as polylines, one per pen ("pen <n>"),
// under one group named after the file, in millimetres.
#pragma once

#include "shape/importerBaseEntity.h"

class SHAPE_PLUGIN_EXPORT pltload : public ImporterBaseEntity {
public:
    pltload() = default;
    ~pltload() override = default;

    const std::vector<FileExtension>* supporttedFileTypes() const override;
    // The group, or null with the file's opening code or kTooManyItems (target untouched).
    std::shared_ptr<ShapeEntity> parser(const std::string& filePath, const std::string& fontFile,
                                        const std::shared_ptr<ShapeEntity>& target, SdkError& error) override;
    static void global_clear();
};
