// What a setting's plots state beside their data: the subtitle's settings,
// and the logarithmic bins of a sparse distribution.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lab/plots/SettingPlots.hpp"
#include "tests/lab/support/TestModel.hpp"
#include "tests/support/CaseName.hpp"

namespace {

struct BinCase {
    std::string name;
    int first, last;
    std::vector<std::pair<int, int>> bins;
};

class LogarithmicBinsTest : public ::testing::TestWithParam<BinCase> {};

TEST_P(LogarithmicBinsTest, EachTwiceAsWideAsTheOneBefore) {
    std::vector<std::pair<int, int>> got;
    for (const LengthBin& bin : LogarithmicBins(GetParam().first, GetParam().last)) got.push_back({bin.from, bin.to});
    EXPECT_EQ(got, GetParam().bins);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LogarithmicBinsTest,
    ::testing::Values(BinCase{"FromOne", 1, 16, {{1, 1}, {2, 2}, {3, 4}, {5, 8}, {9, 16}}},
                      // The last bin ends at the longest length.
                      BinCase{"CutAtTheEnd", 1, 6, {{1, 1}, {2, 2}, {3, 4}, {5, 6}}},
                      // Started chains begin at 2.
                      BinCase{"FromTwo", 2, 9, {{2, 2}, {3, 3}, {4, 5}, {6, 9}}},
                      BinCase{"OneLength", 3, 3, {{3, 3}}}),
    CaseName());

TEST(SparseDistribution, FewerThanFiveChainsALength) {
    // 80 chains over 120 lengths (the case that was a scatter) is sparse;
    // 600 over 120 is not; a short range is never binned.
    EXPECT_TRUE(SparseDistribution(80, 1, 120));
    EXPECT_FALSE(SparseDistribution(600, 1, 120));
    EXPECT_FALSE(SparseDistribution(3, 1, 4));
}

TEST(SettingsNote, NamesTheRunAndEverySetting) {
    LabModel model = TwoFigureModel();
    LabSettings settings;
    TestSettingsOf(settings).unbonding = 25;
    settings.seed = 7;
    const std::string note = SettingsNote(model, settings, 8, true);
    for (const char* part : {"test_lab", "8 replicas", "seed 7", "300 beads", "box 60", "energy 50", "unbonding 25"})
        EXPECT_NE(note.find(part), std::string::npos) << part << " not in " << note;
    EXPECT_NE(note.find('\n'), std::string::npos);
    // A sweep's subtitle names what it sweeps instead of one setting's value.
    const std::string sweep = SettingsNote(model, settings, 8, false, {"unbonding"});
    EXPECT_EQ(sweep.find("unbonding 25"), std::string::npos) << sweep;
    EXPECT_NE(sweep.find("unbonding swept"), std::string::npos) << sweep;
    EXPECT_NE(sweep.find("INCOMPLETE"), std::string::npos) << sweep;
}

}  // namespace
