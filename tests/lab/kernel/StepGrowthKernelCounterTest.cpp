// The step-growth kernel's counts of one pass against hand counts: which
// pairs could bond, which of them touched, the bonds made and broken, each
// in the bins of its molecules' sizes at the pass's start.
#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

#include "lab/kernel/StepGrowthKernelCounter.hpp"
#include "tests/support/CaseName.hpp"

namespace {

using Cells = std::vector<std::tuple<int, int, double>>;  // (bin, bin, count); every other cell 0

struct StepPassCase {
    const char* name;
    int beads;
    std::vector<std::pair<int, int>> bondsBefore;  // (from, to)
    std::vector<std::pair<int, int>> contacts;
    std::vector<std::pair<int, int>> bondsAfter;
    Cells exposure, contacts_, bonds, standing, broken;
};

std::vector<int> StepNextOf(int beads, const std::vector<std::pair<int, int>>& bonds) {
    std::vector<int> next(static_cast<std::size_t>(beads), -1);
    for (const auto& [from, to] : bonds) next[static_cast<std::size_t>(from)] = to;
    return next;
}

std::vector<int> StepPrevOf(int beads, const std::vector<std::pair<int, int>>& bonds) {
    std::vector<int> prev(static_cast<std::size_t>(beads), -1);
    for (const auto& [from, to] : bonds) prev[static_cast<std::size_t>(to)] = from;
    return prev;
}

void ExpectStepCells(const std::vector<double>& table, int bins, const Cells& expected, const char* what) {
    std::vector<double> want(static_cast<std::size_t>(bins * bins), 0);
    for (const auto& [a, b, count] : expected) want[static_cast<std::size_t>(a * bins + b)] = count;
    for (int a = 0; a < bins; ++a)
        for (int b = 0; b < bins; ++b)
            EXPECT_EQ(table[static_cast<std::size_t>(a * bins + b)], want[static_cast<std::size_t>(a * bins + b)])
                << what << " (" << a << ", " << b << ")";
}

class StepGrowthCounterTest : public testing::TestWithParam<StepPassCase> {};

TEST_P(StepGrowthCounterTest, CountsMatchTheHandCount) {
    const StepPassCase& t = GetParam();
    constexpr int bins = 4;  // sizes 1, 2, 3-4, 5-8
    KernelTally tally;
    tally.StartStepGrowth(bins);
    StepGrowthKernelCounter counter(tally);
    counter.Begin(StepNextOf(t.beads, t.bondsBefore), StepPrevOf(t.beads, t.bondsBefore));
    for (const auto& [x, y] : t.contacts) counter.Contact(x, y);
    counter.End(StepNextOf(t.beads, t.bondsAfter));
    EXPECT_EQ(tally.passes, 1);
    ExpectStepCells(tally.exposure, bins, t.exposure, "exposure");
    ExpectStepCells(tally.contacts, bins, t.contacts_, "contacts");
    ExpectStepCells(tally.bonds, bins, t.bonds, "bonds");
    ExpectStepCells(tally.standing, bins, t.standing, "standing");
    ExpectStepCells(tally.broken, bins, t.broken, "broken");
}

// Bins: 0 the monomers, 1 the dimers, 2 sizes 3 and 4.
// - Three monomers and the dimer 3 -> 4: the monomers are 3 pairs, each
//   monomer's end meets the dimer's start (3) and the dimer's end meets
//   each monomer's start (3); the dimer cannot bond to itself. Contacts:
//   0-1 two monomers, one pair; 2-3 the monomer's end and the dimer's start;
//   2-4 the dimer's end and the monomer's start; 3-4 the dimer itself,
//   a ring, not counted. Bonds: 0 -> 1 and 4 -> 2.
// - The trimer 0 -> 1 -> 2 and the chain 3 -> 4 -> 5 -> 6, both in bin 2:
//   an end and a start each way between them, 2 pairs. Contacts: 2-3 the
//   trimer's end and the chain's start, 6-0 the chain's end and the
//   trimer's start; 0-2 the trimer itself, a ring. Bond 0 -> 1 leaves 1
//   bead before it and 2 after, 1 -> 2 two and one, 3 -> 4 one and three,
//   4 -> 5 two and two, 5 -> 6 three and one; 1 -> 2 breaks.
// - Two touching monomers both ways are one pair: the contact counted once
//   whichever bead is named first.
INSTANTIATE_TEST_SUITE_P(
    HandCounts, StepGrowthCounterTest,
    testing::Values(
        StepPassCase{"three_monomers_and_a_dimer", 5, {{3, 4}}, {{0, 1}, {2, 3}, {2, 4}, {3, 4}}, {{3, 4}, {0, 1}, {4, 2}},
                 {{0, 0, 3}, {0, 1, 3}, {1, 0, 3}}, {{0, 0, 1}, {0, 1, 1}, {1, 0, 1}}, {{0, 0, 1}, {1, 0, 1}},
                 {{0, 0, 1}}, {}},
        StepPassCase{"a_trimer_and_a_tetramer", 7, {{0, 1}, {1, 2}, {3, 4}, {4, 5}, {5, 6}}, {{2, 3}, {6, 0}, {0, 2}},
                 {{0, 1}, {3, 4}, {4, 5}, {5, 6}},
                 {{2, 2, 2}}, {{2, 2, 2}}, {},
                 {{0, 1, 1}, {1, 0, 1}, {0, 2, 1}, {1, 1, 1}, {2, 0, 1}}, {{1, 0, 1}}},
        StepPassCase{"two_monomers_named_either_way", 2, {}, {{1, 0}}, {}, {{0, 0, 1}}, {{0, 0, 1}}, {}, {}, {}}),
    CaseName());

}  // namespace

