// A plug-in library opened the way a host opens it: dlopen of the real file, then its
// exported create and destroy. Descriptors and importer objects come back with deleters
// that hand them to the library again.
#pragma once

#include "shape/importerBaseEntity.h"

#include <dlfcn.h>

#include <memory>
#include <string>

namespace testing_plugins {

class PluginLibrary {
public:
    using Create = PluginInterface* (*)(SdkError&);
    using Destroy = void (*)(PluginInterface*);
    using Descriptor = std::shared_ptr<PluginInterface>;
    using Importer = std::unique_ptr<ImporterBaseEntity, void (*)(void*)>;

    // Opens path; the library stays loaded for the rest of the process, as a host keeps it.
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
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }
    Create create() const { return m_create; }
    Destroy destroy() const { return m_destroy; }
    void* symbol(const char* name) const { return m_handle ? dlsym(m_handle, name) : nullptr; }

    // A new descriptor, released through the library's destroy.
    Descriptor makeDescriptor(SdkError& error) const { return Descriptor(m_create(error), m_destroy); }
    // An importer object made and deleted through the descriptor.
    static Importer makeImporter(const PluginInterface& d) {
        return Importer(static_cast<ImporterBaseEntity*>(d.createInstance()), d.destroyInstance);
    }

private:
    void* m_handle = nullptr;
    Create m_create = nullptr;
    Destroy m_destroy = nullptr;
    std::string m_error;
};

}  // namespace testing_plugins
