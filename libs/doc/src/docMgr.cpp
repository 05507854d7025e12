// The document registry and the library's start-up entry points.
#include "doc/docMgr.h"

#include "doc/document.h"
#include "utils/logger.h"

#include <new>

namespace {

constexpr const char* kModule = "doc";

std::shared_ptr<DocMgr> g_docManager;

void log(int level, const char* text) { utils::Logger(level, kModule).printf("%s", text); }

}  // namespace

namespace doc {

// The registry comes first, and if it fails DocEntity is not loaded at all. unload goes the
// opposite way.
SdkError load(InitParam param) {
    SdkError e = DocMgr::load(param);
    if (e != 0) return e;
    return DocEntity::load(param);
}

void unload() {
    DocEntity::unload();
    DocMgr::unload();
}

}  // namespace doc

SdkError DocMgr::load(doc::InitParam) {
    // An existing registry is kept, so a repeated call does no harm to it. The nothrow form yields
    // null when the object cannot be allocated, which the check below turns into kNoMemory.
    if (!g_docManager) g_docManager = std::shared_ptr<DocMgr>(new (std::nothrow) DocMgr);
    if (!g_docManager) {
        log(utils::kLogError, "not enough memory to initialize DocMgr");
        return err::kNoMemory;
    }
    log(utils::kLogDebug, "DocMgr loaded.");
    return 0;
}

// Drops only this reference: a caller still holding a pointer from instance keeps the object
// alive.
void DocMgr::unload() {
    g_docManager.reset();
    log(utils::kLogDebug, "DocMgr unloaded.");
}

// Does not create the registry: before load and after unload it logs an error and returns null, so
// callers must check.
std::shared_ptr<DocMgr> DocMgr::instance() {
    if (!g_docManager) log(utils::kLogError, "please call DocMgr::load first!");
    return g_docManager;
}

std::shared_ptr<DocEntity> DocMgr::openDocument(const std::string& path, SdkError& error) {
    return DocEntity::open(utils::path(path), error);
}

std::shared_ptr<DocEntity> DocMgr::cloneDocument(std::shared_ptr<DocEntity> source, const std::string& path,
                                                 SdkError& error) {
    return DocEntity::clone(std::move(source), path, error);
}

SdkError DocMgr::closeDocument(std::shared_ptr<DocEntity> doc) { return DocEntity::close(std::move(doc)); }
