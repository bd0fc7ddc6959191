// The molecule count behind the step-growth statistics: molecule numbers in
// chainID, and the conversion and number-average length derived from it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "sim/Simulation.hpp"
#include "tests/support/BeadBox.hpp"
#include "tests/support/BoxTest.hpp"
#include "tests/support/CaseName.hpp"

namespace {

// Appends n free beads; positions do not matter to the count.
void AddBeads(Simulation& sim, int n) {
    for (int i = 0; i < n; ++i) AddBead(sim, 2.0 * (i % 30), 2.0 * (i / 30));
}

struct MoleculesCase {
    const char* name;
    int beads;
    std::vector<std::pair<int, int>> bonds;  // from -> to, by index
    std::vector<int> numbers;                // expected chainID per bead
};

class NMoleculesTest : public BoxTable<MoleculesCase> {};

// Molecules are numbered in the order of their lowest bead index, whichever
// end of the chain that is; stale numbers from an earlier call do not matter.
TEST_P(NMoleculesTest, NumbersMoleculesByTheirLowestIndex) {
    const MoleculesCase& c = GetParam();
    AddBeads(sim, c.beads);
    for (const auto& bond : c.bonds) Bond(sim.beads[bond.first], sim.beads[bond.second]);
    for (Bead* b : sim.beads) b->chainID = 5;

    int expectedCount = 0;
    for (int n : c.numbers) expectedCount = std::max(expectedCount, n + 1);
    EXPECT_EQ(sim.NMolecules(), expectedCount);
    for (int i = 0; i < c.beads; ++i) EXPECT_EQ(sim.beads[i]->chainID, c.numbers[i]) << "bead " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, NMoleculesTest,
    testing::Values(MoleculesCase{"AllFree", 4, {}, {0, 1, 2, 3}},
                    MoleculesCase{"StartHasTheHighestIndex", 4, {{3, 0}}, {0, 1, 2, 0}},
                    MoleculesCase{"LowestIndexInTheMiddle", 6, {{3, 1}, {1, 0}, {0, 2}, {2, 4}}, {0, 0, 0, 0, 0, 1}},
                    MoleculesCase{"SeveralChains", 7, {{1, 4}, {4, 6}, {5, 2}}, {0, 1, 2, 3, 1, 2, 1}}),
    CaseName());

TEST(NMoleculesTest, EmptyBoxHasNoMolecules) {
    Simulation sim(60, 60);
    EXPECT_EQ(sim.NMolecules(), 0);
}

TEST(NMoleculesTest, JoinRenumbersHigherMoleculesDownByOne) {
    Simulation sim(60, 60);
    AddBeads(sim, 5);
    Bond(sim.beads[2], sim.beads[3]);
    EXPECT_EQ(sim.NMolecules(), 4);
    EXPECT_EQ(sim.beads[4]->chainID, 3);

    Bond(sim.beads[1], sim.beads[0]);
    EXPECT_EQ(sim.NMolecules(), 3);
    const std::vector<int> expected{0, 0, 1, 1, 2};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(sim.beads[i]->chainID, expected[i]) << "bead " << i;
}

// The molecule count of beads bonded into consecutive chains, counted by
// hand: n beads in chains of length L make ceil(n / L) molecules. The panel's
// conversion and M_n from that count are the program's (StepGrowthStatisticsTest).
struct LayoutCase {
    const char* name;
    int beads;
    int chainLength;  // beads are bonded into consecutive chains of this length
    int molecules;
};

class MoleculeCountTest : public BoxTable<LayoutCase> {};

TEST_P(MoleculeCountTest, CountsEachChainOnce) {
    const LayoutCase& c = GetParam();
    AddBeads(sim, c.beads);
    for (int i = 0; i + 1 < c.beads; ++i)
        if ((i + 1) % c.chainLength != 0) Bond(sim.beads[i], sim.beads[i + 1]);
    EXPECT_EQ(sim.NMolecules(), c.molecules);
}

INSTANTIATE_TEST_SUITE_P(Layouts, MoleculeCountTest,
                         testing::Values(LayoutCase{"Empty", 0, 1, 0}, LayoutCase{"AllFree", 300, 1, 300},
                                         LayoutCase{"Pairs", 300, 2, 150}, LayoutCase{"Triples", 10, 3, 4},
                                         LayoutCase{"OneChainOf300", 300, 300, 1},
                                         LayoutCase{"OneChainOf10", 10, 10, 1}),
                         CaseName());

}  // namespace
