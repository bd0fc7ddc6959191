#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <set>
#include <thread>
#include <vector>

#include "lab/processes/PassCounts.hpp"
#include "lab/processes/WorkerPool.hpp"

namespace {

// Counters the workers share with the test: anonymous shared memory, since
// each worker is a process of its own.
struct SharedCounters {
    std::atomic<int> runs[64];
    std::atomic<int> running;
    std::atomic<int> mostRunning;
};

SharedCounters* MapCounters() {
    void* memory = mmap(nullptr, sizeof(SharedCounters), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return nullptr;
    return new (memory) SharedCounters{};
}

std::vector<std::size_t> Tasks(std::size_t count) {
    std::vector<std::size_t> tasks(count);
    for (std::size_t i = 0; i < count; ++i) tasks[i] = i;
    return tasks;
}

class WorkerPoolJobs : public testing::TestWithParam<int> {};

TEST_P(WorkerPoolJobs, RunsEveryTaskOnceInAtMostJobsWorkers) {
    const int jobs = GetParam();
    SharedCounters* counters = MapCounters();
    ASSERT_NE(counters, nullptr);
    const std::vector<std::size_t> tasks = {3, 0, 7, 12, 5, 1, 9, 20, 2, 4, 6, 8, 10, 11, 13, 14, 15};
    std::vector<std::size_t> finished;
    const PoolOutcome outcome = RunInWorkers(
        tasks, jobs,
        [&](std::size_t task) {
            const int now = counters->running.fetch_add(1) + 1;
            int most = counters->mostRunning.load();
            while (now > most && !counters->mostRunning.compare_exchange_weak(most, now)) {}
            counters->runs[task].fetch_add(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            counters->running.fetch_sub(1);
            return 0;
        },
        [&](std::size_t task) { finished.push_back(task); });
    EXPECT_TRUE(outcome.failures.empty());
    EXPECT_FALSE(outcome.stopped);
    for (std::size_t task = 0; task < 64; ++task) {
        const bool listed = std::find(tasks.begin(), tasks.end(), task) != tasks.end();
        EXPECT_EQ(counters->runs[task].load(), listed ? 1 : 0) << "task " << task;
    }
    EXPECT_EQ(std::multiset<std::size_t>(finished.begin(), finished.end()),
              std::multiset<std::size_t>(tasks.begin(), tasks.end()));
    EXPECT_GE(counters->mostRunning.load(), 1);
    EXPECT_LE(counters->mostRunning.load(), jobs);
    munmap(counters, sizeof(SharedCounters));
}

INSTANTIATE_TEST_SUITE_P(Jobs, WorkerPoolJobs, testing::Values(1, 2, 4, 16));

TEST(WorkerPool, AFailedWorkerLosesOnlyItsOwnTaskAndIsNamed) {
    SharedCounters* counters = MapCounters();
    ASSERT_NE(counters, nullptr);
    std::set<std::size_t> finished;
    const PoolOutcome outcome = RunInWorkers(
        Tasks(12), 3,
        [&](std::size_t task) -> int {
            if (task == 2) return 3;
            if (task == 5) raise(SIGKILL);
            if (task == 7) std::abort();  // a crash (a raised SIGSEGV would be taken by a sanitizer)
            if (task == 9) throw std::runtime_error("task 9 could not write its file");
            counters->runs[task].fetch_add(1);
            return 0;
        },
        [&](std::size_t task) { finished.insert(task); });
    EXPECT_EQ(finished, (std::set<std::size_t>{0, 1, 3, 4, 6, 8, 10, 11}));
    for (const std::size_t task : finished) EXPECT_EQ(counters->runs[task].load(), 1);
    std::vector<std::pair<std::size_t, std::string>> failures;
    for (const WorkerFailure& failure : outcome.failures) failures.emplace_back(failure.task, failure.what);
    std::sort(failures.begin(), failures.end());
    ASSERT_EQ(failures.size(), 4u);
    EXPECT_EQ(failures[0], (std::pair<std::size_t, std::string>{2, "exited with status 3"}));
    EXPECT_EQ(failures[1].first, 5u);
    EXPECT_EQ(failures[1].second.rfind("was killed by signal 9", 0), 0u) << failures[1].second;
    EXPECT_EQ(failures[2].first, 7u);
    EXPECT_EQ(failures[2].second.rfind("was killed by signal 6", 0), 0u) << failures[2].second;
    EXPECT_EQ(failures[3], (std::pair<std::size_t, std::string>{9, "exited with status 1"}));
    munmap(counters, sizeof(SharedCounters));
}

// A stop sets a flag for the rest of the process, so each stop runs in a
// process of its own.
int StopFromInsideAWorker() {
    SharedCounters* counters = MapCounters();
    if (!counters) return 10;
    const pid_t caller = getpid();
    const PoolOutcome outcome = RunInWorkers(Tasks(40), 4, [&](std::size_t task) -> int {
        if (task == 2) kill(caller, SIGINT);
        // Wait for the stop to arrive, within a bound far above any delivery.
        for (int i = 0; i < 20000 && !StopRequested().load(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!StopRequested().load()) return 4;
        counters->runs[task].fetch_add(1);
        return 0;
    });
    if (!outcome.stopped) return 11;
    if (!outcome.failures.empty()) return 12;  // every running worker saw the stop
    int ran = 0;
    for (int task = 0; task < 40; ++task) ran += counters->runs[task].load();
    if (counters->runs[2].load() != 1) return 13;
    // No task ends before the stop, so none beyond the first four can start.
    if (ran < 1 || ran > 4) return 14;
    return 0;
}

TEST(WorkerPoolDeathTest, SigintStopsEveryWorkerAndStartsNoMore) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(StopFromInsideAWorker()), testing::ExitedWithCode(0), "");
}

// The caller ticks while a worker runs, and sees the passes the worker
// counts in shared memory before the worker ends: the worker counts a pass,
// then waits until a tick has seen it and answered.
TEST(WorkerPool, TicksWhileWorkersRunAndSeesTheirPassesAsTheyHappen) {
    PassCounts passes(1);
    PassCounts seen(1);
    bool seenBeforeEnd = false;
    bool ended = false;
    long ticks = 0;
    const PoolOutcome outcome = RunInWorkers(
        {0}, 1,
        [&](std::size_t) {
            passes.Set(0, 1);
            // A bound, so that a caller that never ticks fails the test
            // instead of hanging it: 20,000 rounds of 1 ms.
            for (int i = 0; i < 20000 && seen.Get(0) == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return seen.Get(0) == 1 ? 0 : 5;
        },
        [&](std::size_t) { ended = true; },
        [&] {
            ++ticks;
            if (passes.Get(0) == 1 && !ended) {
                seenBeforeEnd = true;
                seen.Set(0, 1);
            }
        });
    EXPECT_TRUE(outcome.failures.empty()) << (outcome.failures.empty() ? "" : outcome.failures[0].what);
    EXPECT_TRUE(seenBeforeEnd);
    EXPECT_TRUE(ended);
    EXPECT_GE(ticks, 1);
}

// A stop asked from within the process (a live view's Escape, or its window
// closed on a signal) is not a signal: the first SIGINT after it still only
// asks for the stop, and it takes a second to end the process at once.
struct SignalCountCase {
    const char* name;
    bool requestedFirst;  // RequestStop() before the signals
    int signals;          // SIGINTs raised after it
    int status;           // 0: still running after them; 130: ended at once
};

int RaiseStopSignals(const SignalCountCase& c) {
    InstallStopHandlers();
    if (c.requestedFirst) RequestStop();
    for (int i = 0; i < c.signals; ++i) raise(SIGINT);
    return StopRequested().load() ? 0 : 20;
}

class StopSignalCount : public testing::TestWithParam<SignalCountCase> {};

TEST_P(StopSignalCount, OnlyASecondSignalEndsAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(RaiseStopSignals(GetParam())), testing::ExitedWithCode(GetParam().status), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, StopSignalCount,
                         testing::Values(SignalCountCase{"OneSignal", false, 1, 0},
                                         SignalCountCase{"TwoSignals", false, 2, 130},
                                         SignalCountCase{"RequestedThenOneSignal", true, 1, 0},
                                         SignalCountCase{"RequestedThenTwoSignals", true, 2, 130},
                                         SignalCountCase{"RequestedOnly", true, 0, 0}),
                         [](const testing::TestParamInfo<SignalCountCase>& param) { return param.param.name; });

TEST(WorkerPool, DefaultJobsIsAtLeastOne) { EXPECT_GE(DefaultJobs(), 1); }

}  // namespace
