// The default-parameter document and its process-wide instance.
#include "param/defaultParamMgr.h"

#include "utils/logger.h"

#include <cstdio>
#include <mutex>
#include <new>

namespace {

constexpr const char* kModule = "param";

// The process-wide instance and the file it was loaded from; the path outlives unload.
std::mutex g_mutex;
std::shared_ptr<DefaultParamMgr> g_instance;
utils::path g_defaultPath;

// The text goes through "%s", so a percent sign in it, say from a file path, is printed as it
// stands and not read as a format.
void log(int level, const std::string& text) { utils::Logger(level, kModule).printf("%s", text.c_str()); }

}  // namespace

DefaultParamMgr::DefaultParamMgr(const std::string& extension) : m_doc(utils::JsonSave{}, extension) {}

// Only the first call creates the instance; later calls leave it and g_defaultPath alone until
// unload, even with another path. A parameter file that is absent or cannot be read still gives
// kOk.
SdkError DefaultParamMgr::load(const param::InitParam& init) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_instance) {
        std::shared_ptr<DefaultParamMgr> mgr;
        try {
            mgr = std::make_shared<DefaultParamMgr>(std::string());
        } catch (const std::bad_alloc&) {
            log(utils::kLogError, "not enough memory to initialize defaultParamMgr");
            return err::kNoMemory;
        }
        // Nobody sees the instance before its file has been read, because current() waits for
        // g_mutex, which is held to the end.
        g_instance = mgr;
        if (init.defaultParamPath.isExist()) {
            SdkError e = mgr->load(init.defaultParamPath);
            if (e) {
                char code[16];
                std::snprintf(code, sizeof code, "0x%08x", e);
                log(utils::kLogError, "load default param from " + init.defaultParamPath.getPathA() + " failed, " + code);
            }
        }
        // Stored even if no file exists there yet; setDefaultValue writes to this path.
        g_defaultPath = init.defaultParamPath;
    }
    log(utils::kLogDebug, "defaultParamMgr loaded.");
    return err::kOk;
}

void DefaultParamMgr::unload() {
    std::shared_ptr<DefaultParamMgr> released;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // The swap moves the reference out under the lock, and released lets go of it after the
        // lock has ended. Holders of a shared_ptr from current() keep the object alive beyond
        // unload.
        released.swap(g_instance);
    }
    log(utils::kLogDebug, "defaultParamMgr unloaded.");
}

std::shared_ptr<DefaultParamMgr> DefaultParamMgr::current() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_instance;
}

// Returns null before the first load and after unload, like current(), but also logs it.
std::shared_ptr<DefaultParamMgr> DefaultParamMgr::instance() {
    std::shared_ptr<DefaultParamMgr> mgr = current();
    if (!mgr) log(utils::kLogError, "please call DefaultParamMgr::load() first");
    return mgr;
}

SdkError DefaultParamMgr::load(const utils::path& file) {
    utils::LockGuard lock(m_docMutex);
    return m_doc.readFromFile(file);
}

SdkError DefaultParamMgr::save(const utils::path& file) const {
    // writeToFile stores the information object in the root: a change, so exclusive.
    utils::LockGuard lock(m_docMutex);
    return m_doc.writeToFile(file, SeriOption());
}

SdkError DefaultParamMgr::getDefaultValue(const char* key, SeriObject& value) const {
    // Lookups share the lock with each other; load, save and setDefaultValue take it exclusively.
    utils::SharedLock lock(m_docMutex);
    return m_doc.getSeriObject(key, value);
}

SdkError DefaultParamMgr::setDefaultValue(const char* key, SeriObject&& value) {
    // The two locks are taken in turn, never nested: the static load holds g_mutex while taking
    // m_docMutex, so the opposite nesting here could deadlock. The first block must also end
    // before save, which locks m_docMutex itself. The returned code is that of storing the value.
    SdkError e;
    {
        utils::LockGuard lock(m_docMutex);
        e = m_doc.setSeriObject(key, std::move(value));
    }
    utils::path target;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        target = g_defaultPath;
    }
    save(target);
    return e;
}
