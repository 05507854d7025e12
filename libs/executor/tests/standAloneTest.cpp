// Stand-alone jobs: the document table and flow commands, and the download into the simulated
// card's 8 MiB flash, end to end, with the failures that must stop it.
#include "executor/executor5.h"
#include "executor/executor7.h"
#include "simRig.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;
using boardsim::SimCard;

// A V7 job of exactly 300 bytes: sixteen 18-byte jumps and one 12-byte distance wait.
Bytes queueV7Job(Executor& exec) {
    Bytes expected;
    for (int i = 0; i < 16; ++i) {
        exec.sendMoveToAbs({i * 100, 7}, 3, 0);
        // The coordinate goes out high byte first: for i = 15, x is 1500 = 0x05DC, so offsets 9
        // and 10 hold 05 DC. Steps of 100 go past 255, so a swapped or cut byte order shows up.
        const Bytes cmd = {0x02, 0x41, 18, 0, 0, 3, 0, 0, 0, uint8_t((i * 100) >> 8), uint8_t(i * 100), 0, 0, 7, 0, 0, 0, 0};
        expected.insert(expected.end(), cmd.begin(), cmd.end());
    }
    // Sixteen jumps make 288 bytes, and this 12-byte command brings the job to 300. That is
    // deliberately more than one 256-byte page, and the page checks and the second-page fault
    // below depend on it.
    static_cast<Executor7&>(exec).sendDelayDistanceWait(0, 0);
    const Bytes wait = {0x02, 0x2B, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    expected.insert(expected.end(), wait.begin(), wait.end());
    return expected;
}

}  // namespace

TEST(StandAlone, V7JobWrittenPageByPage) {
    SimRig rig(true);
    ASSERT_TRUE(rig.init());
    rig.exec->setOfflineMode(true);
    const Bytes job = queueV7Job(*rig.exec);
    ASSERT_EQ(rig.exec->offlineBytes(), 300u);
    // Starts at a non-zero value, so the 0 expected afterwards must have been written by the
    // download.
    SdkError error = 1;
    ASSERT_TRUE(rig.exec->OfflineDownload(error));
    EXPECT_EQ(error, 0);
    EXPECT_EQ(rig.card.erasedSectors(), (std::vector<uint32_t>{0}));
    EXPECT_EQ(rig.card.writtenPages(), (std::vector<uint32_t>{0, 256}));
    // The erase comes before the first page.
    const auto ops = rig.card.opcodes();
    // If no erase was sent, find returns the end, whose index is at least that of the page, so the
    // comparison still fails.
    const auto erase = std::find(ops.begin(), ops.end(), 0xAAA4);
    const auto page = std::find(ops.begin(), ops.end(), 0xAAA0);
    EXPECT_LT(erase - ops.begin(), page - ops.begin());
    // 300 bytes, 24 bytes FF the card reads past the end, the rest of the second page FF.
    Bytes image = job;
    image.resize(512, 0xFF);
    EXPECT_EQ(rig.card.flash(0, 512), image);
    const auto pages = rig.card.commands(0xAAA0);
    ASSERT_EQ(pages.size(), 2u);
    // 8 bytes precede the 256 bytes of page data. The last page is sent at full length too: 300 -
    // 256 = 44 job bytes, then 212 bytes of FF.
    EXPECT_EQ(pages[1].size(), 264u);
    EXPECT_EQ(Bytes(pages[1].begin() + 4, pages[1].begin() + 8), (Bytes{0, 2, 0, 2}));  // page 2 of 2
    EXPECT_EQ(Bytes(pages[1].begin() + 8, pages[1].begin() + 8 + 44), Bytes(job.begin() + 256, job.end()));
    EXPECT_EQ(Bytes(pages[1].begin() + 8 + 44, pages[1].end()), Bytes(212, 0xFF));
    // A successful download leaves the queue empty.
    EXPECT_EQ(rig.exec->offlineBytes(), 0u);
}

TEST(StandAlone, DocumentTablePatchedBeforeDownload) {
    for (bool v7 : {true, false}) {
        SCOPED_TRACE(v7 ? "V7" : "V5");
        SimRig rig(v7);
        ASSERT_TRUE(rig.init());
        rig.exec->setOfflineMode(true);
        rig.exec->sendOfflineParam({{0x104, 0}});
        rig.exec->sendOfflineBlock(10, 0x4, true);
        // The byte offset returned here, 92 on V7 and 60 on V5, must turn up halved in the table,
        // as 46 and 30.
        EXPECT_EQ(rig.exec->setOfflineDocIndex(9), v7 ? 4 * 20u + 12 : 5 * 12u);  // document 1
        rig.exec->sendMoveToAbs({1, 2}, 3, 0);
        rig.exec->sendOfflineBlock(10, 0x4, false);
        rig.exec->sendSramBack();
        SdkError error = 1;
        ASSERT_TRUE(rig.exec->OfflineDownload(error));
        // Reads the table back from the card's flash, not from the executor's queue, so a patch
        // made after the download would fail here.
        const Bytes flash = rig.card.flash(0, 64);
        if (v7) {
            EXPECT_EQ(Bytes(flash.begin() + 4, flash.begin() + 12), (Bytes{0x04, 0x01, 0, 0, 0, 0, 0, 0}));
            EXPECT_EQ(Bytes(flash.begin() + 12, flash.begin() + 20), (Bytes{0, 0, 0, 0, 0, 0, 0, 46}));  // 92 / 2
        } else {
            EXPECT_EQ(Bytes(flash.begin() + 2, flash.begin() + 10), (Bytes{0x04, 0, 0, 0, 0, 0, 0, 30}));  // 60 / 2
        }
    }
}

