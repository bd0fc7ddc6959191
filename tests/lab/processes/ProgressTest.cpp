#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lab/processes/PassCounts.hpp"
#include "lab/processes/Progress.hpp"

namespace {

// Counts and elapsed times against the line, each figure worked out by hand.
struct LineCase {
    const char* what;
    ProgressFigures figures;
    const char* line;
};

class ProgressLines : public testing::TestWithParam<LineCase> {};

TEST_P(ProgressLines, GivesTheLine) {
    EXPECT_EQ(ProgressLine(GetParam().figures), GetParam().line) << GetParam().what;
}

// {replicasDone, replicas, passesDone, passesPlanned, workDone, workPlanned, seconds,
//  longestTaskLeft, workers}
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressLines,
    testing::Values(
        LineCase{"at the start nothing is done to measure a rate by",
                 {0, 8, 0, 8000, 0, 8000, 0}, "replicas 0/8, passes 0/8000, 0 passes/s, time left not yet known"},
        LineCase{"a second in, no pass done yet", {0, 8, 0, 8000, 0, 8000, 1},
                 "replicas 0/8, passes 0/8000, 0 passes/s, time left not yet known"},
        // 1000 passes in 2 s: 500 a second; 7000 left take 14 s.
        LineCase{"passes counted before any replica ends", {0, 8, 1000, 8000, 1000, 8000, 2},
                 "replicas 0/8, passes 1000/8000, 500 passes/s, 0:14 left"},
        // Eight workers together did 6000 passes in 6 s: the 2000 left take
        // 2 s at their joint rate, not 16 s at one worker's.
        LineCase{"the rate of all workers", {6, 8, 6000, 8000, 6000, 8000, 6},
                 "replicas 6/8, passes 6000/8000, 1000 passes/s, 0:02 left"},
        // Cheap passes (cost 1) done, costly ones (cost 100) ahead: 1000 work
        // units a second, 100,000 left: 100 s, where the passes alone (1000
        // left at 1000 a second) would say 1 s.
        LineCase{"costly settings still ahead", {1, 2, 1000, 2000, 1000, 101000, 1},
                 "replicas 1/2, passes 1000/2000, 1000 passes/s, 1:40 left"},
        // 3723 s = 1 h 2 min 3 s.
        LineCase{"an hour and more", {0, 1, 100, 3823, 100, 3823, 100},
                 "replicas 0/1, passes 100/3823, 1 passes/s, 1:02:03 left"},
        LineCase{"the work done, none left", {3, 4, 400, 400, 400, 400, 4},
                 "replicas 3/4, passes 400/400, 100 passes/s, 0:00 left"},
        // Eight workers did 7000 in 7 s; the last replica's 1000 passes run
        // on one worker at an eighth of that rate: 8 s, not 1 s.
        LineCase{"the last replica runs alone", {7, 8, 7000, 8000, 7000, 8000, 7, 1000, 8},
                 "replicas 7/8, passes 7000/8000, 1000 passes/s, 0:08 left"},
        // Two workers, 4000 of 6000 left at 1000 a second: 4 s; the longest
        // task's 1000 at 500 a second is 2 s, and the total decides.
        LineCase{"the total decides while work is spread", {2, 6, 2000, 6000, 2000, 6000, 2, 1000, 2},
                 "replicas 2/6, passes 2000/6000, 1000 passes/s, 0:04 left"},
        LineCase{"every replica ended", {8, 8, 8000, 8000, 8000, 8000, 12.4},
                 "replicas 8/8, passes 8000/8000, 645 passes/s, done in 0:12"}));

struct ClockCase {
    long seconds;
    const char* text;
};

class ProgressClock : public testing::TestWithParam<ClockCase> {};

TEST_P(ProgressClock, GivesMinutesAndSecondsWithHoursFromOneHour) {
    EXPECT_EQ(ClockText(GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgressClock,
                         testing::Values(ClockCase{0, "0:00"}, ClockCase{59, "0:59"}, ClockCase{60, "1:00"},
                                         ClockCase{3599, "59:59"}, ClockCase{3600, "1:00:00"},
                                         ClockCase{86399, "23:59:59"}, ClockCase{-5, "0:00"}));

TEST(ProgressSecondsLeft, IsUnknownUntilWorkIsDone) {
    EXPECT_LT(SecondsLeft({0, 4, 0, 400, 0, 400, 3}), 0);
    EXPECT_LT(SecondsLeft({0, 4, 10, 400, 10, 400, 0}), 0);
    // 10 work units in 1 s, 390 left.
    EXPECT_DOUBLE_EQ(SecondsLeft({0, 4, 10, 400, 10, 400, 1}), 39);
}

// The display's figures from the pass counts: tasks 2 and 5 of a run of 8,
// at most 100 passes each, task 5's passes costing three times task 2's.
class ProgressCounting : public testing::Test {
protected:
    PassCounts counts{8};
    ProgressDisplay display{false, false, {{2, 100, 1}, {5, 100, 3}}, counts};
};

TEST_F(ProgressCounting, AddsThePassesOfRunningTasks) {
    counts.Set(2, 30);
    counts.Set(5, 10);
    const ProgressFigures f = display.Figures();
    EXPECT_EQ(f.replicas, 2);
    EXPECT_EQ(f.replicasDone, 0);
    EXPECT_EQ(f.passesDone, 40);
    EXPECT_EQ(f.passesPlanned, 200);
    EXPECT_DOUBLE_EQ(f.workDone, 30 * 1 + 10 * 3);
    EXPECT_DOUBLE_EQ(f.workPlanned, 100 * 1 + 100 * 3);
    EXPECT_DOUBLE_EQ(f.longestTaskLeft, (100 - 10) * 3);
}

TEST_F(ProgressCounting, ATaskEndedEarlyGivesBackThePassesItDidNotNeed) {
    counts.Set(2, 30);  // reached its conversion target at pass 30
    counts.Set(5, 10);
    display.TaskDone(2);
    display.TaskDone(2);  // said twice, counted once
    const ProgressFigures f = display.Figures();
    EXPECT_EQ(f.replicasDone, 1);
    EXPECT_EQ(f.passesPlanned, 130);
    EXPECT_DOUBLE_EQ(f.workPlanned, 30 * 1 + 100 * 3);
}

}  // namespace
