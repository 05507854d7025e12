// The periodic task scheduler on a clock the test moves: first run at the start time, one run
// per period, no catch-up after missed periods, one-shot tasks; and its own thread.
#include "utils/taskSchedule.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

namespace {

// Drives the scheduler by hand: the clock returns now, no thread is started, and tasks run only
// inside runDue(), each adding its name to runs.
class TaskScheduleTest : public ::testing::Test {
protected:
    int64_t now = 1000;
    utils::TaskSchedule schedule{[this] { return now; }, false};
    std::vector<std::string> runs;

    int64_t add(int64_t start, int64_t period, const std::string& name) {
        return schedule.addPeriodicTask(start, period, [this, name] { runs.push_back(name); }, 0);
    }
};

}  // namespace

TEST_F(TaskScheduleTest, RunsAtTheStartThenOncePerPeriodWithoutCatchingUp) {
    struct Step {
        int64_t now;
        std::vector<std::string> want;
    };
    add(1010, 100, "daily");
    add(1000, 0, "once");
    add(1005, 10, "often");
    // Due times stay on the grid of start plus whole periods. "often" is due at 1005, 1015 and so
    // on; at 1109 it runs once for all it missed and is next due at 1115, so 1111 runs nothing.
    // "daily" runs late at 1500 but again at 1510, which is 1010 + 5 * 100, and not at 1600.
    const Step steps[] = {
        {1000, {"once"}},           {1000, {}},         {1009, {"often"}},  {1010, {"daily"}},
        {1014, {}},                 {1015, {"often"}},  {1109, {"often"}},
        {1110, {"daily"}},          {1111, {}},         {1500, {"daily", "often"}},
        {1504, {}},                 {1510, {"daily", "often"}},
    };
    for (const Step& step : steps) {
        now = step.now;
        runs.clear();
        schedule.runDue();
        EXPECT_EQ(runs, step.want) << "at " << step.now;
    }
}

TEST_F(TaskScheduleTest, IdsAreDistinctAndATaskMayAddAnother) {
    const int64_t first = add(2000, 10, "a");
    int64_t added = 0;
    // The task calls back into the scheduler while runDue() is running it, so adding must work
    // from inside a callback.
    const int64_t second = schedule.addPeriodicTask(1000, 0, [&] { added = add(1000, 0, "late"); }, 0);
    EXPECT_GT(first, 0);
    EXPECT_NE(first, second);
    schedule.runDue();
    EXPECT_GT(added, second);
    EXPECT_TRUE(runs.empty()) << "added during a run: runs on the next";
    schedule.runDue();
    EXPECT_EQ(runs, std::vector<std::string>{"late"});
}

TEST(TaskScheduleThread, RunsADueTaskOnItsOwnThread) {
    // The clock stands still at 50, the task's start time, so the task is due at once.
    utils::TaskSchedule schedule([] { return int64_t(50); }, true);
    std::promise<std::thread::id> ran;
    schedule.addPeriodicTask(50, 0, [&] { ran.set_value(std::this_thread::get_id()); }, 0);
    auto done = ran.get_future();
    ASSERT_EQ(done.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_NE(done.get(), std::this_thread::get_id());
}
