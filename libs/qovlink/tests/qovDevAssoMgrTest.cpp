// The device association table: lookups by card, refusals of invalid devices and foreign ids.
#include "qovlink/qovDevAssoMgr.h"
#include "qovlink/qovError.h"

#include "fakeDevices.h"
#include "qovTestSupport.h"

using qov_test::validDev;

TEST(QovDevAssoMgr, Lookups) {
    QovDevAssoMgr& table = *QovDevAssoMgr::instance();
    auto card = validDev("card-1");
    QovDevAsso out{"keep", "keep", {}};
    EXPECT_EQ(table.getAssoData(card, out), qovlink::kNoAssociation);
    EXPECT_EQ(table.getAssoData(nullptr, out), qovlink::kInvalidDevice);
    EXPECT_EQ(table.getAssoData(std::make_shared<QovDev>(), out), qovlink::kInvalidDevice);
    EXPECT_EQ(out.devId, "keep");
    EXPECT_EQ(table.setAssoData(card, {"card-2", "x", {}}), err::kIllegalParam);
    EXPECT_EQ(table.setAssoData(card, {"card-1", "x", {L"a.qov"}}), 0u);
    EXPECT_EQ(table.setAssoData(card, {"card-1", "y", {}}), 0u);
    ASSERT_EQ(table.getAssoData(card, out), 0u);
    EXPECT_EQ(out.parName, "y");
    table.reset();
    EXPECT_EQ(table.getAssoData(card, out), qovlink::kNoAssociation);
}
