// A chain that grows by two beads in one reaction pass, right after a bond
// across the box edge. The first captured bead is placed one box length
// outside the box. Were the second placed two box lengths out, the first
// one's next accepted move would wrap it back and leave the pair about two
// box lengths apart, which the single-correction minimum image of the bond
// test cannot reduce; so a captor outside the box has its continuation
// wrapped into the box.
#include <gtest/gtest.h>

#include "BeadBox.hpp"
#include "Invariants.hpp"
#include "MoveTracker.hpp"
#include "RandomHelper.hpp"
#include "Simulation.hpp"

namespace {

//   bead  role                           at
//   0     initiator, grown               (59, 30)
//   1     growing end, bonded across x=0 (1, 30)
//   2     free, touching bead 1          (1, 32)   -> captured, placed at (-57, 30)
//   3     free, touching (-57, 30)       (5, 30)   -> captured by bead 2, placed at (-115, 30) wrapped: (5, 30)
class ContinuationAcrossEdge : public ::testing::Test {
protected:
    Simulation sim{60, 60};
    MoveTracker tracker;
    InvariantInput input{Model::ChainGrowth, &tracker, {}, {}};

    void SetUp() override {
        twister.seed(12345);
        sim.Initialize(0, 0);
        Bead* p = AddBead(sim, 59, 30, 0);
        Bead* q = AddBead(sim, 1, 30, 0, true);
        AddBead(sim, 1, 32);
        AddBead(sim, 5, 30);
        sim.nInitiators = 1;
        Bond(p, q);
        sim.ignoreAngles = true;
        sim.SetProbabilities(0, 0);
        tracker.Reset(sim);
    }
};

TEST_F(ContinuationAcrossEdge, OnePassGrowsTheChainByTwoAcrossTheEdge) {
    sim.TryBonding();
    tracker.AfterPass(sim);
    ASSERT_EQ(sim.beads[1]->next, sim.beads[2]);
    ASSERT_EQ(sim.beads[2]->next, sim.beads[3]);
    EXPECT_DOUBLE_EQ(sim.beads[2]->x, -57);
    EXPECT_DOUBLE_EQ(sim.beads[3]->x, 5);
    EXPECT_EQ(Describe(CheckInvariants(sim, input)), "");
}

// Two box lengths apart, the bond test of either bead would see a bond of
// about 58 and refuse every move: the chain end would freeze for good.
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

}  // namespace
