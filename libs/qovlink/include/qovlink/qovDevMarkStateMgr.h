// Per device, the marking state of the job it runs for a multi-device request: the controller's
// state values, the device and document of the job, and a piece count this table accumulates
// across successive jobs of the same mark type. Off until the first multi-device request
// switches it on; from then on every job start and end on any device reaches it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include "utils/mutex.h"
#include <string>

class QovDev;
class QovDoc;

struct QovDevDocMarkState {
    // Indexes into stateData.
    static constexpr int kState = 0;       // the MarkState
    static constexpr int kJobCount = 1;    // pieces of the current job
    static constexpr int kTotalCount = 2;  // pieces accumulated by the table
    static constexpr int kTimerCount = 6;  // the job timer's count

    std::array<int32_t, 7> stateData{};  // as the controller reports them, [2] the table's count
    std::shared_ptr<QovDev> dev;
    std::shared_ptr<QovDoc> doc;
    int32_t markType = 0;  // of the last job started on the device
};

class QovDevMarkStateMgr {
public:
    static QovDevMarkStateMgr* instance();

    // Switched on by the first multi-device request, never off.
    void setEnabled(bool on);
    bool isEnabled() const;

    // Stores the whole record (only when on).
    void setDevMarkState(std::string devId, QovDevDocMarkState state);
    // The device's record after a refresh; the empty record when it has none (none is made).
    QovDevDocMarkState getDevMarkState(std::string devId);
    // While the device is marking, copies the controller's values into its record and adds
    // the pieces finished since the last refresh to the accumulated count.
    void updateStateData(std::string devId);
    // A job started: the record takes the controller's values; the accumulated count goes on
    // when the mark type is the last job's, else starts again at 0.
    void onMarkStart(std::string devId);
    // A job ended: a last refresh, then the record's state is 0 (made when missing).
    void onMarkEnd(std::string devId);
    // Empties the table (SDK shutdown); on stays on.
    void clear();

private:
    QovDevMarkStateMgr() = default;
    void refresh(const std::string& devId);  // under m_mutex

    mutable utils::Mutex m_mutex;
    std::map<std::string, QovDevDocMarkState> m_states;
    bool m_enabled = false;
};
