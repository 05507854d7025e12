// The frame of an importer plug-in's tests: the real library from the build tree's plug-in
// folder (SDK_PLUGIN_DIR), one descriptor and one importer object made through it, a
// folder for test files, and the checks every importer's descriptor must pass.
#pragma once

#include "testing/pluginLibrary.h"
#include "testing/testFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace testing_plugins {

class ImporterTest : public ::testing::Test {
protected:
    // fileName: the library's file in the plug-in folder ("libsvgload.so").
    explicit ImporterTest(const std::string& fileName) : m_path(std::string(SDK_PLUGIN_DIR) + "/" + fileName) {}

    void SetUp() override {
        PluginLibrary& lib = PluginLibrary::open(m_path);
        ASSERT_TRUE(lib.ok()) << lib.error();
        SdkError e = 1;
        descriptor = lib.makeDescriptor(e);
        ASSERT_EQ(e, 0u) << "create always clears the code";
        ASSERT_TRUE(descriptor);
        importer = PluginLibrary::makeImporter(*descriptor);
        ASSERT_TRUE(importer);
    }

    // The contract's fixed fields and the importer's own texts.
    void expectDescriptor(int32_t kind, const char* name, const char* version, const char* description) const {
        EXPECT_EQ(descriptor->tag, 0x656C6600u);
        EXPECT_EQ(descriptor->type, 2) << "a shape importer";
        EXPECT_EQ(descriptor->kind, kind);
        EXPECT_STREQ(descriptor->name, name);
        EXPECT_STREQ(descriptor->version, version);
        EXPECT_STREQ(descriptor->description, description);
        EXPECT_NE(descriptor->copyright, nullptr);
        EXPECT_NE(descriptor->company, nullptr);
    }

    PluginLibrary::Descriptor descriptor;
    PluginLibrary::Importer importer{nullptr, nullptr};
    TestFiles files;

private:
    std::string m_path;
};

}  // namespace testing_plugins
