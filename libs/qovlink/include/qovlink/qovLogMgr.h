// Clean-up of the SDK's log folder: of the date-named log files ("YYYYMMDD.txt") only the
// newest few stay; every other file in the folder is left alone.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

class QovLogMgr {
public:
    static QovLogMgr* instance();

    // Sets how many date-named files stay (0 keeps none, a negative count keeps all), cleans
    // the log folder now and, on the first call, has it cleaned once a day from now on by the
    // process-wide task scheduler.
    void init(int32_t keepCount);
    // The daily clean-up's id in the task scheduler; 0 before the first init.
    int64_t taskId() const { return m_taskId; }
    // Deletes the oldest date-named files of the log folder (QovDirMgr::logPath) beyond the
    // keep count; a file that cannot be deleted is passed over.
    void scheduleClearLog();

private:
    std::atomic<int32_t> m_keepCount{7};
    std::atomic<int64_t> m_taskId{0};
    std::once_flag m_scheduled;
};
