// chain_growth_lab's presets, and its live view's well-mixed band against
// the run's comparison at the end.
#include <gtest/gtest.h>

#include "lab/chain_growth_lab/ChainGrowthLabModel.hpp"
#include "lab/chain_growth_lab/ChainGrowthSettings.hpp"
#include "tests/lab/support/LiveBandEnd.hpp"
#include "tests/lab/support/PresetCases.hpp"
#include "tests/support/CaseName.hpp"

namespace {

LabSettings Expected(const char* preset, int initiators, double energy, double termination, long passes,
                     int replicas = 8) {
    LabSettings s;
    s.preset = preset;
    ChainGrowthOf(s).initiators = initiators;
    s.energy = energy;
    ChainGrowthOf(s).termination = termination;
    s.passes = passes;
    s.replicas = replicas;
    return s;
}

class ChainGrowthPreset : public testing::TestWithParam<PresetCase> {};

TEST_P(ChainGrowthPreset, SetsWhatItSays) { ExpectPresetGives(chainGrowthLabModel, GetParam()); }

// The regimes' commands:
//   terminating      --initiators 20 --energy 0 --termination 400 --passes 300
//   living           --initiators 30 --energy 0 --passes 1500
//   slow initiation  --passes 3000 (the defaults otherwise)
INSTANTIATE_TEST_SUITE_P(
    Presets, ChainGrowthPreset,
    testing::Values(
        PresetCase{"terminating", {"--preset", "terminating"}, Expected("terminating", 20, 0, 400, 300)},
        PresetCase{"living", {"--preset", "living"}, Expected("living", 30, 0, 0, 1500)},
        PresetCase{"slow_initiation", {"--preset", "slow-initiation"}, Expected("slow-initiation", 5, 50, 0, 3000)},
        // An option given beside the preset keeps its own value, before it or after.
        PresetCase{"given_after", {"--preset", "terminating", "--passes", "100"},
                   Expected("terminating", 20, 0, 400, 100)},
        PresetCase{"given_before", {"--energy=25", "--preset=living", "--replicas", "3"},
                   Expected("living", 30, 25, 0, 1500, 3)},
        // As a sweep's setting is parsed: the swept value after the base arguments.
        PresetCase{"swept", {"--preset", "terminating", "--termination=200"}, Expected("terminating", 20, 0, 200, 300)},
        PresetCase{"none", {}, Expected("", 5, 50, 0, 1000)}),
    CaseName());

TEST(ChainGrowthPreset, RefusesAnotherModelsPresetNamingItsOwn) {
    ExpectPresetRefused(chainGrowthLabModel, {"--preset", "reversible"}, "slow-initiation");
    ExpectPresetRefused(chainGrowthLabModel, {"--preset", ""}, "terminating");
}

struct BandCase {
    std::string name;
    LabSettings settings;
};

LabSettings Small(int replicas, int wellMixedReplicas, double termination) {
    LabSettings s;
    s.beads = 120;
    ChainGrowthOf(s).initiators = 6;
    s.energy = 0;
    ChainGrowthOf(s).termination = termination;
    s.passes = 40;
    s.sampleEvery = 7;  // the last pass is off the samples' schedule
    s.replicas = replicas;
    s.wellMixedReplicas = wellMixedReplicas;
    s.seed = 3;
    return s;
}

class ChainGrowthLiveBand : public testing::TestWithParam<BandCase> {};

TEST_P(ChainGrowthLiveBand, EndsAtTheComparisonsFigures) {
    ExpectBandEndsAtTheComparison(chainGrowthLabModel, GetParam().settings);
}

INSTANTIATE_TEST_SUITE_P(Runs, ChainGrowthLiveBand,
                         testing::Values(BandCase{"ten_per_box_replica", Small(2, 0, 0)},
                                         BandCase{"given_count", Small(3, 7, 0)},
                                         BandCase{"terminating", Small(2, 0, 300)}),
                         CaseName());

}  // namespace
