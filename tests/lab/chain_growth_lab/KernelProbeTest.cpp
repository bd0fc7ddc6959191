// The chain-growth probe on a hand-built box: the initiator's start and the
// captured bead's own search in the same pass, as the box's pass makes them.
#include <gtest/gtest.h>

#include "lab/kernel/KernelProbe.hpp"
#include "lab/well_mixed/SizeBins.hpp"
#include "sim/Simulation.hpp"
#include "tests/support/BeadBox.hpp"

namespace {

// Initiator 0 with the free beads 1 (far) and 2 (2.01 away), its start draw
// certain. The pass: 0 captures 2, the second free bead in index order (2
// pairs examined), and 2, captured at a higher index, searches the one free
// bead left and meets nothing (1 pair, a chain of 2).
TEST(ChainGrowthKernelProbe, CountsTheStartAndTheSearchThatFollows) {
    Simulation world(60, 60);
    AddBead(world, 10, 10, 0, true);
    AddBead(world, 40, 40);
    AddBead(world, 12.01, 10);
    world.nInitiators = 1;
    world.probBond = 1;
    world.probUnbond = 0;
    const std::unique_ptr<KernelProbe> probe = StartChainGrowthProbe();
    probe->BeforePass(world);
    world.TryBonding();
    probe->AfterPass(world);
    ASSERT_EQ(world.beads[0]->next, world.beads[2]);
    const KernelTally& t = probe->tally;
    ASSERT_EQ(t.bins, SizeBinsUpTo(3));
    EXPECT_EQ(t.initiatorTurns, 1);
    EXPECT_EQ(t.starts, 1);
    EXPECT_EQ(t.startExamined, 2);
    EXPECT_EQ(t.examined[1], 1);
    EXPECT_EQ(t.turns[1], 1);
    EXPECT_EQ(t.captures[1], 0);
    EXPECT_EQ(t.probBond, 1);
}

}  // namespace
