// step_growth_lab's presets, and its live view's well-mixed band against the
// run's comparison at the end.
#include <gtest/gtest.h>

#include "lab/step_growth_lab/StepGrowthLabModel.hpp"
#include "lab/step_growth_lab/StepGrowthSettings.hpp"
#include "tests/lab/support/LiveBandEnd.hpp"
#include "tests/lab/support/PresetCases.hpp"
#include "tests/support/CaseName.hpp"

namespace {

// Checks two things about the step-growth model: that its presets turn a command line into the
// right settings, and that the live view's well-mixed band ends at the figures of the run's own
// comparison. Expected and Small build the settings for the two tables, and the shared helpers do
// the parsing, running and comparing. What Expected does not set keeps its default, so a preset
// that changes another compared setting fails.
LabSettings Expected(const char* preset, double unbonding, long passes) {
    LabSettings s;
    s.preset = preset;
    StepGrowthOf(s).unbonding = unbonding;
    s.passes = passes;
    return s;
}

class StepGrowthPreset : public testing::TestWithParam<PresetCase> {};

// In the given_beside case the option comes before the preset and still wins: unbonding stays 20,
// while the passes become the preset's 500.
TEST_P(StepGrowthPreset, SetsWhatItSays) { ExpectPresetGives(stepGrowthLabModel, GetParam()); }

// The regimes' commands:
//   reversible    --unbonding 50 --passes 500
//   irreversible  --passes 3000 (the defaults otherwise)
INSTANTIATE_TEST_SUITE_P(
    Presets, StepGrowthPreset,
    testing::Values(PresetCase{"reversible", {"--preset", "reversible"}, Expected("reversible", 50, 500)},
                    PresetCase{"irreversible", {"--preset", "irreversible"}, Expected("irreversible", 0, 3000)},
                    PresetCase{"given_beside", {"--unbonding", "20", "--preset", "reversible"},
                               Expected("reversible", 20, 500)}),
    CaseName());

TEST(StepGrowthPreset, RefusesAnotherModelsPresetNamingItsOwn) {
    // The error must name one of this model's own presets, here "irreversible".
    ExpectPresetRefused(stepGrowthLabModel, {"--preset", "living"}, "irreversible");
}

struct BandCase {
    std::string name;
    LabSettings settings;
};

LabSettings Small(int replicas, int wellMixedReplicas, double unbonding) {
    LabSettings s;
    s.beads = 120;
    StepGrowthOf(s).unbonding = unbonding;
    s.passes = 30;
    // 30 is no multiple of 7, so the last pass falls off the sampling grid and the band must still
    // end exactly there.
    s.sampleEvery = 7;
    s.replicas = replicas;
    // With 0 the count follows the box replicas, ten for each, so 2 give 20; the given_count case
    // asks for 7 beside 3.
    s.wellMixedReplicas = wellMixedReplicas;
    s.seed = 4;
    return s;
}

class StepGrowthLiveBand : public testing::TestWithParam<BandCase> {};

TEST_P(StepGrowthLiveBand, EndsAtTheComparisonsFigures) {
    ExpectBandEndsAtTheComparison(stepGrowthLabModel, GetParam().settings);
}

INSTANTIATE_TEST_SUITE_P(Runs, StepGrowthLiveBand,
                         testing::Values(BandCase{"ten_per_box_replica", Small(2, 0, 0)},
                                         BandCase{"given_count", Small(3, 7, 0)},
                                         BandCase{"reversible", Small(2, 0, 50)}),
                         CaseName());

}  // namespace
