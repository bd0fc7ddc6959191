// The step-growth reaction pass: end-to-start bonding at contact, the ring
// test, unbonding, and the random draws they take.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "sim/Simulation.hpp"
#include "tests/sim/ContactCases.hpp"
#include "tests/sim/ContactSweep.hpp"
#include "tests/sim/PanelChances.hpp"
#include "tests/sim/RandomDraws.hpp"
#include "tests/support/BeadBox.hpp"
#include "tests/support/BoxTest.hpp"
#include "tests/support/CaseName.hpp"

namespace {

const unsigned seed = 2718;
const float noUnbonding = 0;
const float alwaysUnbond = 100;

class BondingWindowTest : public BoxTable<ContactCase> {};

// Two free beads in contact make exactly one bond, from the earlier bead to the
// later one; the later bead's reverse bond would close a ring.
TEST_P(BondingWindowTest, TwoFreeBeadsBondOnlyInContact) {
    const ContactCase& c = GetParam();
    SeedRandom(seed);
    Bead* first = AddBead(sim, c.fromX, c.fromY);
    Bead* second = AddBead(sim, c.toX, c.toY);
    sim.SetProbabilities(0, noUnbonding);
    sim.TryBonding();

    EXPECT_EQ(first->next, c.inContact ? second : nullptr);
    EXPECT_EQ(second->prev, c.inContact ? first : nullptr);
    EXPECT_EQ(second->next, nullptr);
    EXPECT_EQ(first->prev, nullptr);
    EXPECT_EQ(UniformDrawsTaken(seed), c.inContact ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Distances, BondingWindowTest, testing::ValuesIn(ContactCases()), CaseName());

class BondingSweepTest : public ContactSweepTest {};

// Bead 0 bonds to bead 1, 2.03 away, wherever the pair lies in the box, cell
// boundaries and box edge included. The other beads form one chain, so that
// only its end searches for a partner.
TEST_P(BondingSweepTest, PairBondsAtEveryPosition) {
    const ContactSweepCase& c = GetParam();
    SeedRandom(seed);
    for (int i = 2; i + 1 < c.beads; ++i) Bond(sim.beads[i], sim.beads[i + 1]);
    sim.SetProbabilities(0, noUnbonding);
    const std::string missed = SweepContactPair(sim, c, [](Simulation& s) {
        for (int i = 0; i < 2; ++i) s.beads[i]->next = s.beads[i]->prev = nullptr;
    });
    EXPECT_EQ(missed, "");
}

INSTANTIATE_TEST_SUITE_P(Layouts, BondingSweepTest, testing::ValuesIn(ContactSweepCases()), CaseName());

class StepGrowthBondingTest : public BoxTest {};

// Beads 0, 1 and 2 at the corners of a triangle of side 2.
TEST_F(StepGrowthBondingTest, ThreeMutuallyTouchingBeadsFormOneChain) {
    SeedRandom(seed);
    Bead* a = AddBead(sim, 10, 10);
    Bead* b = AddBead(sim, 12, 10);
    Bead* c = AddBead(sim, 11, 10 + std::sqrt(3.0));
    sim.SetProbabilities(0, noUnbonding);
    sim.TryBonding();

    EXPECT_EQ(a->next, b);
    EXPECT_EQ(b->next, c);
    EXPECT_EQ(c->next, nullptr);
    EXPECT_EQ(a->prev, nullptr);
    EXPECT_TRUE(BondsAreSymmetric(sim));
}

// The end of chain 0 -> 1 touches its own start (refused: a ring) and, when
// present, the start of chain 2 -> 3, which it bonds to.
struct OwnStartCase {
    const char* name;
    bool otherStartInReach;
};

class RingTestInPassTest : public BoxTable<OwnStartCase> {};

TEST_P(RingTestInPassTest, EndRefusesItsOwnStart) {
    SeedRandom(seed);
    Bead* start = AddChain(sim, {{10, 10}, {12, 10}});
    Bead* end = start->next;
    const double otherX = GetParam().otherStartInReach ? 14 : 30;
    Bead* other = AddChain(sim, {{otherX, 10}, {otherX + 2, 10}});
    sim.SetProbabilities(0, noUnbonding);
    sim.TryBonding();

    EXPECT_EQ(start->prev, nullptr);
    EXPECT_EQ(end->next, GetParam().otherStartInReach ? other : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Layouts, RingTestInPassTest,
                         testing::Values(OwnStartCase{"OwnStartOnly", false},
                                         OwnStartCase{"OwnStartThenAnotherStart", true}),
                         CaseName());

// Bead 0 touches only bead 1, which already has a prev: bead 0 cannot take it,
// while bead 1, a chain end, takes bead 0.
TEST_F(StepGrowthBondingTest, BeadWithAPrevIsNeverACandidate) {
    SeedRandom(seed);
    Bead* free = AddBead(sim, 10, 10);
    Bead* end = AddBead(sim, 12, 10);
    Bond(AddBead(sim, 12, 12), end);
    sim.SetProbabilities(0, noUnbonding);
    sim.TryBonding();

    EXPECT_EQ(free->next, nullptr);
    EXPECT_EQ(end->next, free);
    EXPECT_EQ(free->prev, end);
}

// Bead 0 has a next and touches free bead 2: it keeps its bond, and bead 2
// bonds to it as to any chain start.
TEST_F(StepGrowthBondingTest, BeadWithANextNeverScans) {
    SeedRandom(seed);
    Bead* start = AddChain(sim, {{10, 10}, {12, 10}});
    Bead* free = AddBead(sim, 8, 10);
    sim.SetProbabilities(0, noUnbonding);
    sim.TryBonding();

    EXPECT_EQ(start->next, sim.beads[1]);
    EXPECT_EQ(free->next, start);
    EXPECT_EQ(start->prev, free);
    EXPECT_EQ(free->prev, nullptr);
}

// One unbonding draw per bead that holds a forward bond at its turn, bonds
// made in the same turn included; none for beads without one.
struct DrawsCase {
    const char* name;
    std::vector<Point> chain;  // bonded in order
    std::vector<Point> free;
    float setting;
    int draws;
    int bondsLeft;
};

class UnbondingDrawsTest : public BoxTable<DrawsCase> {};

TEST_P(UnbondingDrawsTest, DrawsAndBondsAfterOnePass) {
    const DrawsCase& c = GetParam();
    SeedRandom(seed);
    Bead* last = nullptr;
    for (const Point& p : c.chain) {
        Bead* bead = AddBead(sim, p.x, p.y);
        if (last) Bond(last, bead);
        last = bead;
    }
    for (const Point& p : c.free) AddBead(sim, p.x, p.y);
    sim.SetProbabilities(0, c.setting);
    sim.TryBonding();

    EXPECT_EQ(UniformDrawsTaken(seed), c.draws);
    EXPECT_EQ(CountBonds(sim), c.bondsLeft);
    EXPECT_TRUE(BondsAreSymmetric(sim));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, UnbondingDrawsTest,
    testing::Values(
        DrawsCase{"NoBondsNoDraws", {}, {{10, 10}, {20, 20}, {30, 30}}, noUnbonding, 0, 0},
        DrawsCase{"ExistingBonds", {{10, 10}, {12, 10}, {14, 10}}, {{40, 40}}, noUnbonding, 2, 2},
        DrawsCase{"BondMadeInThePass", {}, {{10, 10}, {12, 10}, {40, 40}}, noUnbonding, 1, 1},
        // Every bond breaks at its draw; the freed beads bond again later in the
        // pass, and those bonds break too: 0 -> 1 breaks, 1 -> 0 is made and
        // breaks, 2 -> 1 is made and breaks.
        DrawsCase{"CertainUnbondingLeavesNoBond", {{10, 10}, {12, 10}}, {{12, 12}}, alwaysUnbond, 3, 0},
        DrawsCase{
            "CertainUnbondingOfAChain", {{10, 10}, {12, 10}, {14, 10}, {16, 10}}, {{30, 30}}, alwaysUnbond, 4, 0}),
    CaseName());

TEST_F(StepGrowthBondingTest, EmptyBoxDrawsNothing) {
    SeedRandom(seed);
    sim.Initialize(0);
    sim.TryBonding();
    EXPECT_EQ(sim.nBeads, 0);
    EXPECT_EQ(UniformDrawsTaken(seed), 0);
}

// CheckChain(start, target): true when following next from start never
// reaches target; start itself is not compared.
struct CheckChainCase {
    const char* name;
    int start;
    int target;
    bool result;
};

class CheckChainTest : public BoxTable<CheckChainCase> {};

TEST_P(CheckChainTest, FollowsNextFromStart) {
    AddChain(sim, {{10, 10}, {12, 10}, {14, 10}});  // 0 -> 1 -> 2
    AddBead(sim, 30, 30);                           // 3, free
    const CheckChainCase& c = GetParam();
    EXPECT_EQ(sim.CheckChain(sim.beads[c.start], sim.beads[c.target]), c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Chains, CheckChainTest,
    testing::Values(CheckChainCase{"TargetIsTheEnd", 0, 2, false}, CheckChainCase{"TargetIsNext", 0, 1, false},
                    CheckChainCase{"TargetUpstream", 2, 0, true}, CheckChainCase{"TargetIsStart", 0, 0, true},
                    CheckChainCase{"OtherMolecule", 0, 3, true}, CheckChainCase{"FromFreeBead", 3, 0, true}),
    CaseName());

// Every setting the panel can reach gives the correctly rounded chances
// (tests/sim/PanelChances.hpp, from 300-bit values): the unbonding settings
// 0 to 100, and the energies, which the step-growth panel fixes at 50 but
// which the lab may set.
TEST(PanelChances, EveryUnbondingSettingAndEnergyGivesTheCorrectlyRoundedChance) {
    Simulation sim(60, 60);
    for (int setting = 0; setting <= 100; ++setting) {
        sim.SetProbabilities(50.0f, static_cast<float>(setting));
        std::uint32_t bits;
        std::memcpy(&bits, &sim.probUnbond, sizeof bits);
        ASSERT_EQ(bits, panel_chances::unbonding[setting]) << "unbonding " << setting;
    }
    for (int energy = 0; energy <= panel_chances::lastEnergy; ++energy) {
        sim.SetProbabilities(static_cast<float>(energy), 0.0f);
        std::uint32_t bits;
        std::memcpy(&bits, &sim.probBond, sizeof bits);
        ASSERT_EQ(bits, panel_chances::bonding[energy]) << "energy " << energy;
    }
}

}  // namespace
