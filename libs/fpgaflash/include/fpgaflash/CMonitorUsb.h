// Keeps the transfer of a USB card open while the card restarts: a card drops off the bus when it
// switches between application and boot mode and comes back, often under a new device address.
#pragma once

#include "transfer/usbTransfer.h"

#include "utils/thread.h"

#include <atomic>
#include <set>

class CMonitorUsb : public utils::Thread {
public:
    static constexpr unsigned kPollMs = 10;

    // The transfer is the caller's and must outlive the thread.
    explicit CMonitorUsb(UsbTransfer* transfer);
    ~CMonitorUsb() override;

    // The USB index under which the card was last seen.
    int16_t cardIndex() const { return m_index.load(); }

protected:
    void run() override;

private:
    using IndexSet = std::set<int16_t>;
    static bool list(IndexSet& out, bool flag);
    // Follows the card through one change of the bus: closes a card that is gone, reopens the card
    // being updated when it is back, or the one card that appeared in its place.
    void onChange(const IndexSet& now);

    UsbTransfer* m_transfer;
    std::atomic<int16_t> m_index;
    IndexSet m_others;  // cards that were on the bus beside ours when the update began
};
