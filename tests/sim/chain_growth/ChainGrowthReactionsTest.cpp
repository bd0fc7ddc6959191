// The chain-growth reaction pass: initiation, capture of free beads, placement
// of captured beads, termination, and which random draws each takes.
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

const unsigned seed = 4242;
const float certain = 0;   // initiation energy that makes every initiation draw pass
const float never = 1e6f;  // initiation energy that makes probBond 0

// Appends a waiting initiator; initiators must be the first beads.
Bead* AddInitiator(Simulation& sim, double x, double y) {
    EXPECT_EQ(sim.nInitiators, sim.nBeads) << "initiators come first";
    Bead* bead = AddBead(sim, x, y);
    bead->active = true;
    bead->chainID = sim.nInitiators++;
    return bead;
}

// Bonds `next` to the reactive end `end` and hands the reactivity on, as a
// capture does, without moving `next`.
void Grow(Bead* end, Bead* next) {
    Bond(end, next);
    end->active = false;
    next->active = true;
    next->chainID = end->chainID;
}

bool IsFree(const Bead* b) { return !b->active && !b->prev && !b->next && b->chainID == -1; }

class CaptureWindowTest : public BoxTable<ContactCase> {};

// An initiator captures a free bead only inside the window, and does not move it.
TEST_P(CaptureWindowTest, InitiatorCapturesInsideTheWindowOnly) {
    const ContactCase& c = GetParam();
    SeedRandom(seed);
    Bead* initiator = AddInitiator(sim, c.fromX, c.fromY);
    Bead* free = AddBead(sim, c.toX, c.toY);
    sim.SetProbabilities(certain, 0);
    sim.TryBonding();

    if (c.inContact) {
        EXPECT_EQ(initiator->next, free);
        EXPECT_EQ(free->prev, initiator);
        EXPECT_FALSE(initiator->active);
        EXPECT_TRUE(free->active);
        EXPECT_EQ(free->chainID, 0);
    } else {
        EXPECT_TRUE(IsFree(free));
        EXPECT_TRUE(initiator->active);
        EXPECT_EQ(initiator->next, nullptr);
    }
    EXPECT_EQ(free->x, c.toX);
    EXPECT_EQ(free->y, c.toY);
}

INSTANTIATE_TEST_SUITE_P(Distances, CaptureWindowTest, testing::ValuesIn(ContactCases()), CaseName());

class CaptureSweepTest : public ContactSweepTest {};

// A waiting initiator (bead 0) captures the free bead 2.03 away wherever the
// pair lies in the box, cell boundaries and box edge included.
TEST_P(CaptureSweepTest, InitiatorCapturesAtEveryPosition) {
    const ContactSweepCase& c = GetParam();
    SeedRandom(seed);
    sim.nInitiators = 1;
    sim.SetProbabilities(certain, 0);
    const std::string missed = SweepContactPair(sim, c, [](Simulation& s) {
        for (Bead* b : s.beads) {
            b->next = b->prev = nullptr;
            b->active = false;
            b->chainID = -1;
        }
        s.beads[0]->active = true;
        s.beads[0]->chainID = 0;
    });
    EXPECT_EQ(missed, "");
}

INSTANTIATE_TEST_SUITE_P(Layouts, CaptureSweepTest, testing::ValuesIn(ContactSweepCases()), CaseName());

class CaptureTest : public BoxTest {};

// The growing end at (12,10) has its own initiator 2 away (not free), then a
// free bead just inside the window, then one closer to it and nearer to 2.
TEST_F(CaptureTest, FirstFreeBeadInIndexOrderIsCapturedNotTheNearest) {
    SeedRandom(seed);
    Bead* start = AddInitiator(sim, 10, 10);
    Bead* end = AddBead(sim, 12, 10);
    Grow(start, end);
    Bead* first = AddBead(sim, 12, 10 - 2.035);
    Bead* nearer = AddBead(sim, 12, 10 + 1.99);
    sim.SetProbabilities(certain, 0);
    sim.TryBonding();

    EXPECT_EQ(start->next, end);
    EXPECT_EQ(end->next, first);
    EXPECT_EQ(first->prev, end);
    EXPECT_EQ(first->chainID, 0);
    EXPECT_TRUE(IsFree(nearer));
}

