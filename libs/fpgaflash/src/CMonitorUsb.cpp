// The USB monitor thread of a firmware update.
#include "fpgaflash/CMonitorUsb.h"

#include "utils/logger.h"

namespace {

const char* const kLogModule = "fpgaflash";

}  // namespace

// The index is read once, so the transfer must already carry it. A null transfer gives -1, and
// run() then returns at once.
CMonitorUsb::CMonitorUsb(UsbTransfer* transfer)
    : m_transfer(transfer), m_index(transfer != nullptr ? transfer->getDevIndex() : int16_t(-1)) {}

// The thread works on a borrowed m_transfer, so it has to end before the transfer is destroyed.
CMonitorUsb::~CMonitorUsb() { stopAndJoin(); }

bool CMonitorUsb::list(IndexSet& out, bool flag) {
    DevMap devices;
    out.clear();
    if (Transfer::getDeviceList(COMM_USB, devices, flag, 0) < 0) return false;
    for (const auto& entry : devices) out.insert(entry.second.usbIndex);
    return true;
}

void CMonitorUsb::onChange(const IndexSet& now) {
    int16_t index = m_index.load();
    if (now.count(index) != 0) {
        if (m_transfer->isOpen()) return;  // another card came or went
    } else {
        if (m_transfer->isOpen()) m_transfer->closeDev();
        // A card that was not on the bus beside ours has taken its place only when it is the only one.
        IndexSet fresh;
        // With neighbours {1} and our card 0 gone, {1, 2} leaves only 2, which is adopted; {1, 2,
        // 3} leaves two candidates, and the transfer stays closed.
        for (int16_t i : now)
            if (m_others.count(i) == 0) fresh.insert(i);
        if (fresh.size() != 1) {
            if (fresh.size() > 1)
                utils::Logger(utils::kLogError, kLogModule)
                    .printf("CMonitorUsb: %d new cards, none reopened", int(fresh.size()));
            return;
        }
        index = *fresh.begin();
        m_index = index;
    }
    m_transfer->setDevIndex(index);
    if (!m_transfer->openDev())
        utils::Logger(utils::kLogError, kLogModule).printf("CMonitorUsb: reopening card %d failed", int(index));
}

void CMonitorUsb::run() {
    if (m_transfer == nullptr) return;
    IndexSet previous;
    list(previous, true);
    m_others = previous;
    // Our own index must not count as a neighbour: after a move from 0 to 2, a card that comes
    // back at 0 must still be seen as fresh.
    m_others.erase(m_index.load());
    while (!shouldStop()) {
        IndexSet now;
        // A failed listing is skipped and previous is kept, so an enumeration error is not taken
        // for an unplugged card.
        if (list(now, previous.empty()) && now != previous) {
            onChange(now);
            previous = now;
        }
        sleep(kPollMs);
    }
}
