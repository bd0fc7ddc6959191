// The Brownian Step: two normal draws per bead, sequential updates, wrapping,
// and the bond and angle tests applied to the proposed position.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "sim/RandomHelper.hpp"
#include "sim/Simulation.hpp"
#include "tests/sim/RandomDraws.hpp"
#include "tests/support/BeadBox.hpp"
#include "tests/support/BoxTest.hpp"
#include "tests/support/CaseName.hpp"

namespace {

const double stepScale = 0.10000000149011612;  // 0.1f as a double

class StepDrawsTest : public BoxTable<bool> {};

// Free beads move by (g1, g2) * scale whether or not angle testing is on; a
// bead whose move is refused still uses up its two draws.
TEST_P(StepDrawsTest, EveryBeadTakesTwoNormalDraws) {
    const unsigned seed = 12345;
    SeedRandom(seed);
    sim.ignoreAngles = GetParam();
    AddBead(sim, 10, 10);
    AddChain(sim, {{30, 30}, {40, 30}});  // bond of length 10: every move refused
    AddBead(sim, 50, 50);
    sim.Step();

    const std::vector<double> g = NormalDraws(seed, 8);
    EXPECT_EQ(sim.beads[0]->x, 10 + g[0] * stepScale);
    EXPECT_EQ(sim.beads[0]->y, 10 + g[1] * stepScale);
    EXPECT_EQ(sim.beads[1]->x, 30);
    EXPECT_EQ(sim.beads[2]->x, 40);
    EXPECT_EQ(sim.beads[3]->x, 50 + g[6] * stepScale);
    EXPECT_EQ(sim.beads[3]->y, 50 + g[7] * stepScale);
    EXPECT_TRUE(twister == EngineAfterNormalDraws(seed, 8));
}

INSTANTIATE_TEST_SUITE_P(AngleTesting, StepDrawsTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& caseInfo) {
                             return std::string(caseInfo.param ? "Off" : "On");
                         });

// Draw order over several blocks of beads: bead i moves by draws 2i and
// 2i + 1, in bead order, however many beads there are; beads whose moves are
// refused (bonds 3 long) still use theirs up.
class StepDrawOrderTest : public BoxTable<int> {};

TEST_P(StepDrawOrderTest, EachBeadMovesByItsOwnPairOfDraws) {
    const int count = GetParam();
    const unsigned seed = 777;
    SeedRandom(seed);
    std::vector<Point> start;
    for (int i = 0; i < count; ++i) {
        start.push_back({1.5 + 3 * (i % 19), 1.5 + 3 * (i / 19)});
        AddBead(sim, start.back().x, start.back().y);
    }
    for (int i = 3; i + 1 < count; i += 5) Bond(sim.beads[i], sim.beads[i + 1]);
    auto refused = [&](int i) { return sim.beads[i]->next || sim.beads[i]->prev; };
    sim.Step();

    const std::vector<double> g = NormalDraws(seed, 2 * count);
    int wrong = 0;
    for (int i = 0; i < count; ++i) {
        const double x = refused(i) ? start[i].x : start[i].x + g[2 * i] * stepScale;
        const double y = refused(i) ? start[i].y : start[i].y + g[2 * i + 1] * stepScale;
        if (sim.beads[i]->x != x || sim.beads[i]->y != y) {
            if (++wrong <= 5)
                ADD_FAILURE() << "bead " << i << " at " << sim.beads[i]->x << ", " << sim.beads[i]->y << ", expected "
                              << x << ", " << y;
        }
    }
    EXPECT_EQ(wrong, 0) << "beads not moved by their own draws";
    EXPECT_TRUE(twister == EngineAfterNormalDraws(seed, 2 * count));
}

// Up to one block of 64 beads, exactly one, one more, several, the panel's most.
INSTANTIATE_TEST_SUITE_P(BeadCounts, StepDrawOrderTest, testing::Values(63, 64, 65, 130, 300),
                         [](const testing::TestParamInfo<int>& trial) { return std::to_string(trial.param); });

// The bond test as Step applies it, right at the tolerance: bead 0 is
// proposed at X (its own draws), and its partner sits at the given length
// from X. The move passes only if |length - 2| < 0.4000000059604645, so a
// squared length just above 5.76 (or just below 2.56) may go either way.
struct StepBondCase {
    const char* name;
    double length;
    bool partnerIsNext;  // else the partner is bead 0's predecessor
    bool accepted;
};

class StepBondLimitTest : public BoxTable<StepBondCase> {};

