// The invariant checker against small hand-made boxes: each sound state
// passes, and each kind of damage is named.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "sim/Bead.hpp"
#include "sim/Simulation.hpp"
#include "tests/support/BeadBox.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/Invariants.hpp"
#include "tests/support/MoveTracker.hpp"

namespace {

// Chain growth, 5 beads: chain 0 runs 0 -> 2 -> 3 across the left edge with
// its reactive end at 3; initiator 1 waits; bead 4 is free.
void BuildChains(Simulation& sim, InvariantInput& input) {
    Bead* b0 = AddBead(sim, 59, 10, 0);
    AddBead(sim, 20, 20, 1, true);
    Bead* b2 = AddBead(sim, 1, 10, 0);
    Bead* b3 = AddBead(sim, 3, 10, 0, true);
    AddBead(sim, 30, 30);
    Bond(b0, b2);
    Bond(b2, b3);
    sim.nInitiators = 2;
    input.model = Model::ChainGrowth;
    input.chainStatistics = ChainStatistics{3, 1, 2.0f, 0.8f};
}

// Step growth, 5 beads numbered as NMolecules leaves them: 0 -> 1 -> 2 is
// molecule 0, beads 3 and 4 are free.
void BuildMolecules(Simulation& sim, InvariantInput& input) {
    Bead* b0 = AddBead(sim, 5, 5, 0);
    Bead* b1 = AddBead(sim, 7, 5, 0);
    Bead* b2 = AddBead(sim, 9, 5, 0);
    AddBead(sim, 20, 20, 1);
    AddBead(sim, 30, 30, 2);
    Bond(b0, b1);
    Bond(b1, b2);
    input.model = Model::StepGrowth;
    input.molecules = 3;
}

class Damage {
public:
    const char* name;
    void (*build)(Simulation&, InvariantInput&);
    std::function<void(Simulation&, InvariantInput&, MoveTracker&, Bead& stranger)> apply;
    const char* expected;  // part of a violation, or nullptr when the state is sound
};

using B = std::vector<Bead*>;
const double nan = std::numeric_limits<double>::quiet_NaN();

const Damage damages[] = {
    {"SoundChains", BuildChains, [](auto&, auto&, auto&, auto&) {}, nullptr},
    {"SoundMolecules", BuildMolecules, [](auto&, auto&, auto&, auto&) {}, nullptr},
    {"CapturedBeadInTheBox", BuildChains,
     [](Simulation& s, InvariantInput& in, MoveTracker& t, Bead&) {
         t.Reset(s);
         t.repositioned[3] = true;  // placed on the continuation of 0 -> 2
         in.tracker = &t;
     },
     nullptr},
    {"CapturedBeadOutside", BuildChains,
     [](Simulation& s, InvariantInput& in, MoveTracker& t, Bead&) {
         s.beads[3]->x = -57;  // the same point one box length to the left
         t.Reset(s);
         t.repositioned[3] = true;
         in.tracker = &t;
     },
     "outside the box"},
    // Bead 3 placed one box length out, at -58.1, then bead 2 (and bead 0)
    // moved back across x = 0: bonds 2 long modulo the box, but bead 2 and 3
    // are 118 apart, which one correction reads as 58.
    {"FrozenPair", BuildChains,
     [](Simulation& s, auto&, auto&, auto&) {
         s.beads[0]->x = 57.9;
         s.beads[2]->x = 59.9;
         s.beads[3]->x = -58.1;
     },
     "both beads frozen"},
    {"CountDisagrees", BuildChains, [](Simulation& s, auto&, auto&, auto&) { s.nBeads = 4; },
     "nBeads 4 but beads holds 5"},
    {"OneSidedBond", BuildChains, [](Simulation& s, auto&, auto&, auto&) { s.beads[3]->prev = nullptr; },
     "does not point back"},
    {"BondToStranger", BuildChains, [](Simulation& s, auto&, auto&, Bead& stranger) { s.beads[4]->next = &stranger; },
     "points to no bead"},
    {"Ring", BuildMolecules,
     [](Simulation& s, InvariantInput& in, auto&, auto&) {
         Bond(s.beads[2], s.beads[0]);
         in.molecules.reset();
     },
     "lie on rings"},
    {"StretchedBond", BuildChains, [](Simulation& s, auto&, auto&, auto&) { s.beads[3]->x = 3.41; }, "length"},
    {"BondBeyondMinimumImage", BuildChains,
     [](Simulation& s, InvariantInput& in, MoveTracker& t, auto&) {
         s.beads[3]->x = 3 - 120;  // still 2 from bead 2 modulo the box, but two box lengths away
         t.Reset(s);
         t.repositioned[3] = true;
         in.tracker = &t;
     },
     "beyond what the minimum image reduces"},
    {"OutsideAfterMove", BuildChains, [](Simulation& s, auto&, auto&, auto&) { s.beads[4]->x = 60; },
     "outside the box"},
    {"NotFinite", BuildChains, [](Simulation& s, auto&, auto&, auto&) { s.beads[4]->y = nan; }, "not finite"},
    {"ForeignChainNumber", BuildChains, [](Simulation& s, auto&, auto&, auto&) { s.beads[3]->chainID = 1; },
     "carries 1"},
    {"ActiveInsideChain", BuildChains, [](Simulation& s, auto&, auto&, auto&) { s.beads[2]->active = true; },
     "is not its end"},
    {"ActiveFreeBead", BuildChains, [](Simulation& s, auto&, auto&, auto&) { s.beads[4]->active = true; },
     "free bead 4"},
    {"NumberWithoutChain", BuildChains, [](Simulation& s, auto&, auto&, auto&) { s.beads[4]->chainID = 0; },
     "carry a chain number"},
    {"WrongLongest", BuildChains, [](auto&, InvariantInput& in, auto&, auto&) { in.chainStatistics->longest = 4; },
     "LongestChain 4"},
    {"WrongConversion", BuildChains,
     [](auto&, InvariantInput& in, auto&, auto&) { in.chainStatistics->conversion = 0.6f; }, "Conversion"},
    {"MoleculesDisagreeWithBonds", BuildMolecules, [](auto&, InvariantInput& in, auto&, auto&) { in.molecules = 4; },
     "4 molecules but 2 bonds"},
    {"SplitMoleculeNumber", BuildMolecules, [](Simulation& s, auto&, auto&, auto&) { s.beads[2]->chainID = 1; },
     "bonded to molecule"},
    {"ActiveInStepGrowth", BuildMolecules, [](Simulation& s, auto&, auto&, auto&) { s.beads[3]->active = true; },
     "active in step growth"},
    {"PassMovedStepGrowthBead", BuildMolecules,
     [](Simulation& s, InvariantInput& in, MoveTracker& t, auto&) {
         t.Reset(s);
         s.beads[3]->x += 0.1;
         t.AfterPass(s);
         in.tracker = &t;
     },
     "moved by a reaction pass"},
};

class InvariantChecker : public ::testing::TestWithParam<Damage> {};

TEST_P(InvariantChecker, NamesTheDamage) {
    const Damage& d = GetParam();
    Simulation sim(60, 60);
    sim.Initialize(0, 0);  // an empty box to fill by hand
    InvariantInput input{};
    MoveTracker tracker;
    Bead stranger(40, 40);
    d.build(sim, input);
    d.apply(sim, input, tracker, stranger);
    const std::string found = Describe(CheckInvariants(sim, input));
    if (d.expected)
        EXPECT_NE(found.find(d.expected), std::string::npos) << "found:\n" << found;
    else
        EXPECT_EQ(found, "");
    sim.nBeads = static_cast<int>(sim.beads.size());
}

INSTANTIATE_TEST_SUITE_P(States, InvariantChecker, ::testing::ValuesIn(damages), CaseName());

// The step check sees what a move can break, without walking chains.
TEST(InvariantCheckerMoves, StepCheckSeesPositionsAndBondLengths) {
    Simulation sim(60, 60);
    InvariantInput input{};
    BuildMolecules(sim, input);
    EXPECT_EQ(Describe(CheckMoves(sim, input)), "");
    sim.beads[2]->x = 9.5;
    sim.beads[4]->y = -0.1;
    const std::string found = Describe(CheckMoves(sim, input));
    EXPECT_NE(found.find("length"), std::string::npos) << found;
    EXPECT_NE(found.find("outside the box"), std::string::npos) << found;
}

}  // namespace
