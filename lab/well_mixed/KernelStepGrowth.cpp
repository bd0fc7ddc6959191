/*
 * Draws the contacts of a step-growth pass from chances that depend on molecule sizes.
 * DrawContacts sorts the beads into size bins, draws within and between the bins, adds the pairs
 * left by earlier breaks and sorts the list. Pass wraps the base class's pass and compares the
 * bonds before and after it, which gives DrawRejoins its records for later passes.
 */
#include "lab/well_mixed/KernelStepGrowth.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "lab/well_mixed/ConversionStages.hpp"
#include "lab/well_mixed/SizeBins.hpp"

KernelStepGrowth::KernelStepGrowth(const WellMixedSetup& setup, ContactKernel contactKernel)
    : WellMixedStepGrowth(setup), kernel(std::move(contactKernel)), area(setup.area) {
    // A kernel without bins still gets one list, so the last bin's index is never below 0.
    members_.resize(static_cast<std::size_t>(std::max(kernel.bins, 1)));
}

void KernelStepGrowth::Pass() {
    if (kernel.rejoin.empty() || probUnbond <= 0) {
        WellMixedStepGrowth::Pass();
        return;
    }
    // Until this first allocation the empty vector makes DrawContacts skip the rejoins.
    if (rejoinStart_.empty()) {
        rejoinStart_.assign(static_cast<std::size_t>(beads), -1);
        rejoinPass_.assign(static_cast<std::size_t>(beads), 0);
    }
    nextBefore_ = next;
    WellMixedStepGrowth::Pass();
    // A bead's next changes only at its own turn, where a bond that broke
    // leaves none.
    for (std::size_t b = 0; b < nextBefore_.size(); ++b)
        if (nextBefore_[b] >= 0 && next[b] != nextBefore_[b]) {
            // A newer break overwrites the bead's older record.
            rejoinStart_[b] = nextBefore_[b];
            rejoinPass_[b] = passes;
        }
}

void KernelStepGrowth::DrawRejoins() {
    const long pass = passes + 1;  // the pass being drawn
    for (std::size_t e = 0; e < rejoinStart_.size(); ++e) {
        const int s = rejoinStart_[e];
        if (s < 0) continue;
        // A bond recorded at pass 10 has lag 1 at pass 11 and reads rejoin[0].
        const long lag = pass - rejoinPass_[e];
        const bool apart = next[e] < 0 && prev[static_cast<std::size_t>(s)] < 0 && OwnStart(static_cast<int>(e)) != s;
        // A dropped record does not come back if the beads are freed again later; only a new break
        // makes another. A drawn contact alone does not drop it.
        if (lag > static_cast<long>(kernel.rejoin.size()) || !apart) {
            rejoinStart_[e] = -1;
            continue;
        }
        if (random_.Uniform() < kernel.rejoin[static_cast<std::size_t>(lag - 1)]) contacts_.emplace_back(static_cast<int>(e), s);
    }
}

void KernelStepGrowth::SortBeadsByBin() {
    const int last = static_cast<int>(members_.size()) - 1;
    // Each molecule from its start: its size, and that size's bin for each
    // of its beads; then the beads in index order into their bins.
    binOf_.assign(static_cast<std::size_t>(beads), 0);
    for (int s = 0; s < beads; ++s) {
        if (prev[static_cast<std::size_t>(s)] >= 0) continue;
        long size = 0;
        for (int b = s; b >= 0; b = next[static_cast<std::size_t>(b)]) ++size;
        // Sizes beyond the kernel's table share its last bin.
        const int bin = std::min(SizeBinOf(size), last);
        for (int b = s; b >= 0; b = next[static_cast<std::size_t>(b)]) binOf_[static_cast<std::size_t>(b)] = bin;
    }
    for (std::vector<int>& list : members_) list.clear();
    for (int b = 0; b < beads; ++b) members_[static_cast<std::size_t>(binOf_[static_cast<std::size_t>(b)])].push_back(b);
}

void KernelStepGrowth::DrawWithin(const std::vector<int>& members, double pairRate) {
    // The pair (members[row], members[row + 1 + column]), as the well-mixed
    // model walks the pairs of all beads.
    const int count = static_cast<int>(members.size());
    if (count < 2) return;
    int row = 0;
    int column = 0;
    for (;;) {
        // Kept as a double, because a tiny rate can give a gap beyond int's range; it is cast only
        // once it is below `left`.
        double skip = random_.CandidatesSkipped(pairRate);
        for (;;) {
            // The pairs still untested in this row. With 4 members, a first skip of 4 uses up row
            // 0's 3 pairs and lands on column 1 of row 1, the pair (members[1], members[3]).
            const int left = count - 1 - row - column;
            if (skip < left) break;
            skip -= left;
            if (++row >= count - 1) return;
            column = 0;
        }
        column += static_cast<int>(skip);
        contacts_.emplace_back(members[static_cast<std::size_t>(row)],
                               members[static_cast<std::size_t>(row + 1 + column)]);
        // Steps past the pair just drawn; at a row's end `left` is then 0 and the next skip moves
        // on to the next row.
        ++column;
    }
}

void KernelStepGrowth::DrawBetween(const std::vector<int>& first, const std::vector<int>& second, double pairRate) {
    // Pair t is (first[t / n], second[t % n]) for n = second.size().
    const double n = static_cast<double>(second.size());
    const double pairs = static_cast<double>(first.size()) * n;
    // The extra 1 steps past the drawn pair. With n = 3, t = 7 is first[2] with second[1].
    for (double t = random_.CandidatesSkipped(pairRate); t < pairs; t += 1 + random_.CandidatesSkipped(pairRate)) {
        const double row = std::floor(t / n);
        contacts_.emplace_back(first[static_cast<std::size_t>(row)], second[static_cast<std::size_t>(t - row * n)]);
    }
}

void KernelStepGrowth::DrawContacts() {
    contacts_.clear();
    SortBeadsByBin();
    const int bins = static_cast<int>(members_.size());
    // Every bond joins two molecules: the pass's conversion is 1 - molecules / beads.
    const int stage = ConversionStageOf(molecules, beads);
    for (int a = 0; a < bins; ++a) {
        if (members_[static_cast<std::size_t>(a)].empty()) continue;
        // Starting at a takes each pair of bins once, which relies on the kernel's table being
        // symmetric.
        for (int b = a; b < bins; ++b) {
            if (members_[static_cast<std::size_t>(b)].empty()) continue;
            const double pairRate = kernel.Pair(stage, a, b) / area;
            if (a == b) {
                DrawWithin(members_[static_cast<std::size_t>(a)], pairRate);
            } else {
                DrawBetween(members_[static_cast<std::size_t>(a)], members_[static_cast<std::size_t>(b)], pairRate);
            }
        }
    }
    if (!rejoinStart_.empty()) DrawRejoins();
    // Comes last because the contacts were appended by bin pair, with the rejoins after them.
    SortContacts();
}
