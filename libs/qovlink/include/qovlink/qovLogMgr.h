// Clean-up of the SDK's log folder: of the date-named log files ("YYYYMMDD.txt") only the
// newest few stay; every other file in the folder is left alone.
#pragma once

#include <atomic>
#include <cstdint>

class QovLogMgr {
public:
    static QovLogMgr* instance();

    // Sets how many date-named files stay (0 keeps none, a negative count keeps all) and
    // cleans the log folder once.
    void init(int32_t keepCount);
    // Deletes the oldest date-named files of the log folder (QovDirMgr::logPath) beyond the
    // keep count; a file that cannot be deleted is passed over.
    void scheduleClearLog();

private:
    std::atomic<int32_t> m_keepCount{7};
};
