// The importer plug-in contract. A plug-in library exports the C functions create and
// destroy; create hands out a PluginInterface descriptor through which the host makes and
// deletes importer objects (ImporterBaseEntity). Plug-ins, the shape manager and every
// plug-in loader share this one declaration, since the descriptor crosses the boundary
// between separately built libraries.
#pragma once

#include "utils/fileExtension.h"
#include "utils/sdkError.h"

#include <atomic>
#include <initializer_list>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

class ShapeEntity;

// Plug-in families a loader routes by; importers are kPluginShape.
enum PluginType : int32_t {
    kPluginLog = 1,
    kPluginShape = 2,
    kPluginGeneral = 3,
    kPluginIODevice = 10,
    kPluginDataParser = 11,
    kPluginDocument = 12,
};

// What an importer of type kPluginShape reads.
enum ImporterKind : int32_t {
    kImportVector = 1,
    kImportBitmap = 2,
};

constexpr uint32_t kPluginTag = 0x656C6600;

// The descriptor: 72 bytes, fields in this order. The texts live in the plug-in library and
// stay valid while it is loaded; the descriptor owns none of them.
struct PluginInterface {
    uint32_t tag;
    int32_t type;  // PluginType
    int32_t kind;  // ImporterKind
    const char* name;
    const char* version;  // major.minor.build
    const char* copyright;
    const char* description;
    const char* company;
    void* (*createInstance)();               // a new ImporterBaseEntity, or null
    void (*destroyInstance)(void* instance);  // deletes what createInstance made; null does nothing
};
static_assert(sizeof(PluginInterface) == 72, "the descriptor layout is shared with separately built libraries");

// The importer object a descriptor makes.
class ImporterBaseEntity {
public:
    virtual ~ImporterBaseEntity() = default;
    // The plug-in's file types, one table per library shared by all its objects.
    virtual const std::vector<FileExtension>* supporttedFileTypes() const = 0;
    // Reads filePath into a shape: a group for vector files (target, when it is a group, is
    // filled instead of a new one), a picture shape for bitmaps. On failure error is set and
    // the result is empty; the target is then left as it was.
    virtual std::shared_ptr<ShapeEntity> parser(const std::string& filePath, const std::string& fontFile,
                                                const std::shared_ptr<ShapeEntity>& target, SdkError& error) = 0;
};

// The exported functions and importer classes of a plug-in library; everything else in it
// stays hidden.
#define SHAPE_PLUGIN_EXPORT __attribute__((visibility("default")))

// The file-type table of one plug-in library: built on first use, returned unchanged until
// clear(), built again after.
class ImporterFileTypes {
public:
    ImporterFileTypes(std::initializer_list<FileExtension> rows) : m_rows(rows) {}
    ImporterFileTypes(const ImporterFileTypes&) = delete;
    ImporterFileTypes& operator=(const ImporterFileTypes&) = delete;

    const std::vector<FileExtension>* get() {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_table) m_table = std::make_unique<std::vector<FileExtension>>(m_rows);
        return m_table.get();
    }
    void clear() {
        std::lock_guard<std::mutex> guard(m_lock);
        m_table.reset();
    }

private:
    std::mutex m_lock;
    const std::vector<FileExtension> m_rows;
    std::unique_ptr<std::vector<FileExtension>> m_table;
};

// The descriptor texts of one importer.
struct ImporterPluginInfo {
    int32_t kind;
    const char* name;
    const char* version;
    const char* description;
};

constexpr const char* kImporterCopyright = "Copyright (c) Ternvale. All rights reserved.";
constexpr const char* kImporterCompany = "Ternvale";

// The entry points of the importer class Importer (which has a static global_clear()).
// Each create makes an independent descriptor; the shared file-type table goes only with
// the last descriptor of the library, so that destroying one descriptor never pulls the
// table from under importer objects made through another.
template <class Importer>
class ImporterPlugin {
public:
    static PluginInterface* create(SdkError& error, const ImporterPluginInfo& info) {
        error = 0;
        auto* d = new PluginInterface{kPluginTag,          kPluginShape,      info.kind,       info.name,
                                      info.version,        kImporterCopyright, info.description, kImporterCompany,
                                      &createInstance,     &destroyInstance};
        ++s_live;
        return d;
    }
    static void destroy(PluginInterface* descriptor) {
        if (descriptor != nullptr) {
            delete descriptor;
            if (--s_live > 0) return;
        } else if (s_live > 0) {
            return;
        }
        Importer::global_clear();
    }

private:
    static void* createInstance() {
        ImporterBaseEntity* object = new (std::nothrow) Importer();
        return object;
    }
    static void destroyInstance(void* object) { delete static_cast<ImporterBaseEntity*>(object); }

    static inline std::atomic<int> s_live{0};
};

// The two C exports of a plug-in library whose importer class is Importer.
#define SHAPE_IMPORTER_PLUGIN(Importer, ...)                                                            \
    extern "C" SHAPE_PLUGIN_EXPORT PluginInterface* create(SdkError& error) {                          \
        return ImporterPlugin<Importer>::create(error, ImporterPluginInfo{__VA_ARGS__});               \
    }                                                                                                  \
    extern "C" SHAPE_PLUGIN_EXPORT void destroy(PluginInterface* descriptor) {                         \
        ImporterPlugin<Importer>::destroy(descriptor);                                                 \
    }
