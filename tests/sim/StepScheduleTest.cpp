#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sim/StepSchedule.hpp"

namespace {

// Runs frames through AdvanceSimulation and records, by the number of
// Brownian steps done so far, when each reaction pass and refresh happened.
class ScheduleLog {
public:
    int steps = 0;
    std::vector<int> passes;
    std::vector<int> refreshes;
    std::string trace;  // S step, P pass, R refresh, | end of frame

    void Frame(int stepsPerFrame, int bondingSteps, int& stepCount) {
        AdvanceSimulation(
            stepsPerFrame, bondingSteps, stepCount,
            [this] {
                ++steps;
                trace += 'S';
            },
            [this] {
                passes.push_back(steps);
                trace += 'P';
            },
            [this] {
                refreshes.push_back(steps);
                trace += 'R';
            });
        trace += '|';
    }
};

TEST(AdvanceSimulation, CountsStepsAcrossFrames) {
    struct Case {
        const char* name;
        int stepCount;                   // carried in from earlier frames
        std::vector<int> framesOfSteps;  // stepsPerFrame of each frame
        std::vector<int> passes;         // after which step, counted over all frames
        std::vector<int> refreshes;
        int finalStepCount;
    };
    const std::vector<Case> cases = {
        {"defaults, from program start", 0, {250, 250, 250}, {1, 101, 201, 301, 401, 501, 601, 701}, {1, 301, 501}, 50},
        {"a frame without a pass does not refresh", 1, {10}, {}, {}, 11},
        {"one step from the start passes at once", 0, {1}, {1}, {1}, 1},
        {"carried count completes in the next frame", 99, {2}, {2}, {2}, 1},
        {"pause and resume keep the count", 0, {150, 0, 100}, {1, 101, 201}, {1, 201}, 50},
        {"steps per frame changed between frames", 0, {60, 60, 250}, {1, 101, 201, 301}, {1, 101, 201}, 70},
        {"zero steps do nothing", 37, {0}, {}, {}, 37},
        {"negative steps do nothing", 37, {-5}, {}, {}, 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScheduleLog log;
        int stepCount = c.stepCount;
        for (int stepsPerFrame : c.framesOfSteps) log.Frame(stepsPerFrame, 100, stepCount);
        EXPECT_EQ(log.passes, c.passes);
        EXPECT_EQ(log.refreshes, c.refreshes);
        EXPECT_EQ(stepCount, c.finalStepCount);
    }
}

// The pass follows the step it completes, and the refresh follows the pass.
TEST(AdvanceSimulation, OrderWithinAFrame) {
    ScheduleLog log;
    int stepCount = 0;
    log.Frame(5, 2, stepCount);
    log.Frame(3, 2, stepCount);
    EXPECT_EQ(log.trace, "SPRSSPSSP|SSPRS|");
}

}  // namespace
