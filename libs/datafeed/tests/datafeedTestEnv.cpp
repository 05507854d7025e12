// Starts the library once for every test, as the SDK does at start-up.
#include "datafeed/datafeedMgr.h"

#include <gtest/gtest.h>

namespace {

class DatafeedEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_EQ(datafeed::load(datafeed::InitParam{}), 0u); }
    void TearDown() override { datafeed::unload(); }
};

const auto* const g_env = ::testing::AddGlobalTestEnvironment(new DatafeedEnvironment);

}  // namespace
