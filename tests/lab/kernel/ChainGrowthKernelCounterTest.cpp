// The chain-growth kernel's counts of one pass against hand counts: the
// turns the pass's captures imply, in index order, each search's examined
// pairs up to the free bead it captured, and the waiting initiators'.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "lab/kernel/ChainGrowthKernelCounter.hpp"
#include "tests/support/CaseName.hpp"

namespace {

struct ChainPassCase {
    const char* name;
    int beads;
    int initiators;
    std::vector<std::pair<int, int>> chainsBefore;  // (bead, its next) of the chains at the pass's start
    std::vector<int> activeBefore;
    std::vector<std::pair<int, int>> capturesInPass;  // (captor, captured)
    std::vector<double> examined, captures, turns;    // by length bin: 1, 2, 3-4, 5-8
    double initiatorTurns, starts, startExamined;
    std::vector<std::pair<int, double>> waitingFree;  // (free beads, turns)
};

class ChainGrowthCounterTest : public testing::TestWithParam<ChainPassCase> {};

TEST_P(ChainGrowthCounterTest, CountsMatchTheHandCount) {
    const ChainPassCase& t = GetParam();
    constexpr int bins = 4;
    KernelTally tally;
    tally.StartChainGrowth(bins, t.beads, 0.5);
    ChainGrowthKernelCounter counter(tally);
    std::vector<char> free(static_cast<std::size_t>(t.beads), 1), active(static_cast<std::size_t>(t.beads), 0);
    std::vector<int> next(static_cast<std::size_t>(t.beads), -1);
    for (int j = 0; j < t.initiators; ++j) free[static_cast<std::size_t>(j)] = 0;
    for (const auto& [bead, after] : t.chainsBefore) {
        next[static_cast<std::size_t>(bead)] = after;
        free[static_cast<std::size_t>(after)] = 0;
    }
    for (int a : t.activeBefore) active[static_cast<std::size_t>(a)] = 1;
    counter.Begin(free, active, next, t.initiators);
    for (const auto& [captor, captured] : t.capturesInPass) next[static_cast<std::size_t>(captor)] = captured;
    counter.End(next);
    EXPECT_EQ(tally.examined, t.examined);
    EXPECT_EQ(tally.captures, t.captures);
    EXPECT_EQ(tally.turns, t.turns);
    EXPECT_EQ(tally.initiatorTurns, t.initiatorTurns);
    EXPECT_EQ(tally.starts, t.starts);
    EXPECT_EQ(tally.startExamined, t.startExamined);
    std::vector<double> waiting(static_cast<std::size_t>(t.beads) + 1, 0);
    for (const auto& [f, n] : t.waitingFree) waiting[static_cast<std::size_t>(f)] = n;
    EXPECT_EQ(tally.waitingFree, waiting);
}

// Ten beads, initiators 0 and 1; bins of length 1, 2, 3-4, 5-8.
// - Chain 0 -> 5 with its end 5 active, initiator 1 waiting, free beads
//   2, 3, 4, 6, 7, 8, 9 (7 of them). The turns, in index order:
//   1  the initiator captures 3, the second free bead: a start, 2 pairs;
//   3  captured at a higher index than its captor, it searches in the same
//      pass, a chain of 2 among 2, 4, 6, 7, 8, 9, and captures nothing: 6;
//   5  a chain of 2, captures 7, the fourth of 2, 4, 6, 7: 4 pairs;
//   7  a chain of 3 among 2, 4, 6, 8, 9, captures nothing: 5 pairs.
// - The same start with nothing captured: initiator 1's turn is not seen as
//   a start, with 7 free beads; end 5 examines all 7.
// - A capture at a lower index does not search again: end 5 captures 2,
//   the first free bead (1 pair), and 2 takes no turn in this pass.
INSTANTIATE_TEST_SUITE_P(
    HandCounts, ChainGrowthCounterTest,
    testing::Values(ChainPassCase{"a_start_and_a_capture_that_search_again", 10, 2, {{0, 5}}, {1, 5}, {{1, 3}, {5, 7}},
                             {0, 6 + 4, 5, 0}, {0, 1, 0, 0}, {0, 2, 1, 0}, 1, 1, 2, {}},
                    ChainPassCase{"nothing_captured", 10, 2, {{0, 5}}, {1, 5}, {}, {0, 7, 0, 0}, {0, 0, 0, 0},
                             {0, 1, 0, 0}, 1, 0, 0, {{7, 1}}},
                    ChainPassCase{"a_capture_at_a_lower_index_searches_no_more", 10, 2, {{0, 5}}, {5}, {{5, 2}},
                             {0, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}, 0, 0, 0, {}}),
    CaseName());

}  // namespace
