// The log folder's clean-up.
#include "qovlink/qovLogMgr.h"

#include "qovlink/qovDirMgr.h"
#include "threadsStop.h"
#include "utils/taskSchedule.h"
#include "utils/timeDate.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

namespace {

// A log file of one day: "YYYYMMDD.txt", its leading number between 20000001 and 29999999.
bool isDatedLogName(const std::string& name) {
    if (name.size() != 12) return false;
    long long day = 0;  // a name that starts with no number counts as 0
    std::from_chars(name.data(), name.data() + name.size(), day);
    return day > 20000000 && day <= 29999999;
}

}  // namespace

QovLogMgr* QovLogMgr::instance() {
    static QovLogMgr mgr;
    static qovlink::StopThreadsFirst stopFirst;  // destroyed just before it
    return &mgr;
}

void QovLogMgr::init(int32_t keepCount) {
    m_keepCount = keepCount;
    // The first clean-up runs here rather than on the scheduler's thread, so that start-up
    // ends with the folder cleaned; the daily ones follow from a day on.
    scheduleClearLog();
    std::call_once(m_scheduled, [this] {
        constexpr int64_t kDay = 86400;
        const int64_t start = utils::TimeDate().getTimestampSeconds() + kDay;
        m_taskId = utils::TaskSchedule::instance()->addPeriodicTask(start, kDay, [this] { scheduleClearLog(); }, 0);
    });
}

void QovLogMgr::scheduleClearLog() {
    const int32_t keep = m_keepCount;
    if (keep < 0) return;
    std::vector<utils::path> dated = QovDirMgr::logPath().getChildrenPaths("*.txt");
    dated.erase(std::remove_if(dated.begin(), dated.end(),
                               [](const utils::path& file) { return !isDatedLogName(file.getFileNameA()); }),
                dated.end());
    if (dated.size() <= static_cast<size_t>(keep)) return;
    // The names sort by date: the first ones are the oldest.
    std::sort(dated.begin(), dated.end());
    dated.resize(dated.size() - static_cast<size_t>(keep));
    for (const utils::path& file : dated) file.rm();
}
