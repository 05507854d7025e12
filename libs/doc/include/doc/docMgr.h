// The process-wide document registry: opens, copies and closes documents for clients.
// It keeps no list: a document lives as long as somebody holds it.
#pragma once

#include "doc/docLib.h"
#include "utils/nonCopyable.h"

#include <memory>
#include <string>

class DocEntity;

class DocMgr : utils::NonCopyable {
public:
    virtual ~DocMgr() = default;

    static SdkError load(doc::InitParam param);
    static void unload();
    // Empty (and logged) before load.
    static std::shared_ptr<DocMgr> instance();

    // A new document opened from path (an empty path gives a new empty document).
    std::shared_ptr<DocEntity> openDocument(const std::string& path, SdkError& error);
    std::shared_ptr<DocEntity> cloneDocument(std::shared_ptr<DocEntity> source, const std::string& path,
                                             SdkError& error);
    SdkError closeDocument(std::shared_ptr<DocEntity> doc);
};
