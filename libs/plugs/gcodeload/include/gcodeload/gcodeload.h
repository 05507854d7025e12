// The G-code importer: a program's tool path in the x-y plane as polylines, one per tool
// ("pen <tool>"), under one group named after the file.
#pragma once

#include "shape/importerBaseEntity.h"

class SHAPE_PLUGIN_EXPORT gcodeload : public ImporterBaseEntity {
public:
    gcodeload() = default;
    ~gcodeload() override = default;

    const std::vector<FileExtension>* supporttedFileTypes() const override;
    // The group (target's, when target is a group), or null with the code: kNotOpened for a
    // file that cannot be opened or is no regular file, kReadError when reading it fails,
    // kParserFailed for a line the parser refuses, kTooManyItems for a program that asks for
    // more points than one import makes. target is untouched on failure.
    std::shared_ptr<ShapeEntity> parser(const std::string& filePath, const std::string& fontFile,
                                        const std::shared_ptr<ShapeEntity>& target, SdkError& error) override;
    static void global_clear();
};
