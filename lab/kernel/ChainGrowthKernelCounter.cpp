/*
 * Rebuilds the order of events within a pass from the links before and after it. Begin stores the
 * free beads, the active ends and their chain lengths; End turns the new links into a list of
 * searches, sorts them into turn order and replays them against the free set. Each replayed turn
 * adds to the tally the free beads examined and whether one was captured. Begin must therefore
 * precede InitiatorContacts and End in every pass.
 */
#include "lab/kernel/ChainGrowthKernelCounter.hpp"

#include <algorithm>

#include "lab/well_mixed/ConversionStages.hpp"
#include "lab/well_mixed/SizeBins.hpp"

void ChainGrowthKernelCounter::Begin(const std::vector<char>& free, const std::vector<char>& active,
                                     const std::vector<int>& next, int initiators) {
    const int n = static_cast<int>(free.size());
    initiators_ = std::clamp(initiators, 0, n);
    active_ = active;
    free_.Reset(n);
    for (int b = 0; b < n; ++b)
        if (free[static_cast<std::size_t>(b)]) free_.Insert(b);
    // Each chain from its initiator to its end: the length its end has.
    length_.assign(static_cast<std::size_t>(n), 0);
    for (int j = 0; j < initiators_; ++j) {
        long length = 1;
        int end = j;
        // A chain cannot hold more than n beads, so the bound on length ends the walk even if
        // links formed a loop.
        while (next[static_cast<std::size_t>(end)] >= 0 && length <= n) {
            end = next[static_cast<std::size_t>(end)];
            ++length;
        }
        // Stored at the end bead only; an initiator still alone gets length 1 at its own index.
        length_[static_cast<std::size_t>(end)] = length;
    }
    // Fixed for the whole pass, even though the free beads dwindle during the replay.
    stage_ = ConversionStageOf(free_.Count(), n);
    ++tally_.passes;
}

void ChainGrowthKernelCounter::InitiatorContacts(double pairs, double contacts) {
    tally_.initiatorPairs[static_cast<std::size_t>(stage_)] += pairs;
    tally_.initiatorContacts[static_cast<std::size_t>(stage_)] += contacts;
}

void ChainGrowthKernelCounter::End(const std::vector<int>& next) {
    turns_.clear();
    const int n = static_cast<int>(active_.size());
    for (int i = 0; i < n; ++i) {
        if (!active_[static_cast<std::size_t>(i)]) continue;
        // The captures of the pass from this end: each captured bead of a
        // higher index than its captor searches later in the same pass.
        Turn turn{i, next[static_cast<std::size_t>(i)], i < initiators_, length_[static_cast<std::size_t>(i)]};
        // If bead 5 captured 9, then 9 searches later in the same pass with a chain one longer. If
        // 9 captured 3, the walk stops there, because index 3 had its place in the pass before 9.
        for (;;) {
            turns_.push_back(turn);
            if (turn.captured < 0 || turn.captured < turn.searcher) break;
            turn = Turn{turn.captured, next[static_cast<std::size_t>(turn.captured)], false, turn.length + 1};
        }
    }
    // The walks above follow one chain after another, while the pass went by bead index. Sorting
    // restores that order, so that each turn meets the free set as earlier captures left it.
    std::sort(turns_.begin(), turns_.end(), [](const Turn& a, const Turn& b) { return a.searcher < b.searcher; });
    for (const Turn& turn : turns_) AddTurn(turn);
}

void ChainGrowthKernelCounter::AddTurn(const Turn& turn) {
    const double freeNow = free_.Count();
    // A next bead that is not free at this turn is no new capture.
    const bool captured = turn.captured >= 0 && free_.Contains(turn.captured);
    // Free beads are taken to be examined in index order up to the captured one. With 2, 4 and 7
    // free, capturing 4 means 2 examined, and capturing nothing means all 3.
    const double examined = captured ? free_.CountBelow(turn.captured) + 1.0 : freeNow;
    if (captured) free_.Erase(turn.captured);
    if (turn.starting) {
        // A start draw that succeeded without a capture looks like one that
        // failed: the free beads of each turn without a start are kept.
        tally_.initiatorTurns += 1;
        if (captured) {
            tally_.starts += 1;
            tally_.startExamined += examined;
        } else {
            // Indexed by the number of free beads itself, which can be anything from 0 to the
            // number of beads.
            tally_.waitingFree[static_cast<std::size_t>(freeNow)] += 1;
        }
        return;
    }
    // Lengths beyond the last bin are counted in the last bin.
    const std::size_t bin = static_cast<std::size_t>(std::min(SizeBinOf(turn.length), tally_.bins - 1));
    tally_.examined[bin] += examined;
    tally_.captures[bin] += captured ? 1 : 0;
    tally_.turns[bin] += 1;
    // Weighted by the beads examined, so that dividing by examined[bin] gives the mean length per
    // examination.
    tally_.lengths[bin] += examined * static_cast<double>(turn.length);
    // One row of bins per stage: with 10 bins, bin 3 of stage 2 is entry 23.
    const std::size_t staged = static_cast<std::size_t>(stage_) * static_cast<std::size_t>(tally_.bins) + bin;
    tally_.stageExamined[staged] += examined;
    tally_.stageCaptures[staged] += captured ? 1 : 0;
}
