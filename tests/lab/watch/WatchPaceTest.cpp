// The live view's pace: the ladder that + and - climb, the pace a run starts
// at, its text, and the steps owed frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lab/watch/WatchPace.hpp"
#include "tests/lab/support/TestModel.hpp"
#include "tests/support/CaseName.hpp"

namespace {

struct RungCase {
    std::string name;
    double from, faster, slower;
};

class PaceLadder : public testing::TestWithParam<RungCase> {};

TEST_P(PaceLadder, ClimbsOneRoundPaceAtATime) {
    EXPECT_DOUBLE_EQ(FasterPace(GetParam().from), GetParam().faster);
    EXPECT_DOUBLE_EQ(SlowerPace(GetParam().from), GetParam().slower);
}

// 1, 2, 3 and 5 in every decade, 0.1 to 5000.
INSTANTIATE_TEST_SUITE_P(Paces, PaceLadder,
                         testing::Values(RungCase{"one", 1, 2, 0.5}, RungCase{"three", 3, 5, 2},
                                         RungCase{"five", 5, 10, 3}, RungCase{"between_rungs", 7, 10, 5},
                                         RungCase{"a_tenth", 0.1, 0.2, 0.1}, RungCase{"below_the_ladder", 0.05, 0.1, 0.1},
                                         RungCase{"the_top", 5000, 5000, 3000}, RungCase{"above_it", 8000, 5000, 5000}),
                         CaseName());

TEST(PaceText, SaysPassesASecond) {
    EXPECT_EQ(PaceText(1), "1 pass/s");
    EXPECT_EQ(PaceText(0.5), "0.5 passes/s");
    EXPECT_EQ(PaceText(20), "20 passes/s");
    EXPECT_EQ(PaceText(5000), "5000 passes/s");
}

TEST(StartingPace, IsTheSpeedGivenElseThePresetsElseTheDefault) {
    LabModel model = TwoFigureModel();
    model.presets = {{"quick", "", {}, 50}, {"slow", "", {}, 2}};
    LabSettings settings;
    EXPECT_DOUBLE_EQ(StartingPace(model, settings), watchDefaultSpeed);
    settings.preset = "slow";
    EXPECT_DOUBLE_EQ(StartingPace(model, settings), 2);
    settings.speed = 300;
    EXPECT_DOUBLE_EQ(StartingPace(model, settings), 300);
}

TEST(StepBudget, OwesThePacesStepsFrameByFrame) {
    // 1 pass a second is 100 steps; at 30 frames a second, 3 1/3 a frame:
    // 3, 3, 4, and so on, 100 in a second.
    StepBudget budget;
    std::vector<long> first;
    long second = 0;
    for (int frame = 0; frame < 30; ++frame) {
        const long steps = budget.StepsFor(1.0 / 30, 1);
        if (frame < 3) first.push_back(steps);
        second += steps;
    }
    EXPECT_EQ(first, (std::vector<long>{3, 3, 4}));
    EXPECT_EQ(second, 100);
}

TEST(StepBudget, CountsAStalledFrameAsATenthOfASecond) {
    StepBudget budget;
    EXPECT_EQ(budget.StepsFor(5.0, 10), 100) << "10 passes a second for a tenth of a second";
    EXPECT_EQ(budget.StepsFor(-1.0, 10), 0) << "a clock that went back owes nothing";
    budget.StepsFor(0.005, 1);  // half a step owed
    budget.Reset();
    EXPECT_EQ(budget.StepsFor(0.005, 1), 0) << "the half step is forgotten";
}

}  // namespace
