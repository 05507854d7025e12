// A plug-in library the loader tests build in several forms: the descriptor's type, name and
// version and the faults (no destroy export, a failing create) come from the build.
#include "shape/importerBaseEntity.h"

#ifndef FIXTURE_TYPE
#error FIXTURE_TYPE, FIXTURE_NAME and FIXTURE_VERSION are set by the build
#endif

#if FIXTURE_TYPE == 12
#include "qovlink/docImporterBaseEntity.h"
#include "qovlink/qovDoc.h"

namespace {

// Reads nothing: titles the document after the file, or fails on a file named "bad.fixdoc".
class FixtureDocImporter : public DocImporterBaseEntity {
public:
    std::vector<FileExtension> supporttedFileTypes() override {
        return {{"*.fixdoc;;*.fix2;", "Fixture documents"}, {"*.other", "Other"}};
    }
    std::vector<std::shared_ptr<void>> parser(std::shared_ptr<QovDoc> target, const std::string& filePath,
                                              SdkError& error) override {
        if (filePath.size() >= 10 && filePath.compare(filePath.size() - 10, 10, "bad.fixdoc") == 0) {
            error = err::kNotSupportedContent;
            return {};
        }
        target->content().setTitle(std::string(FIXTURE_NAME) + ":" + filePath);
        return {std::make_shared<int>(1)};
    }
};

[[maybe_unused]] void* createInstance() { return static_cast<DocImporterBaseEntity*>(new FixtureDocImporter); }
[[maybe_unused]] void destroyInstance(void* object) { delete static_cast<DocImporterBaseEntity*>(object); }

}  // namespace
#elif FIXTURE_TYPE == 2
namespace {

// An importer of no file type.
class FixtureShapeImporter : public ImporterBaseEntity {
public:
    const std::vector<FileExtension>* supporttedFileTypes() const override {
        static const std::vector<FileExtension> none;
        return &none;
    }
    std::shared_ptr<ShapeEntity> parser(const std::string&, const std::string&, const std::shared_ptr<ShapeEntity>&,
                                        SdkError& error) override {
        error = err::kNotSupported;
        return nullptr;
    }
};

void* createInstance() { return static_cast<ImporterBaseEntity*>(new FixtureShapeImporter); }
void destroyInstance(void* object) { delete static_cast<ImporterBaseEntity*>(object); }

}  // namespace
#else
namespace {

int g_object;  // what the instance functions hand out: plug-ins of these types make no real objects

[[maybe_unused]] void* createInstance() { return &g_object; }
[[maybe_unused]] void destroyInstance(void*) {}

}  // namespace
#endif

extern "C" SHAPE_PLUGIN_EXPORT PluginInterface* create(SdkError& error) {
#ifdef FIXTURE_CREATE_ERROR
    error = FIXTURE_CREATE_ERROR;
    return nullptr;
#else
    error = 0;
    return new PluginInterface{kPluginTag,    FIXTURE_TYPE,       0,         FIXTURE_NAME, FIXTURE_VERSION, "(c) fixture",
                               "loader test", "fixture company", &createInstance, &destroyInstance};
#endif
}

#ifndef FIXTURE_NO_DESTROY
extern "C" SHAPE_PLUGIN_EXPORT void destroy(PluginInterface* descriptor) { delete descriptor; }
#endif
