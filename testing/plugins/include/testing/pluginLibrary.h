// A plug-in library opened the way a host opens it: dlopen of the real file, then its
// exported create and destroy. Descriptors and importer objects come back with deleters
// that hand them to the library again.
#pragma once

#include "shape/importerBaseEntity.h"

#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace testing_plugins {

class PluginLibrary {
public:
    using Create = PluginInterface* (*)(SdkError&);
    using Destroy = void (*)(PluginInterface*);
    using Descriptor = std::shared_ptr<PluginInterface>;
    using Importer = std::unique_ptr<ImporterBaseEntity, void (*)(void*)>;

    // The library at path, opened on first use and kept for the rest of the process, as a
    // host keeps it.
    static PluginLibrary& open(const std::string& path) {
        static std::mutex lock;
        static std::map<std::string, std::unique_ptr<PluginLibrary>> opened;
        std::lock_guard<std::mutex> guard(lock);
        auto& lib = opened[path];
        if (!lib) lib.reset(new PluginLibrary(path));
        return *lib;
    }
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }
    Create create() const { return m_create; }
    Destroy destroy() const { return m_destroy; }

    // A new descriptor, released through the library's destroy.
    Descriptor makeDescriptor(SdkError& error) const { return Descriptor(m_create(error), m_destroy); }
    // An importer object made and deleted through the descriptor.
    static Importer makeImporter(const PluginInterface& d) {
        return Importer(static_cast<ImporterBaseEntity*>(d.createInstance()), d.destroyInstance);
    }

private:
    explicit PluginLibrary(const std::string& path) {
        m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (m_handle == nullptr) {
            m_error = dlerror();
            return;
        }
        m_create = reinterpret_cast<Create>(dlsym(m_handle, "create"));
        m_destroy = reinterpret_cast<Destroy>(dlsym(m_handle, "destroy"));
        if (m_create == nullptr || m_destroy == nullptr) m_error = "create or destroy not exported";
    }

    void* m_handle = nullptr;
    Create m_create = nullptr;
    Destroy m_destroy = nullptr;
    std::string m_error;
};

}  // namespace testing_plugins