TEST(StandAlone, DownloadFailures) {
    SimRig rig(true);
    ASSERT_TRUE(rig.init());
    // Flash ends at 0x800000. A clear is accepted at 0x7FF000, 4096 bytes below the end, but not
    // at 0x7FF800, only 2048 below it.
    EXPECT_FALSE(rig.exec->setOfflineClearFile(0x7FF800));
    EXPECT_FALSE(rig.exec->setOfflineClearFile(0x800000));
    // 256 bytes at 0x7FFF00 end exactly at the end of flash; 300 would run 44 bytes past it.
    EXPECT_FALSE(rig.exec->setOfflineWriteOnePage(1, 1, 0x7FFF00, Bytes(300, 0).data(), 300));
    // The refused clears must not have reached the card at all.
    EXPECT_TRUE(rig.card.commands(0xAAA4).empty());
    EXPECT_TRUE(rig.exec->setOfflineClearFile(0x7FF000));
    EXPECT_TRUE(rig.exec->setOfflineWriteOnePage(1, 1, 0x7FFF00, Bytes(256, 0).data(), 256));

    SdkError error = 0;
    EXPECT_FALSE(rig.exec->OfflineDownload(error));
    EXPECT_EQ(error, execerr::kNotOffline);
    rig.exec->setOfflineMode(true);
    // Stand-alone mode is now on but nothing is queued, which has an error code of its own.
    EXPECT_FALSE(rig.exec->OfflineDownload(error));
    EXPECT_EQ(error, execerr::kNothingToDownload);

    // A job that fits only without the 24 bytes the card reads past its end.
    rig.exec->setSRamMaxSize(300);
    // The 300 bytes equal the limit just set, but the download needs 300 + 24 = 324, so it is the
    // step that must refuse.
    queueV7Job(*rig.exec);
    EXPECT_FALSE(rig.exec->OfflineDownload(error));
    EXPECT_EQ(error, execerr::kJobTooLarge);

    struct Case {
        const char* name;
        SimCard::Faults faults;
    };
    SimCard::Faults pageLost;
    // One page is still answered, so only a job of two or more pages runs into this fault.
    pageLost.failPageAfter = 1;
    SimCard::Faults queryLost;
    queryLost.failFlashQuery = true;
    SimCard::Faults refused;
    refused.status = 1;
    const Case cases[] = {{"second page unanswered", pageLost}, {"busy query unanswered", queryLost},
                          {"card refuses", refused}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimRig r(true);
        ASSERT_TRUE(r.init());
        r.exec->setFlashWaitLimit(200);
        r.exec->setOfflineMode(true);
        queueV7Job(*r.exec);
        // Set only after init and queueing, so that the failure falls inside the download.
        r.card.setFaults(c.faults);
        SdkError e = 0;
        EXPECT_FALSE(r.exec->OfflineDownload(e));
        EXPECT_NE(e, 0);
    }

    // A card whose memory never turns idle.
    SimRig stuck(true);
    ASSERT_TRUE(stuck.init());
    // Bounds the wait for idle flash, as this card stays busy for good.
    stuck.exec->setFlashWaitLimit(50);
    stuck.exec->setOfflineMode(true);
    queueV7Job(*stuck.exec);
    stuck.card.setFlashBusy(true);
    EXPECT_FALSE(stuck.exec->OfflineDownload(error));
    // No page may be sent while the flash is still busy.
    EXPECT_TRUE(stuck.card.commands(0xAAA0).empty());

    // Without a transfer nothing can have been written: that is no success.
    auto lone = Executor::create(BOARD_TYPE_NONE, PROTOCOL_V7);
    lone->setOfflineMode(true);
    EXPECT_FALSE(lone->OfflineDownload(error));
    // Nothing is queued here either, so this code also shows that the missing transfer is reported
    // ahead of the empty job.
    EXPECT_EQ(error, execerr::kNoTransfer);
}

TEST(StandAlone, V5CommandSizes) {
    SimRig rig(false);
    ASSERT_TRUE(rig.init());
    rig.exec->setOfflineMode(true);
    for (int i = 0; i < 10; ++i) rig.exec->sendMoveToAbs({i, i}, 1, 0);
    uint32_t size = 0;
    ASSERT_TRUE(rig.exec->getOfflineCmdSize(size));
    // Ten jumps of 12 bytes each.
    EXPECT_EQ(size, 120u);
    rig.exec->sendOutPortState(3, true, 100);
    const auto cmds = [&] {
        SdkError e = 0;
        // The result is dropped because the checks below look at what reached the card.
        rig.exec->OfflineDownload(e);
        return rig.card.commands(0x0113);
    }();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(Bytes(cmds[0].begin(), cmds[0].begin() + 6), (Bytes{0x01, 0x13, 0x02, 0, 0, 0}));
    // The first jump has i = 0, so its coordinates are all zero and only the argument 1 shows, in
    // bytes 2 and 3.
    EXPECT_EQ(rig.card.flash(0, 12), (Bytes{0x02, 0x41, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
}
