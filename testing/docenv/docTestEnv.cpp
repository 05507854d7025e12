// Starts the libraries the documents need once for every test of a program, as the SDK does.
#include "datafeed/datafeedMgr.h"
#include "doc/docLib.h"

#include <gtest/gtest.h>

namespace {

class DocEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_EQ(doc::load(doc::InitParam{}), 0u);
        ASSERT_EQ(datafeed::load(datafeed::InitParam{}), 0u);
    }
    void TearDown() override {
        datafeed::unload();
        doc::unload();
    }
};

const auto* const g_env = ::testing::AddGlobalTestEnvironment(new DocEnvironment);

}  // namespace
