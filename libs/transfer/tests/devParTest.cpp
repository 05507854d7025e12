// Card identity: which fields decide that two card records name the same card.
#include "transfer/devPar.h"

#include <gtest/gtest.h>

namespace {

// Checks through a table how DevPar::isSame decides that two records name the same card. The card
// helper builds records from just the fields that matter, and the type of the record on the left
// selects the field compared: MAC for network, path for USB, and USB index for the other types
// tested.
DevPar card(CommType type, const std::string& mac, const std::string& usbPath, int16_t usbIndex,
            const std::string& ip = "192.168.0.2") {
    DevPar p;
    p.commType = type;
    p.mac = mac;
    p.usbPath = usbPath;
    p.usbIndex = usbIndex;
    p.ip = ip;
    return p;
}

TEST(DevPar, IsSame) {
    const std::string pathA = "04b4:1004 (bus 1, device 5)";
    const std::string pathB = "04b4:1004 (bus 1, device 6)";
    struct Case {
        const char* name;
        DevPar self;
        DevPar other;
        bool same;
    };
    // Rows expecting true differ in fields that must not matter: the USB row with equal paths has
    // different MACs and indexes 5 and 6.
    const Case cases[] = {
        {"network: same MAC, other address", card(COMM_UDP, "02-00-00-00-00-01", "", -1),
         card(COMM_UDP, "02-00-00-00-00-01", "", -1, "10.0.0.9"), true},
        {"network: other MAC, same address", card(COMM_UDP, "02-00-00-00-00-01", "", -1),
         card(COMM_UDP, "02-00-00-00-00-02", "", -1), false},
        {"network: MAC compared byte for byte", card(COMM_UDP, "02-00-00-00-00-0a", "", -1),
         card(COMM_UDP, "02-00-00-00-00-0A", "", -1), false},
        {"network: two empty MACs", card(COMM_UDP, "", "", -1), card(COMM_UDP, "", pathA, 3), true},
        {"network: the other record's type is not looked at", card(COMM_UDP, "02-00-00-00-00-01", "", -1),
         card(COMM_USB, "02-00-00-00-00-01", pathA, 5), true},
        {"USB: same path, other MAC", card(COMM_USB, "02-00-00-00-00-01", pathA, 5),
         card(COMM_USB, "02-00-00-00-00-02", pathA, 6), true},
        {"USB: other path", card(COMM_USB, "", pathA, 5), card(COMM_USB, "", pathB, 5), false},
        {"virtual: same USB index", card(COMM_VIRTUAL, "a", "x", 0), card(COMM_VIRTUAL, "b", "y", 0), true},
        {"virtual: other USB index", card(COMM_VIRTUAL, "a", "x", 0), card(COMM_VIRTUAL, "a", "x", 1), false},
        {"unknown type compares the USB index", card(CommType(7), "a", "", 2), card(CommType(7), "b", "", 2), true},
    };
    // The row's name is printed on failure, as all rows share this one check.
    for (const Case& c : cases) EXPECT_EQ(c.self.isSame(c.other), c.same) << c.name;
    // Even with an empty MAC a record must equal itself.
    const DevPar one = card(COMM_UDP, "", "", -1);
    EXPECT_TRUE(one.isSame(one));
}

}  // namespace
