// The document-importer plug-in contract: a plug-in of type kPluginDocument hands out, through
// its descriptor's createInstance, objects of this class that fill a whole SDK document from a
// foreign file. The descriptor and the create and destroy exports are the shape importers'
// (shape/importerBaseEntity.h).
#pragma once

#include "shape/importerBaseEntity.h"
#include "utils/fileExtension.h"
#include "utils/sdkError.h"

#include <memory>
#include <string>
#include <vector>

class QovDoc;

class DocImporterBaseEntity {
public:
    virtual ~DocImporterBaseEntity() = default;
    // The file types the importer reads; a pattern may join several wildcards with ";".
    virtual std::vector<FileExtension> supporttedFileTypes() = 0;
    // Fills target from the file at filePath (UTF-8); a failure is left in error. The objects
    // returned are the importer's own; the caller drops them.
    virtual std::vector<std::shared_ptr<void>> parser(std::shared_ptr<QovDoc> target, const std::string& filePath,
                                                      SdkError& error) = 0;
};
