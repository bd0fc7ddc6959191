// Chains whose last bond crosses the box edge. A captured bead goes on the
// straight continuation of its chain, wrapped into the box at once. Were it
// left one box length outside, its captor moving back across the same edge
// before it moved would leave the pair almost two box lengths apart, which
// the single-correction minimum image of the bond test cannot reduce: both
// beads would fail every bond test from then on, frozen for good.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "sim/RandomHelper.hpp"
#include "sim/Simulation.hpp"
#include "tests/sim/RandomDraws.hpp"
#include "tests/support/BeadBox.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/Invariants.hpp"
#include "tests/support/MoveTracker.hpp"

namespace {

const double stepScale = static_cast<double>(0.1f);

bool InBox(const Simulation& sim, const Bead* b) {
    return 0 <= b->x && b->x < sim.SizeX && 0 <= b->y && b->y < sim.SizeY;
}

// The first bond of chain 0, p -> q, with q its reactive end.
void GrowFirstBond(Simulation& sim, Point p, Point q) {
    Bead* start = AddBead(sim, p.x, p.y, 0);
    Bead* end = AddBead(sim, q.x, q.y, 0, true);
    sim.nInitiators = 1;
    Bond(start, end);
    sim.SetProbabilities(0, 0);
}

//   bead  role                           at
//   0     initiator, grown               (59, 30)
//   1     growing end, bonded across x=0 (1, 30)
//   2     free, touching bead 1          (1, 32)   -> captured, placed at (-57, 30), wrapped: (3, 30)
//   3     free, touching (3, 30)         (5, 30)   -> captured by bead 2, placed at (5, 30)
class ContinuationAcrossEdge : public ::testing::Test {
protected:
    Simulation sim{60, 60};
    MoveTracker tracker;
    InvariantInput input{Model::ChainGrowth, &tracker, {}, {}};

    void SetUp() override {
        SeedRandom(12345);
        GrowFirstBond(sim, {59, 30}, {1, 30});
        AddBead(sim, 1, 32);
        AddBead(sim, 5, 30);
        sim.ignoreAngles = true;
        tracker.Reset(sim);
    }
};

TEST_F(ContinuationAcrossEdge, OnePassGrowsTheChainByTwoAcrossTheEdge) {
    sim.TryBonding();
    tracker.AfterPass(sim);
    ASSERT_EQ(sim.beads[1]->next, sim.beads[2]);
    ASSERT_EQ(sim.beads[2]->next, sim.beads[3]);
    EXPECT_DOUBLE_EQ(sim.beads[2]->x, 3);
    EXPECT_DOUBLE_EQ(sim.beads[3]->x, 5);
    EXPECT_EQ(Describe(CheckInvariants(sim, input)), "");
}

TEST_F(ContinuationAcrossEdge, BondsStayMeasurableWhileTheChainMoves) {
    sim.TryBonding();
    tracker.AfterPass(sim);
    std::string firstViolation;
    int movesOfEnd = 0;
    for (int step = 1; step <= 200; ++step) {
        const double before = sim.beads[3]->x;
        sim.Step();
        tracker.AfterStep(sim);
        if (sim.beads[3]->x != before) ++movesOfEnd;
        const std::string violations = Describe(CheckInvariants(sim, input));
        if (firstViolation.empty() && !violations.empty())
            firstViolation = "after step " + std::to_string(step) + ": " + violations;
    }
    EXPECT_EQ(firstViolation, "");
    EXPECT_GT(movesOfEnd, 100) << "the chain end (bead 3) moved " << movesOfEnd << " times in 200 steps";
}

// A growing end q just inside an edge, its bond from p across that edge, and a
// free bead c 2 away from q along the edge. The pass captures c and puts it on
// the continuation 2q - p, one box length beyond the edge before wrapping.
// The first step then moves q back across the edge (the seed is chosen for
// that) before c, the higher index, moves.
struct FrozenPairCase {
    const char* name;
    Point p, q, c;
    Point placed;  // 2q - p, wrapped
};

class FrozenPair : public testing::TestWithParam<FrozenPairCase> {};

// A seed whose first step moves bead 1 (after bead 0's two draws) out of the
// box, so that the move, if accepted, wraps it to the far side.
unsigned SeedMovingOut(const Simulation& sim) {
    const Bead* q = sim.beads[1];
    for (unsigned seed = 1;; ++seed) {
        const std::vector<double> g = NormalDraws(seed, 4);
        const double x = q->x + g[2] * stepScale;
        const double y = q->y + g[3] * stepScale;
        if (x < 0 || x >= sim.SizeX || y < 0 || y >= sim.SizeY) return seed;
    }
}

TEST_P(FrozenPair, CapturedBeadAndItsCaptorKeepMoving) {
    const FrozenPairCase& c = GetParam();
    Simulation sim(60, 60);
    GrowFirstBond(sim, c.p, c.q);
    Bead* q = sim.beads[1];
    Bead* captured = AddBead(sim, c.c.x, c.c.y);
    MoveTracker tracker;
    tracker.Reset(sim);
    InvariantInput input{Model::ChainGrowth, &tracker, {}, {}};

    sim.TryBonding();
    tracker.AfterPass(sim);
    ASSERT_EQ(q->next, captured);
    EXPECT_NEAR(captured->x, c.placed.x, 1e-12);
    EXPECT_NEAR(captured->y, c.placed.y, 1e-12);
    EXPECT_EQ(Describe(CheckInvariants(sim, input)), "") << "after the pass";

    SeedRandom(SeedMovingOut(sim));
    sim.Step();
    tracker.AfterStep(sim);
    // The world did what it is built for: q wrapped to the far side.
    ASSERT_GT(std::fabs(q->x - c.q.x) + std::fabs(q->y - c.q.y), 30) << "q at " << q->x << ", " << q->y;
    EXPECT_EQ(Describe(CheckMoves(sim, input)), "") << "after the step that wrapped q";

    int movesOfQ = 0;
    int movesOfCaptured = 0;
    std::string firstViolation;
    for (int step = 1; step <= 300 && firstViolation.empty(); ++step) {
        const Point before[2] = {{q->x, q->y}, {captured->x, captured->y}};
        sim.Step();
        tracker.AfterStep(sim);
        movesOfQ += q->x != before[0].x || q->y != before[0].y;
        movesOfCaptured += captured->x != before[1].x || captured->y != before[1].y;
        const std::string violations = Describe(CheckMoves(sim, input));
        if (!violations.empty()) firstViolation = "after step " + std::to_string(step) + ": " + violations;
    }
    EXPECT_EQ(firstViolation, "");
    EXPECT_GT(movesOfQ, 0);
    EXPECT_GT(movesOfCaptured, 0);
    EXPECT_TRUE(InBox(sim, q) && InBox(sim, captured));
}

INSTANTIATE_TEST_SUITE_P(Edges, FrozenPair,
                         testing::Values(
                             // 2 * 0.05 - 58 = -57.9, which is 2.1 modulo the box.
                             FrozenPairCase{"LeftEdge", {58, 30}, {0.05, 30}, {0.05, 32}, {2.1, 30}},
                             // 2 * 59.95 - 2 = 117.9, which is 57.9.
                             FrozenPairCase{"RightEdge", {2, 30}, {59.95, 30}, {59.95, 32}, {57.9, 30}},
                             FrozenPairCase{"BottomEdge", {30, 58}, {30, 0.05}, {32, 0.05}, {30, 2.1}},
                             FrozenPairCase{"TopEdge", {30, 2}, {30, 59.95}, {32, 59.95}, {30, 57.9}}),
                         CaseName());

}  // namespace