namespace {

// The pairs a break leaves, pass by pass: a pass's bonds before it, its
// contacts and its bonds after it.
struct StepPass {
    std::vector<std::pair<int, int>> before, contacts, after;
};

struct RejoinCase {
    const char* name;
    int beads;
    std::vector<StepPass> passes;
    int repeatLast;  // times the last pass is run again
    std::vector<double> rejoinPairs, rejoinContacts;  // lags 1, 2, ...; the rest 0
    Cells exposure, contacts;                          // summed over the passes
};

class RejoinCounterTest : public testing::TestWithParam<RejoinCase> {};

TEST_P(RejoinCounterTest, ABrokenPairIsCountedByItsLagWhileApart) {
    const RejoinCase& t = GetParam();
    constexpr int bins = 4;
    KernelTally tally;
    tally.StartStepGrowth(bins);
    StepGrowthKernelCounter counter(tally);
    std::vector<StepPass> passes = t.passes;
    for (int r = 0; r < t.repeatLast; ++r) passes.push_back(t.passes.back());
    for (const StepPass& p : passes) {
        counter.Begin(StepNextOf(t.beads, p.before), StepPrevOf(t.beads, p.before));
        for (const auto& [x, y] : p.contacts) counter.Contact(x, y);
        counter.End(StepNextOf(t.beads, p.after));
    }
    std::vector<double> pairs = t.rejoinPairs, contacts = t.rejoinContacts;
    pairs.resize(static_cast<std::size_t>(rejoinLags), 0);
    contacts.resize(static_cast<std::size_t>(rejoinLags), 0);
    EXPECT_EQ(tally.rejoinPairs, pairs);
    EXPECT_EQ(tally.rejoinContacts, contacts);
    ExpectStepCells(tally.exposure, bins, t.exposure, "exposure");
    ExpectStepCells(tally.contacts, bins, t.contacts, "contacts");
}

// Three beads; the bond 0 -> 1 breaks at the first pass, which then counts
// two pairs of monomers and the dimer's end with the monomer's start, and
// the monomer's end with the dimer's start (cells (1, 0) and (0, 1)).
// - in contact at the next pass: lag 1, one pair and its contact, out of
//   the monomers' 3 pairs (2 left) and their contacts (1-2 alone);
// - the start bonded meanwhile (2 -> 1): forgotten, the contact 0-1 then
//   the dimer's end with the monomer's start, as any;
// - apart and out of contact for rejoinLags passes, then forgotten: lags 1
//   to rejoinLags one pair each, and the pass after counts all 3 pairs.
const StepPass breakZeroOne{{{0, 1}}, {}, {}};

INSTANTIATE_TEST_SUITE_P(
    HandCounts, RejoinCounterTest,
    testing::Values(RejoinCase{"met_again_at_once", 3, {breakZeroOne, StepPass{{}, {{0, 1}, {1, 2}}, {}}}, 0, {1}, {1},
                               {{0, 1, 1}, {1, 0, 1}, {0, 0, 2}}, {{0, 0, 1}}},
                    RejoinCase{"start_bonded_meanwhile", 3, {breakZeroOne, StepPass{{{2, 1}}, {{0, 1}}, {{2, 1}}}}, 0, {}, {},
                               {{0, 1, 2}, {1, 0, 2}}, {{1, 0, 1}}},
                    RejoinCase{"forgotten_past_the_lags", 3, {breakZeroOne, StepPass{{}, {}, {}}}, rejoinLags,
                               std::vector<double>(static_cast<std::size_t>(rejoinLags), 1), {},
                               {{0, 1, 1}, {1, 0, 1}, {0, 0, 2.0 * rejoinLags + 3}}, {}}),
    CaseName());

}  // namespace

namespace {

// The pairs of a molecule that joined another at the pass before, by hand:
// three beads, 0 -> 1 bonds at the first pass; at the second the dimer (bin
// 1, grown) and the monomer 2 (bin 0) are two pairs, (1, 0) and (0, 1), both
// of the grown molecule, and the contact 1-2 is the dimer's end with the
// monomer's start; u = 2/3 puts the pass in stage 1. At the third pass the
// dimer's join is two passes old: nothing more.
TEST(JustGrownCounterTest, PairsOfAMoleculeThatJoinedAtThePassBefore) {
    constexpr int bins = 4;
    KernelTally tally;
    tally.StartStepGrowth(bins);
    StepGrowthKernelCounter counter(tally);
    const std::vector<StepPass> passes{StepPass{{}, {{0, 1}}, {{0, 1}}}, StepPass{{{0, 1}}, {{1, 2}}, {{0, 1}}},
                                       StepPass{{{0, 1}}, {{1, 2}}, {{0, 1}}}};
    for (const StepPass& p : passes) {
        counter.Begin(StepNextOf(3, p.before), StepPrevOf(3, p.before));
        for (const auto& [x, y] : p.contacts) counter.Contact(x, y);
        counter.End(StepNextOf(3, p.after));
    }
    std::vector<double> exposure(tally.grownExposure.size(), 0), contacts(tally.grownContacts.size(), 0);
    const std::size_t stageOne = bins * bins;
    exposure[stageOne + 1 * bins + 0] = 1;
    exposure[stageOne + 0 * bins + 1] = 1;
    contacts[stageOne + 1 * bins + 0] = 1;
    EXPECT_EQ(tally.grownExposure, exposure);
    EXPECT_EQ(tally.grownContacts, contacts);
}

}  // namespace
