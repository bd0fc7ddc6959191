// The two tests a Brownian move must pass: bond lengths within 2 +- 0.4 and,
// with angle testing on, the bend at the moving bead's predecessor.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sim/Simulation.hpp"
#include "tests/support/BeadBox.hpp"
#include "tests/support/BoxTest.hpp"
#include "tests/support/CaseName.hpp"

namespace {

const double notANumber = std::numeric_limits<double>::quiet_NaN();
const double none = notANumber;  // no bond on that side

// The moving bead is proposed at (proposedX, 10); its neighbours sit on the
// same line at the given x. The tolerance is the float 0.4f, 0.4000000059604645.
struct BondCase {
    const char* name;
    double nextX;
    double prevX;
    double proposedX;
    bool satisfied;
};

class BondsSatisfiedTest : public BoxTable<BondCase> {};

TEST_P(BondsSatisfiedTest, EachBondMustStayWithinTolerance) {
    const BondCase& c = GetParam();
    Bead* bead = AddBead(sim, 30, 30);
    if (!std::isnan(c.nextX)) Bond(bead, AddBead(sim, c.nextX, 10));
    if (!std::isnan(c.prevX)) Bond(AddBead(sim, c.prevX, 10), bead);
    EXPECT_EQ(sim.BondsSatisfied(0, c.proposedX, 10), c.satisfied);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, BondsSatisfiedTest,
    testing::Values(BondCase{"FreeBead", none, none, 0, true}, BondCase{"FreeBeadAtNaN", none, none, notANumber, true},
                    BondCase{"Next2_4", 2.4, none, 0, true}, BondCase{"Next1_6", 1.6, none, 0, true},
                    // Passes only because the tolerance is 0.4f, not 0.4.
                    BondCase{"NextJustBeyond0_4", 2.400000003, none, 0, true},
                    BondCase{"NextAtTolerance", 2.0 + 0.4000000059604645, none, 0, false},
                    BondCase{"NextAtMinusTolerance", 2.0 - 0.4000000059604645, none, 0, false},
                    BondCase{"Next2_5", 2.5, none, 0, false}, BondCase{"NextAcrossEdge", 58, none, 0, true},
                    // A position one box length outside reads the same bond.
                    BondCase{"ProposedOutsideTheBox", 1, none, -57, true},
                    BondCase{"NextAtNaN", 2, none, notANumber, false}, BondCase{"Prev2_4", none, -2.4, 0, true},
                    BondCase{"PrevAtTolerance", none, -2.0 - 0.4000000059604645, 0, false},
                    BondCase{"BothGood", 2.2, -1.7, 0, true}, BondCase{"GoodNextBadPrev", 2.0, -2.5, 0, false},
                    BondCase{"BadNextGoodPrev", 2.5, -2.0, 0, false}),
    CaseName());

// Chain Q(10,10) -> P(12,10) -> bead; the bead is proposed at X.
struct AngleCase {
    const char* name;
    Point q, p, x;
    float degrees;  // NaN: not a number expected
};

class ComputeAngleTest : public BoxTable<AngleCase> {};

TEST_P(ComputeAngleTest, BendAtThePredecessor) {
    const AngleCase& c = GetParam();
    AddChain(sim, {c.q, c.p, {30, 30}});
    const float angle = sim.ComputeAngle(sim.beads[2], c.x.x, c.x.y);
    if (std::isnan(c.degrees))
        EXPECT_TRUE(std::isnan(angle)) << angle;
    else
        EXPECT_NEAR(angle, c.degrees, 1e-4);
}

const float nanDegrees = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Bends, ComputeAngleTest,
    testing::Values(AngleCase{"Straight", {10, 10}, {12, 10}, {14, 10}, 0},
                    AngleCase{"RightAngleUp", {10, 10}, {12, 10}, {12, 12}, 90},
                    AngleCase{"RightAngleDown", {10, 10}, {12, 10}, {12, 8}, 90},
                    AngleCase{"FortyFive", {10, 10}, {12, 10}, {12 + std::sqrt(2.0), 10 + std::sqrt(2.0)}, 45},
                    AngleCase{"FoldBack", {10, 10}, {12, 10}, {10.5, 10}, 180},
                    AngleCase{"StraightAcrossEdge", {58, 10}, {0, 10}, {2, 10}, 0},
                    AngleCase{"RightAngleAcrossCorner", {58, 59}, {0, 59}, {0, 1}, 90},
                    AngleCase{"ProposedOnPredecessor", {10, 10}, {12, 10}, {12, 10}, nanDegrees}),
    CaseName());

// The right angle must come out as exactly 90 in float, so that it passes a
// limit of 90.
TEST(ComputeAngleTest, ExactRightAngleIsNinety) {
    Simulation sim(60, 60);
    AddChain(sim, {{10, 10}, {12, 10}, {14, 10}});
    EXPECT_EQ(sim.ComputeAngle(sim.beads[2], 12, 12), 90.0f);
    EXPECT_EQ(sim.ComputeAngle(sim.beads[2], 14, 10), 0.0f);
    EXPECT_EQ(sim.ComputeAngle(sim.beads[2], 10.5, 10), 180.0f);
}

TEST(ComputeAngleTest, FewerThanTwoPredecessorsGiveZero) {
    Simulation sim(60, 60);
    Bead* free = AddBead(sim, 30, 30);
    AddChain(sim, {{10, 10}, {12, 10}});
    // A fold-back position would give 180 with a second predecessor.
    EXPECT_EQ(sim.ComputeAngle(free, 10.5, 10), 0.0f);
    EXPECT_EQ(sim.ComputeAngle(sim.beads[2], 10.5, 10), 0.0f);
    EXPECT_EQ(sim.ComputeAngle(sim.beads[1], 10.5, 10), 0.0f);
}

}  // namespace