TEST_P(StepBondLimitTest, MoveKeepsTheBondOnlyWithinTolerance) {
    const StepBondCase& c = GetParam();
    const unsigned seed = 99;
    SeedRandom(seed);
    const std::vector<double> g = NormalDraws(seed, 2);
    const Point proposed{10 + g[0] * stepScale, 10 + g[1] * stepScale};
    Bead* bead = AddBead(sim, 10, 10);
    Bead* partner = AddBead(sim, proposed.x + c.length, proposed.y);
    if (c.partnerIsNext)
        Bond(bead, partner);
    else
        Bond(partner, bead);
    sim.Step();
    const bool moved = bead->x == proposed.x && bead->y == proposed.y;
    EXPECT_EQ(moved, c.accepted) << "bead at " << bead->x << ", " << bead->y;
    if (!moved) {
        EXPECT_EQ(bead->x, 10);
        EXPECT_EQ(bead->y, 10);
    }
}

INSTANTIATE_TEST_SUITE_P(Tolerance, StepBondLimitTest,
                         testing::Values(StepBondCase{"Next2_4", 2.4, true, true},  // 2.4 - 2 is 0.3999999999999999
                                         // Squared lengths between 5.76 and 5.7600001.
                                         StepBondCase{"Next2_400000004", 2.400000004, true, true},
                                         StepBondCase{"Next2_4000000059", 2.4000000059, true, true},
                                         StepBondCase{"Next2_400000006", 2.400000006, true, false},
                                         StepBondCase{"Next2_40000001", 2.40000001, true, false},
                                         StepBondCase{"Next2_40000003", 2.40000003, true,
                                                      false},  // squared 5.760000144
                                         StepBondCase{"Prev2_400000004", 2.400000004, false, true},
                                         StepBondCase{"Prev2_40000001", 2.40000001, false, false},
                                         // Squared lengths between 2.5599999 and 2.56.
                                         StepBondCase{"Next1_5999999941", 1.5999999941, true, true},
                                         StepBondCase{"Next1_599999994", 1.599999994, true, false},
                                         StepBondCase{"Prev1_5999999941", 1.5999999941, false, true},
                                         StepBondCase{"Prev1_599999994", 1.599999994, false, false}),
                         CaseName());

// Makes every normal draw come out at `mean` (up to a negligible spread),
// restoring the standard distribution afterwards.
class FixedNormalDraws {
public:
    explicit FixedNormalDraws(double mean) {
        normal.param(std::normal_distribution<double>::param_type(mean, 1e-12));
        normal.reset();
    }
    ~FixedNormalDraws() {
        normal.param(std::normal_distribution<double>::param_type(0.0, 1.0));
        normal.reset();
    }
};

struct WrapMoveCase {
    const char* name;
    Point start;
    double draw;  // both draws; times the scale 0.1 gives the move
    Point end;
};

class StepWrapTest : public BoxTable<WrapMoveCase> {};

TEST_P(StepWrapTest, MoveAcrossAnEdgeIsWrappedAtOnce) {
    const WrapMoveCase& c = GetParam();
    SeedRandom(1);
    FixedNormalDraws draws(c.draw);
    AddBead(sim, c.start.x, c.start.y);
    sim.Step();
    EXPECT_NEAR(sim.beads[0]->x, c.end.x, 1e-6);
    EXPECT_NEAR(sim.beads[0]->y, c.end.y, 1e-6);
    EXPECT_TRUE(sim.beads[0]->x >= 0 && sim.beads[0]->x < 60);
    EXPECT_TRUE(sim.beads[0]->y >= 0 && sim.beads[0]->y < 60);
}

INSTANTIATE_TEST_SUITE_P(Edges, StepWrapTest,
                         testing::Values(WrapMoveCase{"RightAndTop", {59.9, 59.9}, 2, {0.1, 0.1}},
                                         WrapMoveCase{"LeftAndBottom", {0.1, 0.1}, -2, {59.9, 59.9}},
                                         WrapMoveCase{"RightOnly", {59.9, 30}, 2, {0.1, 30.2}},
                                         // A bead outside the box (a hand-made world) comes back in.
                                         WrapMoveCase{"FromOutsideTheBox", {-57, 63}, 0, {3, 3}}),
                         CaseName());

class StepTest : public BoxTest {};

// Bead 1 is bonded to bead 0 and proposed at 2.4 - |d0|/2 from bead 0's moved
// position but 2.4 + |d0|/2 from its old one: it may move only if it is tested
// against the move bead 0 has just made.
TEST_F(StepTest, LaterBeadsSeeEarlierMovesOfTheSameStep) {
    const unsigned seed = 12345;
    const std::vector<double> g = NormalDraws(seed, 4);
    const Point d0{g[0] * stepScale, g[1] * stepScale};
    const Point d1{g[2] * stepScale, g[3] * stepScale};
    const double length0 = std::hypot(d0.x, d0.y);
    ASSERT_GT(length0, 0.02) << "pick a seed with a longer first move";
    const Point unit{d0.x / length0, d0.y / length0};

    const Point p0{30, 30};
    const double reach = 2.4 + length0 / 2;
    const Point x1{p0.x + reach * unit.x, p0.y + reach * unit.y};
    const Point p1{x1.x - d1.x, x1.y - d1.y};
    // Bead 0's own move must keep its bond to bead 1 at its old position.
    const double bond0 = std::hypot(p1.x - p0.x - d0.x, p1.y - p0.y - d0.y);
    ASSERT_TRUE(bond0 > 1.61 && bond0 < 2.39) << "pick another seed: " << bond0;

    SeedRandom(seed);
    AddChain(sim, {p0, p1});
    sim.Step();
    EXPECT_EQ(sim.beads[0]->x, p0.x + d0.x);
    EXPECT_EQ(sim.beads[0]->y, p0.y + d0.y);
    EXPECT_EQ(sim.beads[1]->x, p1.x + d1.x);
    EXPECT_EQ(sim.beads[1]->y, p1.y + d1.y);
}

