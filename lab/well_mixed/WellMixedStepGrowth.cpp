#include "lab/well_mixed/WellMixedStepGrowth.hpp"

#include <algorithm>

WellMixedStepGrowth::WellMixedStepGrowth(const WellMixedSetup& setup)
    : beads(std::max(setup.beads, 0)),
      rate(setup.k / setup.area),
      probUnbond(static_cast<double>(setup.probUnbond)),
      next(static_cast<std::size_t>(beads), -1),
      prev(static_cast<std::size_t>(beads), -1),
      random_(setup.seed, setup.replica) {
    starts.Reset(beads);
    for (int i = 0; i < beads; ++i) starts.Insert(i);
}

int WellMixedStepGrowth::FirstInContact(int end) {
    // The start of the end's own chain (the end itself for a monomer) is no
    // candidate; every other start is.
    int own = end;
    while (prev[static_cast<std::size_t>(own)] >= 0) own = prev[static_cast<std::size_t>(own)];
    const double skipped = random_.CandidatesSkipped(rate);
    if (!(skipped < starts.Count() - 1)) return -1;
    int rank = static_cast<int>(skipped);
    if (rank >= starts.CountBelow(own)) ++rank;  // step over the own start
    return starts.Select(rank);
}

void WellMixedStepGrowth::Pass() {
    // A bead's next changes only at its own turn; its prev may change at
    // any turn, so each search sees the starts as the pass has left them.
    for (int i = 0; i < beads; ++i) {
        if (next[static_cast<std::size_t>(i)] < 0) {
            const int c = FirstInContact(i);
            if (c < 0) continue;  // no bond, no draw
            next[static_cast<std::size_t>(i)] = c;
            prev[static_cast<std::size_t>(c)] = i;
            starts.Erase(c);
        }
        if (probUnbond > 0 && probUnbond > random_.Uniform()) {
            const int c = next[static_cast<std::size_t>(i)];
            prev[static_cast<std::size_t>(c)] = -1;
            next[static_cast<std::size_t>(i)] = -1;
            starts.Insert(c);
        }
    }
    ++passes;
}

void WellMixedStepGrowth::CountLengths(std::vector<long>& counts) const {
    counts.clear();
    for (int s = 0; s < beads; ++s) {
        if (prev[static_cast<std::size_t>(s)] >= 0) continue;
        std::size_t length = 0;
        for (int b = s; b >= 0; b = next[static_cast<std::size_t>(b)]) ++length;
        if (counts.size() <= length) counts.resize(length + 1, 0);
        ++counts[length];
    }
}

ReactionCount WellMixedStepGrowth::Reactions() const {
    // Every molecule has one end; bonds = beads - molecules.
    ReactionCount count;
    count.searchingEnds = starts.Count();
    count.reacted = beads - starts.Count();
    count.conversion = static_cast<double>(static_cast<float>(count.reacted) / static_cast<float>(beads));
    return count;
}