// Two reactive ends reach the same free bead: the lower index takes it, and the
// captured bead carries its captor's chain number.
TEST_F(CaptureTest, LowerIndexWinsASharedFreeBead) {
    SeedRandom(seed);
    Bead* lonely = AddInitiator(sim, 40, 40);
    Bead* left = AddInitiator(sim, 10, 10);
    Bead* right = AddInitiator(sim, 14, 10);
    Bead* free = AddBead(sim, 12, 10);
    sim.SetProbabilities(certain, 0);
    sim.TryBonding();

    EXPECT_EQ(left->next, free);
    EXPECT_EQ(free->chainID, 1);
    EXPECT_TRUE(right->active);
    EXPECT_EQ(right->next, nullptr);
    EXPECT_TRUE(lonely->active);
    // Three initiation draws, then the new end's termination draw.
    EXPECT_EQ(UniformDrawsTaken(seed), 4);
}

// A growing end q (with predecessor p) puts the captured bead on the straight
// continuation 2q - p of the stored coordinates, wrapped into the box: a last
// bond across an edge puts the bead one bond further on, on the far side.
struct ContinuationCase {
    const char* name;
    Point p, q, captured, placed;
};

class ContinuationTest : public BoxTable<ContinuationCase> {};

TEST_P(ContinuationTest, CapturedBeadGoesOnTheStraightContinuation) {
    const ContinuationCase& c = GetParam();
    SeedRandom(seed);
    Bead* p = AddInitiator(sim, c.p.x, c.p.y);
    Bead* q = AddBead(sim, c.q.x, c.q.y);
    Grow(p, q);
    Bead* captured = AddBead(sim, c.captured.x, c.captured.y);
    sim.SetProbabilities(certain, 0);
    sim.TryBonding();

    ASSERT_EQ(q->next, captured);
    EXPECT_DOUBLE_EQ(captured->x, c.placed.x);
    EXPECT_DOUBLE_EQ(captured->y, c.placed.y);
    EXPECT_TRUE(captured->active);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ContinuationTest,
    testing::Values(ContinuationCase{"Straight", {10, 10}, {12, 10}, {12, 12}, {14, 10}},
                    ContinuationCase{"Diagonal", {10, 10}, {11.2, 11.6}, {11.2, 13.6}, {12.4, 13.2}},
                    // 2 - 59 = -57, which is 3 modulo the box.
                    ContinuationCase{"LastBondAcrossLeftEdge", {59, 10}, {1, 10}, {1, 12}, {3, 10}},
                    // 118 - 1 = 117, which is 57.
                    ContinuationCase{"LastBondAcrossRightEdge", {1, 10}, {59, 10}, {59, 12}, {57, 10}},
                    ContinuationCase{"LastBondAcrossTopEdge", {10, 1}, {10, 59}, {12, 59}, {10, 57}},
                    ContinuationCase{"LastBondAcrossCorner", {59, 59}, {1, 1}, {3, 1}, {3, 3}},
                    // A captor outside the box (only a hand-made world has one):
                    // 122 - 59 = 63, which is 3.
                    ContinuationCase{"EndOutsideTheBox", {59, 10}, {61, 10}, {1, 12}, {3, 10}}),
    CaseName());

// Initiator 0 at (10,10); free beads 1 at (12,10), 2 at (12,12), 3 at (16,10).
// Each bead captured by a lower index is reached later in the same pass and
// captures from its new position: 2 is 2.83 from bead 1's captor but exactly 2
// from bead 1, and only its moved position (14,10) is 2 from bead 3.
TEST_F(CaptureTest, ChainGrowsSeveralBeadsInOnePass) {
    SeedRandom(seed);
    AddInitiator(sim, 10, 10);
    AddBead(sim, 12, 10);
    AddBead(sim, 12, 12);
    AddBead(sim, 16, 10);
    sim.SetProbabilities(certain, 0);
    sim.TryBonding();

    EXPECT_EQ(sim.ChainLength(0), 4);
    EXPECT_EQ(sim.beads[2]->x, 14);
    EXPECT_EQ(sim.beads[2]->y, 10);
    EXPECT_TRUE(sim.beads[3]->active);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(sim.beads[i]->active) << "bead " << i;
    // The initiation draw, then the last end's termination draw.
    EXPECT_EQ(UniformDrawsTaken(seed), 2);
}