// Three bonded beads; the bead under test has index 0 and so moves first, on
// the first two draws.
enum class Mover { End, Middle };
enum class Limit { Fixed, AtProposedAngle, JustBelowProposedAngle };

struct AngleLimitCase {
    const char* name;
    Point q, p, end;  // the chain q -> p -> end
    Mover mover;
    bool ignoreAngles;
    Limit limit;
    float maxAngle;  // for Limit::Fixed
    bool moves;
};

class StepAngleTest : public BoxTable<AngleLimitCase> {};

TEST_P(StepAngleTest, AngleAtThePredecessorLimitsTheMove) {
    const AngleLimitCase& c = GetParam();
    const unsigned seed = 777;
    Bead* q;
    Bead* p;
    Bead* end;
    if (c.mover == Mover::End) {
        end = AddBead(sim, c.end.x, c.end.y);
        p = AddBead(sim, c.p.x, c.p.y);
        q = AddBead(sim, c.q.x, c.q.y);
    } else {
        p = AddBead(sim, c.p.x, c.p.y);
        q = AddBead(sim, c.q.x, c.q.y);
        end = AddBead(sim, c.end.x, c.end.y);
    }
    Bond(q, p);
    Bond(p, end);
    Bead* mover = sim.beads[0];
    const double startX = mover->x, startY = mover->y;
    const std::vector<double> g = NormalDraws(seed, 2);
    const double proposedX = startX + g[0] * stepScale;
    const double proposedY = startY + g[1] * stepScale;
    ASSERT_TRUE(sim.BondsSatisfied(0, proposedX, proposedY));

    const float angle = sim.ComputeAngle(mover, proposedX, proposedY);
    sim.ignoreAngles = c.ignoreAngles;
    switch (c.limit) {
        case Limit::Fixed: sim.maxAngle = c.maxAngle; break;
        case Limit::AtProposedAngle: sim.maxAngle = angle; break;
        case Limit::JustBelowProposedAngle: sim.maxAngle = std::nextafter(angle, 0.0f); break;
    }
    SeedRandom(seed);
    sim.Step();
    if (c.moves) {
        EXPECT_EQ(mover->x, proposedX);
        EXPECT_EQ(mover->y, proposedY);
    } else {
        EXPECT_EQ(mover->x, startX);
        EXPECT_EQ(mover->y, startY);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Limits, StepAngleTest,
    testing::Values(
        // A slight bend of about 2 to 5 degrees: the limit decides.
        AngleLimitCase{"AngleEqualToLimitPasses",
                       {10, 10},
                       {12, 10},
                       {14, 10},
                       Mover::End,
                       false,
                       Limit::AtProposedAngle,
                       0,
                       true},
        AngleLimitCase{"AngleAboveLimitIsRefused",
                       {10, 10},
                       {12, 10},
                       {14, 10},
                       Mover::End,
                       false,
                       Limit::JustBelowProposedAngle,
                       0,
                       false},
        AngleLimitCase{
            "StraightChainWithinNinety", {10, 10}, {12, 10}, {14, 10}, Mover::End, false, Limit::Fixed, 90, true},
        AngleLimitCase{
            "IgnoredWhenTestingIsOff", {10, 10}, {12, 10}, {14, 10}, Mover::End, true, Limit::Fixed, 0, true},
        // Folded back to about 180 degrees.
        AngleLimitCase{"FoldBackRefused", {10, 10}, {12, 10}, {10.2, 10.8}, Mover::End, false, Limit::Fixed, 90, false},
        AngleLimitCase{"FoldBackAllowedWhenTestingIsOff",
                       {10, 10},
                       {12, 10},
                       {10.2, 10.8},
                       Mover::End,
                       true,
                       Limit::Fixed,
                       90,
                       true},
        // q and p coincide: the angle is not a number, and that passes.
        AngleLimitCase{"NotANumberPasses", {12, 10}, {12, 10}, {14, 10}, Mover::End, false, Limit::Fixed, 0, true},
        // The middle bead's own bend is not tested; its predecessor has no predecessor.
        AngleLimitCase{"BendAtTheMoverItselfIsNotTested",
                       {10, 10},
                       {12, 10},
                       {12, 12},
                       Mover::Middle,
                       false,
                       Limit::Fixed,
                       0,
                       true}),
    CaseName());

}  // namespace
