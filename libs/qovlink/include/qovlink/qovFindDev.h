// The card finder. For now only the flags through which the device object keeps the card search
// idle while a board is opened or its firmware updated, and asks for a fresh list afterwards;
// the search itself joins it later.
#pragma once

#include <atomic>

class QovFindDev {
public:
    static QovFindDev* instance();

    // A card is being worked on: the search skips its rounds.
    void setWorkMode(bool on) { m_workMode = on; }
    bool isWorkMode() const { return m_workMode; }
    // The search forgets its cards before its next round.
    void setNeedClear(bool on) { m_needClear = on; }
    bool isNeedClear() const { return m_needClear; }

private:
    QovFindDev() = default;

    std::atomic<bool> m_workMode{false};
    std::atomic<bool> m_needClear{false};
};
