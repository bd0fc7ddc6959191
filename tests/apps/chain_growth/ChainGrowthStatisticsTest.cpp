// The four statistics labels as RefreshStatistics writes them: whole numbers
// in decimal, the two float statistics through std::to_string.
#include <string>
#include <vector>

#include "frame/ApplicationGlobals.hpp"
#include "tests/apps/PanelTestSupport.hpp"
#include "tests/support/BeadBox.hpp"
#include "tests/support/CaseName.hpp"

namespace {

// Fills World with beads, links some of them into chains by hand, has the program refresh its
// statistics, and compares four labels with the expected text. Each parameter case carries both
// the box to build and the texts to find. World must be initialized before the chains are grown,
// because they are given as indexes into its beads.
const char* const nan = "nan";  // whatever std::to_string writes for a NaN

class StatisticsCase {
public:
    const char* name;
    int beads;
    int initiators;
    std::vector<std::vector<int>> chains;  // bead indexes, each from its initiator on
    std::string longest;
    std::string shortest;
    std::string averageLength;
    std::string conversion;
};

// Links the listed beads into chains behind their initiators.
void Grow(const std::vector<std::vector<int>>& chains) {
    for (const std::vector<int>& chain : chains) {
        for (std::size_t k = 1; k < chain.size(); ++k) {
            Bead* end = World.beads[chain[k - 1]];
            Bead* bead = World.beads[chain[k]];
            Bond(end, bead);
            // The number passes from bead to bead, so a chain must be listed from its initiator
            // on; listed otherwise, a bead would copy a number not yet set.
            bead->chainID = end->chainID;
        }
    }
}

void ExpectText(const std::string& ID, const std::string& prefix, const std::string& value) {
    // A NaN's printed form can vary, for instance in its sign, so it is not compared literally.
    if (value == nan)
        EXPECT_TRUE(IsNanText(LabelText(ID), prefix));
    else
        EXPECT_EQ(LabelText(ID), prefix + value);
}

class ChainStatisticsLabels : public PanelTest, public testing::WithParamInterface<StatisticsCase> {};

TEST_P(ChainStatisticsLabels, ShowTheStatisticsOfWorld) {
    const StatisticsCase& c = GetParam();
    World.Initialize(c.beads, c.initiators);
    Grow(c.chains);
    program.RefreshStatistics();
    ExpectText("LongestChain", "Longest: ", c.longest);
    ExpectText("ShortestChain", "Shortest: ", c.shortest);
    ExpectText("AvgChain", "M_n: ", c.averageLength);
    ExpectText("Conversion", "Conversion: ", c.conversion);
}

// ThreeChains has lengths 1 (bead 0 alone), 3 and 5: mean 9 / 3 = 3, conversion 9 / 20 = 0.45.
// With no chains the shortest reads beads + 1, so 301 or 1, and the mean is NaN.
INSTANTIATE_TEST_SUITE_P(
    ChainGrowth, ChainStatisticsLabels,
    testing::Values(StatisticsCase{"JustStarted", 300, 5, {}, "1", "1", "1.000000", "0.016667"},
                    StatisticsCase{
                        "ThreeChains", 20, 3, {{1, 3, 4}, {2, 5, 6, 7, 8}}, "5", "1", "3.000000", "0.450000"},
                    StatisticsCase{"NoInitiators", 300, 0, {}, "0", "301", nan, "0.000000"},
                    StatisticsCase{"EmptyBox", 0, 0, {}, "0", "1", nan, nan}),
    CaseName());

}  // namespace