// Initiator 0 at (10,10) captures bead 2 (12,10), which captures bead 1 (14,10)
// in the same pass; bead 1 has a lower index than its captor, so it is not
// reached again and bead 3 (16,10) waits for the next pass.
TEST_F(CaptureTest, BeadCapturedByAHigherIndexWaitsForTheNextPass) {
    SeedRandom(seed);
    AddInitiator(sim, 10, 10);
    Bead* one = AddBead(sim, 14, 10);
    AddBead(sim, 12, 10);
    Bead* three = AddBead(sim, 16, 10);
    sim.SetProbabilities(certain, 0);

    sim.TryBonding();
    EXPECT_EQ(sim.ChainLength(0), 3);
    EXPECT_TRUE(one->active);
    EXPECT_TRUE(IsFree(three));
    EXPECT_EQ(UniformDrawsTaken(seed), 1);

    sim.TryBonding();
    EXPECT_EQ(one->next, three);
    EXPECT_EQ(sim.ChainLength(0), 4);
}

// A growing end that captures takes no termination draw, even with p = 1;
// the captured bead (lower index) is a growing end until the next pass.
TEST(TerminationTest, CaptureTakesNoTerminationDraw) {
    SeedRandom(seed);
    Simulation sim(60, 60);
    Bead* start = AddInitiator(sim, 10, 10);
    Bead* captured = AddBead(sim, 14, 10);
    Bead* end = AddBead(sim, 12, 10);
    Grow(start, end);
    sim.SetProbabilities(certain, 1);

    sim.TryBonding();
    EXPECT_EQ(end->next, captured);
    EXPECT_TRUE(captured->active);
    EXPECT_EQ(UniformDrawsTaken(seed), 0);

    sim.TryBonding();
    EXPECT_FALSE(captured->active);
    EXPECT_EQ(UniformDrawsTaken(seed), 1);
}

// A growing end with no free bead in reach takes one termination draw per
// pass until a draw succeeds; after that no pass draws anything.
struct TerminationCase {
    const char* name;
    float p;
    int passes;
    bool stillActive;
    int draws;
};

class TerminationTest : public BoxTable<TerminationCase> {};

TEST_P(TerminationTest, GrowingEndWithoutCapture) {
    const TerminationCase& c = GetParam();
    SeedRandom(seed);
    Bead* start = AddInitiator(sim, 10, 10);
    Bead* end = AddBead(sim, 12, 10);
    Grow(start, end);
    AddBead(sim, 30, 30);
    sim.SetProbabilities(certain, c.p);
    for (int pass = 0; pass < c.passes; ++pass) sim.TryBonding();

    EXPECT_EQ(end->active, c.stillActive);
    EXPECT_EQ(end->next, nullptr);
    EXPECT_EQ(end->chainID, 0);
    EXPECT_EQ(UniformDrawsTaken(seed), c.draws);
    EXPECT_EQ(sim.ChainLength(0), 2);
}

INSTANTIATE_TEST_SUITE_P(Probabilities, TerminationTest,
                         testing::Values(TerminationCase{"ZeroNeverTerminates", 0, 1000, true, 1000},
                                         TerminationCase{"OneTerminatesAtOnce", 1, 1, false, 1},
                                         TerminationCase{"TerminatedEndDrawsNoMore", 1, 5, false, 1},
                                         TerminationCase{"AboveOneTerminatesAtOnce", 2.5f, 1, false, 1}),
                         CaseName());

// A waiting initiator takes one initiation draw per pass and never terminates;
// only when the draw passes does it look for a free bead.
struct InitiationCase {
    const char* name;
    float energy;
    bool freeBeadInReach;
    int passes;
    bool captured;
    int draws;
};

class InitiationTest : public BoxTable<InitiationCase> {};

