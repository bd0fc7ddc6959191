// The step-growth probe on a hand-built box: the pairs in contact that could
// bond, and the bonds the box's own pass then makes, each in the bins of its
// molecules' sizes.
#include <gtest/gtest.h>

#include "lab/kernel/KernelProbe.hpp"
#include "lab/well_mixed/SizeBins.hpp"
#include "sim/Simulation.hpp"
#include "tests/support/BeadBox.hpp"

namespace {

// Monomers 0-1 and 2-3 touch (2.01 and 2.02 apart), the dimer 4 -> 5 ends
// next to the monomer 6 (its end's contact with that start), and the
// monomer 7 lies alone. Six monomers: 15 pairs; the dimer's end and a
// monomer's start 6 pairs, and the other way 6. The pass bonds 0 -> 1,
// 2 -> 3 and 5 -> 6.
TEST(StepGrowthKernelProbe, CountsTheBoxsContactsAndBonds) {
    Simulation world(60, 60);
    AddBead(world, 10, 10);
    AddBead(world, 12.01, 10);
    AddBead(world, 20, 20);
    AddBead(world, 20, 22.02);
    AddChain(world, {{30, 30}, {32, 30}});
    AddBead(world, 34.01, 30);
    AddBead(world, 50, 50);
    const std::unique_ptr<KernelProbe> probe = StartStepGrowthProbe();
    probe->BeforePass(world);
    world.TryBonding();
    probe->AfterPass(world);
    const KernelTally& t = probe->tally;
    const int bins = SizeBinsUpTo(8);
    ASSERT_EQ(t.bins, bins);
    auto at = [bins](const std::vector<double>& table, int a, int b) { return table[static_cast<std::size_t>(a * bins + b)]; };
    EXPECT_EQ(at(t.exposure, 0, 0), 15);
    EXPECT_EQ(at(t.exposure, 0, 1), 6);
    EXPECT_EQ(at(t.exposure, 1, 0), 6);
    EXPECT_EQ(at(t.contacts, 0, 0), 2);
    EXPECT_EQ(at(t.contacts, 1, 0), 1);
    EXPECT_EQ(at(t.contacts, 0, 1), 0);
    EXPECT_EQ(at(t.bonds, 0, 0), 2);
    EXPECT_EQ(at(t.bonds, 1, 0), 1);
    EXPECT_EQ(at(t.standing, 0, 0), 1);  // the dimer's bond, one bead on each side
    EXPECT_EQ(t.passes, 1);
}

}  // namespace
