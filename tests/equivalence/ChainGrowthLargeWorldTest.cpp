// The chain-growth pass of large worlds against the plain reference form,
// bit for bit, around the size where it changes its cell list.
#include <gtest/gtest.h>

#include "sim/RandomHelper.hpp"
#include "tests/equivalence/LargeWorld.hpp"
#include "tests/equivalence/NearLimitWorlds.hpp"
#include "tests/equivalence/ReferenceModel.hpp"
#include "tests/equivalence/TwinRun.hpp"
#include "tests/support/CaseName.hpp"

namespace {

class ChainGrowthLargeWorld : public ::testing::TestWithParam<LargeWorld> {};

// Beads in clusters at and near the capture distance, in random chains with
// reactive ends, waiting initiators and free beads, some a box length away.
TEST_P(ChainGrowthLargeWorld, ClustersMatchReferenceBitForBit) {
    const LargeWorld world = GetParam();
    ASSERT_EQ(LargeClustersDifference(world, 100 + world.seed, BuildLargeClusterChainGrowth, AsLaidOut,
                                      reference::TryBondingChainGrowth),
              "");
}

// A pass over a run of the programs' kind with one initiator for every 60
// beads, grown by the product for 300 steps with a pass every 100.
TEST_P(ChainGrowthLargeWorld, RunMatchesReferenceBitForBit) {
    const LargeWorld world = GetParam();
    TwinRun twins = GrownTwins(world, 200 + world.seed, [&](Simulation& start) {
        start.Initialize(world.beads, world.beads / 60);
        start.SetProbabilities(0, 0.002f);
    });
    twins.Advance(reference::TryBondingChainGrowth, ProductPass);
    ASSERT_EQ(twins.Difference(), "");
    EXPECT_GT(twins.product.Conversion(), 1.0f / 60);  // captures did happen
}

INSTANTIATE_TEST_SUITE_P(Worlds, ChainGrowthLargeWorld, ::testing::ValuesIn(LargeWorlds()), CaseName());

// One pass captures a whole line of beads, each captured bead searching
// later in the same pass from ever further away, out of the cells the pass
// listed at its start and across the box's edge.
TEST(ChainGrowthCaptureLine, MatchesReferenceBitForBit) {
    for (int beads : {9999, 10000, 10800}) {
        Simulation start(320, 320);
        BuildCaptureLine(start, beads, 320);
        TwinRun twins(start, RandomState::Seeded(300));
        twins.Advance(reference::TryBondingChainGrowth, ProductPass);
        ASSERT_EQ(twins.Difference(), "") << beads << " beads";
        // The whole line was taken: the chain, from the first of its two
        // beads, now holds 42.
        EXPECT_EQ(twins.product.ChainLength(beads - 42), 42) << beads << " beads";
    }
}

// A pass lists the free beads around the ends that the last pass left
// searching. Searchers made or unmade by hand between passes must be found
// all the same: each edit goes to both copies after a run of passes, and
// the run goes on.
class SearcherEdit {
public:
    const char* name;
    void (*apply)(Simulation& sim);
};

const SearcherEdit searcherEdits[] = {
    // Free beads far from every chain, made initiators.
    {"NewInitiators",
     [](Simulation& sim) {
         for (int i = static_cast<int>(sim.beads.size()) - 1, made = 0; i >= 0 && made < 40; i -= 97) {
             Bead* b = sim.beads[i];
             if (b->chainID != -1) continue;
             b->active = true;
             b->chainID = 100000 + made++;
         }
     }},
    // Every terminated end reactive again.
    {"EndsReactivated",
     [](Simulation& sim) {
         for (Bead* b : sim.beads)
             if (b->chainID != -1 && b->prev && !b->next) b->active = true;
     }},
    // Every searcher stopped, then one end in ten made reactive.
    {"SearchersMoved",
     [](Simulation& sim) {
         int ends = 0;
         for (Bead* b : sim.beads) {
             if (b->chainID == -1 || b->next) continue;
             b->active = ends++ % 10 == 0;
         }
     }},
};

class ChainGrowthSearcherEdits : public ::testing::TestWithParam<SearcherEdit> {};

TEST_P(ChainGrowthSearcherEdits, MatchReferenceBitForBit) {
    RandomState::Seeded(400).Install();
    Simulation start(380, 380);
    start.Initialize(12000, 200);
    start.SetProbabilities(0, 0.01f);
    TwinRun twins(start, RandomState::Capture());
    ASSERT_EQ(twins.LongRunDifference(300, reference::TryBondingChainGrowth, ProductPass), "");
    GetParam().apply(twins.reference);
    GetParam().apply(twins.product);
    ASSERT_EQ(twins.LongRunDifference(300, reference::TryBondingChainGrowth, ProductPass), "");
}

INSTANTIATE_TEST_SUITE_P(Edits, ChainGrowthSearcherEdits, ::testing::ValuesIn(searcherEdits), CaseName());

// A coordinate too large for the cell list's single-precision first test:
// the pass takes the other cell list, with the same outcome.
TEST(ChainGrowthLargeWorldFarBead, MatchesReferenceBitForBit) {
    ASSERT_EQ(FarBeadClustersDifference(BuildLargeClusterChainGrowth, reference::TryBondingChainGrowth), "");
}

}  // namespace
