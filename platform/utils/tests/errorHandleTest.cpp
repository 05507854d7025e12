/*
 * Shows that an unhandled error goes on by default while an installed handler's answer decides,
 * with passOrAbort turning continue into 0 and abort into the error code.
 */
#include "utils/errorHandle.h"

#include <gtest/gtest.h>

TEST(ErrorHandleTest, DefaultGoesOnAndInstalledHandlerDecides) {
    auto& h = utils::ErrorHandle::instance();
    h.setErrorHandler(nullptr);
    EXPECT_EQ(h.raiseError(0x210001, utils::kAbortOrContinue), utils::kErrorContinue);
    EXPECT_EQ(h.raiseError(0x210001, utils::kErrorAbort), utils::kErrorAbort);
    EXPECT_EQ(utils::passOrAbort(0x210001), 0u);

    SdkError seen = 0;
    h.setErrorHandler([&](SdkError code, uint32_t) { seen = code; return uint32_t(utils::kErrorAbort); });
    EXPECT_EQ(utils::passOrAbort(0x230003), 0x230003u);
    EXPECT_EQ(seen, 0x230003u);
    // The handler refers to the local `seen`, so the shared instance must drop it before this test
    // returns.
    h.setErrorHandler(nullptr);
}
