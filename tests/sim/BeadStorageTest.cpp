// The beads of random placement share blocks, while beads added by hand are
// allocated one by one; a Simulation frees each bead exactly once either way,
// whatever the mix (the sanitized build also catches a bad free here).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "sim/RandomHelper.hpp"
#include "sim/Simulation.hpp"
#include "tests/support/AllocationCounter.hpp"
#include "tests/support/CaseName.hpp"

namespace {

void AddByHand(Simulation& sim, double x, double y) {
    sim.beads.push_back(new Bead(x, y));
    sim.nBeads = static_cast<int>(sim.beads.size());
}

class StorageCase {
public:
    const char* name;
    std::function<void(Simulation&)> fill;
    int beads;  // by hand: what fill leaves in the box
};

class BeadStorageTest : public testing::TestWithParam<StorageCase> {};

TEST_P(BeadStorageTest, EveryBeadIsFreedOnce) {
    const StorageCase c = GetParam();
    twister.seed(9);
    normal.reset();
    const long before = LiveAllocations();
    {
        Simulation sim(60, 60);
        c.fill(sim);
        ASSERT_EQ(sim.nBeads, c.beads);
        sim.DeleteBeads();
        EXPECT_EQ(sim.nBeads, 0);
        // What stays now is the Simulation's own storage: a second run
        // leaves no more behind.
        const long kept = LiveAllocations();
        c.fill(sim);
        sim.DeleteBeads();
        EXPECT_EQ(LiveAllocations(), kept);
        c.fill(sim);  // and once more, freed by the destructor
    }
    EXPECT_EQ(LiveAllocations(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Mixes, BeadStorageTest,
    testing::Values(StorageCase{"OnePlacement", [](Simulation& s) { s.Initialize(50, 3); }, 50},
                    StorageCase{"ByHandOnly", [](Simulation& s) { AddByHand(s, 1, 1), AddByHand(s, 5, 5); }, 2},
                    StorageCase{"ByHandBetweenPlacements",
                                [](Simulation& s) {
                                    AddByHand(s, 1, 1);
                                    s.PlaceRandomBeads(20);
                                    AddByHand(s, 30, 30);
                                    s.PlaceRandomBeads(1);
                                    s.PlaceRandomBeads(15);
                                    s.PlaceRandomBead();
                                },
                                39},
                    StorageCase{"PlacementsOfNone",
                                [](Simulation& s) { s.PlaceRandomBeads(0), s.PlaceRandomBeads(-3); }, 0},
                    StorageCase{"ManySmallPlacements",
                                [](Simulation& s) {
                                    for (int k = 0; k < 200; ++k) s.PlaceRandomBeads(1);
                                },
                                200}),
    CaseName());

}  // namespace
