// Random placement through the cell list against the plain form that tests
// every bead, from the same seed, bit for bit: the positions and the random
// stream after them.
#include <gtest/gtest.h>

#include <vector>

#include "sim/RandomHelper.hpp"
#include "tests/equivalence/ReferenceModel.hpp"
#include "tests/equivalence/TwinRun.hpp"
#include "tests/support/BeadBox.hpp"
#include "tests/support/CaseName.hpp"

namespace {

class Placement {
public:
    const char* name;
    double sizeX;
    double sizeY;
    int beads;
    unsigned seed;
};

class PlacementEquivalence : public ::testing::TestWithParam<Placement> {};

// Beads already in the box, some outside it by a box length or two, as a
// capture can leave them, and one at a corner.
void AddBeadsByHand(Simulation& sim) {
    const Point points[] = {
        {0, 0}, {-0.5, 1}, {sim.SizeX + 0.7, 2.5}, {2 * sim.SizeX + 1, sim.SizeY - 1}, {1.5, -sim.SizeY + 0.2}};
    for (const Point& p : points) AddBead(sim, p.x, p.y);
}

TEST_P(PlacementEquivalence, InitializeMatchesPlainPlacement) {
    const Placement p = GetParam();
    Simulation start(p.sizeX, p.sizeY);
    TwinRun twins(start, RandomState::Seeded(p.seed));
    twins.Advance(
        [&](Simulation& sim) {
            for (int i = 0; i < p.beads; ++i) reference::PlaceRandomBead(sim);
        },
        [&](Simulation& sim) { sim.Initialize(p.beads); });
    ASSERT_EQ(twins.product.nBeads, p.beads);
    EXPECT_EQ(twins.Difference(), "");
}

// Placement tested against beads already in the box too.
class PlacementAmongBeadsEquivalence : public ::testing::TestWithParam<Placement> {};

TEST_P(PlacementAmongBeadsEquivalence, PlacementAmongBeadsAddedByHandMatchesPlainPlacement) {
    const Placement p = GetParam();
    Simulation start(p.sizeX, p.sizeY);
    AddBeadsByHand(start);
    TwinRun twins(start, RandomState::Seeded(p.seed));
    twins.Advance(
        [&](Simulation& sim) {
            for (int i = 0; i < p.beads; ++i) reference::PlaceRandomBead(sim);
        },
        [&](Simulation& sim) { sim.PlaceRandomBeads(p.beads); });
    EXPECT_EQ(twins.Difference(), "");
}

// The programs' density (60 x 60 with 300 beads) at several sizes, boxes of
// one or two cells on an axis (cells are at least 2.1 wide), long thin boxes,
// a dense box, and a sparse one whose cells are widened to keep their number
// near the bead count.
INSTANTIATE_TEST_SUITE_P(
    Boxes, PlacementEquivalence,
    ::testing::Values(Placement{"Programs300", 60, 60, 300, 51}, Placement{"Density3000", 189.7, 189.7, 3000, 52},
                      Placement{"Density10000", 346.4, 346.4, 10000, 53}, Placement{"OneCellPerAxis", 4.1, 4.1, 2, 54},
                      Placement{"TwoCellsPerAxis", 6.2, 6.2, 4, 55}, Placement{"OneColumn", 4, 120, 25, 56},
                      Placement{"TwoRows", 150, 5, 60, 57}, Placement{"ThreeCellsPerAxis", 6.4, 6.4, 5, 58},
                      Placement{"Dense", 40, 40, 200, 59}, Placement{"SparseWideCells", 1000, 700, 40, 60}),
    CaseName());

// Boxes with room for the beads added by hand.
INSTANTIATE_TEST_SUITE_P(Boxes, PlacementAmongBeadsEquivalence,
                         ::testing::Values(Placement{"Programs300", 60, 60, 300, 61},
                                           Placement{"Density3000", 189.7, 189.7, 3000, 62},
                                           Placement{"OneColumn", 4, 120, 25, 63}, Placement{"TwoRows", 150, 5, 60, 64},
                                           Placement{"SparseWideCells", 1000, 700, 40, 65}),
                         CaseName());

}  // namespace
