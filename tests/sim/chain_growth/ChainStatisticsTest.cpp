// Chain statistics: longest and shortest chain, number-average length and
// conversion, on hand-built chains and right after Initialize.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "sim/Simulation.hpp"
#include "tests/sim/RandomDraws.hpp"
#include "tests/support/BeadBox.hpp"
#include "tests/support/BoxTest.hpp"
#include "tests/support/CaseName.hpp"

namespace {

const float nanFigure = std::numeric_limits<float>::quiet_NaN();

// Expects equality, or not-a-number on both sides.
void ExpectSameFloat(float actual, float expected, const char* what) {
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual)) << what << " is " << actual;
    else
        EXPECT_EQ(actual, expected) << what;
}

// The four figures of the panel, as worked out by hand.
struct Figures {
    int longest;
    int shortest;
    float averageLength;
    float conversion;
};

void ExpectFigures(Simulation& sim, const Figures& expected) {
    EXPECT_EQ(sim.LongestChain(), expected.longest);
    EXPECT_EQ(sim.ShortestChain(), expected.shortest);
    ExpectSameFloat(sim.M_n(), expected.averageLength, "M_n");
    ExpectSameFloat(sim.Conversion(), expected.conversion, "conversion");
}

struct ChainsCase {
    const char* name;
    int beads;
    std::vector<int> lengths;  // chain j starts at bead j
    bool terminated;           // every chain end terminated rather than growing
    Figures figures;
};

class ChainStatisticsTest : public BoxTable<ChainsCase> {};

TEST_P(ChainStatisticsTest, HandBuiltChains) {
    const ChainsCase& c = GetParam();
    for (int i = 0; i < c.beads; ++i) AddBead(sim, 2.5 * (i % 20), 2.5 * (i / 20));
    const int chains = static_cast<int>(c.lengths.size());
    sim.nInitiators = chains;
    int nextFree = chains;
    for (int j = 0; j < chains; ++j) {
        Bead* end = sim.beads[j];
        end->chainID = j;
        for (int k = 1; k < c.lengths[j]; ++k) {
            Bead* bead = sim.beads[nextFree++];
            Bond(end, bead);
            bead->chainID = j;
            end = bead;
        }
        end->active = !c.terminated;
    }
    ASSERT_LE(nextFree, c.beads);

    ExpectFigures(sim, c.figures);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ChainStatisticsTest,
                         testing::Values(ChainsCase{"OneThreeFive", 20, {1, 3, 5}, false, {5, 1, 3, 0.45f}},
                                         ChainsCase{"FiveThreeOne", 20, {5, 3, 1}, false, {5, 1, 3, 0.45f}},
                                         ChainsCase{
                                             "LongestInTheMiddle", 20, {3, 5, 2}, false, {5, 2, 10.0f / 3, 0.5f}},
                                         ChainsCase{"OneChainOfEveryBead", 4, {4}, false, {4, 4, 4, 1}},
                                         // A terminated chain still counts with its full length.
                                         ChainsCase{"TerminatedChains", 10, {2, 4}, true, {4, 2, 3, 0.6f}}),
                         CaseName());

struct FreshRunCase {
    const char* name;
    int beads;
    int initiators;
    Figures figures;
};

class FreshRunStatisticsTest : public BoxTable<FreshRunCase> {};

// Right after Initialize every chain is its initiator alone; empty
// denominators give not-a-number.
TEST_P(FreshRunStatisticsTest, RightAfterInitialize) {
    const FreshRunCase& c = GetParam();
    SeedRandom(31);
    sim.Initialize(c.beads, c.initiators);
    ExpectFigures(sim, c.figures);
}

INSTANTIATE_TEST_SUITE_P(Counts, FreshRunStatisticsTest,
                         testing::Values(FreshRunCase{"FiveInitiators", 300, 5, {1, 1, 1, 5.0f / 300.0f}},
                                         FreshRunCase{"NoInitiators", 300, 0, {0, 301, nanFigure, 0}},
                                         FreshRunCase{"EmptyBox", 0, 0, {0, 1, nanFigure, nanFigure}},
                                         // More initiators than beads are clamped: no chain past the last bead.
                                         FreshRunCase{"MoreInitiatorsThanBeads", 3, 10, {1, 1, 1, 1}}),
                         CaseName());

}  // namespace