TEST_P(InitiationTest, WaitingInitiator) {
    const InitiationCase& c = GetParam();
    SeedRandom(seed);
    Bead* initiator = AddInitiator(sim, 10, 10);
    Bead* other = AddBead(sim, c.freeBeadInReach ? 12 : 30, 10);
    sim.SetProbabilities(c.energy, 1);
    for (int pass = 0; pass < c.passes; ++pass) sim.TryBonding();

    EXPECT_EQ(initiator->next != nullptr, c.captured);
    EXPECT_EQ(initiator->active, !c.captured);
    EXPECT_EQ(UniformDrawsTaken(seed), c.draws);
    if (!c.captured) {
        EXPECT_TRUE(IsFree(other));
    }
}

INSTANTIATE_TEST_SUITE_P(Energies, InitiationTest,
                         testing::Values(
                             // Termination is certain, yet a waiting initiator never terminates.
                             InitiationCase{"NothingInReachKeepsWaiting", certain, false, 50, false, 50},
                             InitiationCase{"HugeEnergyNeverInitiates", never, true, 50, false, 50},
                             // Initiation draw, then the captured bead's termination draw.
                             InitiationCase{"ZeroEnergyInitiatesAtOnce", certain, true, 1, true, 2}),
                         CaseName());

class ReactionPassTest : public BoxTest {};

TEST_F(ReactionPassTest, WithoutInitiatorsNothingDrawsOrChanges) {
    SeedRandom(seed);
    AddBead(sim, 10, 10);
    AddBead(sim, 12, 10);
    AddBead(sim, 14, 10);
    sim.SetProbabilities(certain, 1);
    sim.TryBonding();

    EXPECT_EQ(UniformDrawsTaken(seed), 0);
    for (const Bead* b : sim.beads) EXPECT_TRUE(IsFree(b));
    EXPECT_EQ(sim.beads[1]->x, 12);
}

struct ProbabilityCase {
    float energy;
    float termination;
    double probBond;   // to the digits given
    double tolerance;  // half a unit in the last digit given
};

void PrintTo(const ProbabilityCase& c, std::ostream* out) {
    *out << "energy " << c.energy << ", termination " << c.termination;
}

class SetProbabilitiesTest : public BoxTable<ProbabilityCase> {};

// probBond = e^(-E / 10.86); the termination probability is stored unchanged.
TEST_P(SetProbabilitiesTest, InitiationFallsExponentiallyWithEnergy) {
    const ProbabilityCase& c = GetParam();
    sim.SetProbabilities(c.energy, c.termination);
    EXPECT_NEAR(sim.probBond, c.probBond, c.tolerance);
    EXPECT_EQ(sim.probUnbond, c.termination);
}

INSTANTIATE_TEST_SUITE_P(Energies, SetProbabilitiesTest,
                         testing::Values(ProbabilityCase{0, 0, 1, 0}, ProbabilityCase{50, 0, 0.0100112, 5e-8},
                                         ProbabilityCase{50, 0.0025f, 0.0100112, 5e-8},
                                         ProbabilityCase{10.86f, 0.5f, 0.367879, 5e-7},
                                         ProbabilityCase{never, 1, 0, 0}));

// Every initiation energy the panel can reach gives the correctly rounded
// chance (tests/sim/PanelChances.hpp, from 300-bit values): the C library's
// pow, in double, then stored as float. From 1137 on the chance is below
// half the smallest float, so 0 whatever pow's last bits.
TEST(PanelChances, EveryInitiationEnergyGivesTheCorrectlyRoundedChance) {
    Simulation sim(60, 60);
    for (int energy = 0; energy <= panel_chances::lastEnergy; ++energy) {
        sim.SetProbabilities(static_cast<float>(energy), 0.0f);
        std::uint32_t bits;
        std::memcpy(&bits, &sim.probBond, sizeof bits);
        ASSERT_EQ(bits, panel_chances::bonding[energy]) << "energy " << energy;
    }
    for (const int energy : {1500, 10000, 1000000, 2147483647}) {
        sim.SetProbabilities(static_cast<float>(energy), 0.0f);
        EXPECT_EQ(sim.probBond, 0.0f) << "energy " << energy;
    }
}

}  // namespace
