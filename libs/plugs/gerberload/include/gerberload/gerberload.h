// The Gerber importer: one layer of a printed-circuit photoplot (extended Gerber, RS-274X)
// as filled outlines, every trace, pad, region and flash merged and clear objects cut out of
// the dark ones, under one group, in millimetres.
#pragma once

#include "shape/importerBaseEntity.h"

class SHAPE_PLUGIN_EXPORT gerberload : public ImporterBaseEntity {
public:
    gerberload() = default;
    ~gerberload() override = default;

    const std::vector<FileExtension>* supporttedFileTypes() const override;
    // The group (target's, when target is a group: its children are replaced) holding one
    // closed polyline per outline, or null with the code: the file's opening code,
    // kNotSupportedContent for an Excellon drill file, or what the reader refused
    // (GerberInterpreter). target is untouched on failure.
    std::shared_ptr<ShapeEntity> parser(const std::string& filePath, const std::string& fontFile,
                                        const std::shared_ptr<ShapeEntity>& target, SdkError& error) override;
    static void global_clear();
};
