#include "lab/well_mixed/WellMixedStepGrowth.hpp"

#include <algorithm>

WellMixedStepGrowth::WellMixedStepGrowth(const WellMixedSetup& setup)
    : beads(std::max(setup.beads, 0)),
      rate(setup.k / setup.area),
      probUnbond(static_cast<double>(setup.probUnbond)),
      next(static_cast<std::size_t>(beads), -1),
      prev(static_cast<std::size_t>(beads), -1),
      molecules(beads),
      random_(setup.seed, setup.replica, setup.stream) {}

void WellMixedStepGrowth::DrawContacts() {
    contacts_.clear();
    if (beads < 2) return;
    // The current pair is (row, row + 1 + column); the row holds beads - 1 -
    // row pairs. `skip` pairs are passed over before the next one in contact
    // (an infinite skip, at a chance of 0, runs out of rows).
    int row = 0;
    int column = 0;
    for (;;) {
        double skip = random_.CandidatesSkipped(rate);
        for (;;) {
            const int left = beads - 1 - row - column;  // pairs of the row from the current one
            if (skip < left) break;
            skip -= left;
            if (++row >= beads - 1) {
                SortContacts();
                return;
            }
            column = 0;
        }
        column += static_cast<int>(skip);
        contacts_.emplace_back(row, row + 1 + column);
        ++column;
    }
}

void WellMixedStepGrowth::SortContacts() {
    // Both directions, in bead order: a bead's partners in index order.
    const std::size_t drawn = contacts_.size();
    for (std::size_t c = 0; c < drawn; ++c) contacts_.emplace_back(contacts_[c].second, contacts_[c].first);
    std::sort(contacts_.begin(), contacts_.end());
}

int WellMixedStepGrowth::OwnStart(int end) const {
    int own = end;
    while (prev[static_cast<std::size_t>(own)] >= 0) own = prev[static_cast<std::size_t>(own)];
    return own;
}

void WellMixedStepGrowth::Pass() {
    DrawContacts();
    TakeTurns();
    ++passes;
}

void WellMixedStepGrowth::TakeTurns() {
    // A bead's next changes only at its own turn; its prev may change at
    // any turn, so each end sees the starts as the pass has left them, and
    // a pair's contact is the same at both of its beads' turns.
    std::size_t e = 0;
    const std::size_t entries = contacts_.size();
    for (int i = 0; i < beads; ++i) {
        while (e < entries && contacts_[e].first < i) ++e;
        if (next[static_cast<std::size_t>(i)] < 0) {
            int own = -1;  // found at the first start in contact: a walk along the chain
            for (; e < entries && contacts_[e].first == i; ++e) {
                const int c = contacts_[e].second;
                if (prev[static_cast<std::size_t>(c)] >= 0) continue;  // not a start
                if (own < 0) own = OwnStart(i);
                if (c == own) continue;  // a ring
                next[static_cast<std::size_t>(i)] = c;
                prev[static_cast<std::size_t>(c)] = i;
                --molecules;
                break;
            }
            if (next[static_cast<std::size_t>(i)] < 0) continue;  // no bond, no draw
        }
        if (probUnbond > 0 && probUnbond > random_.Uniform()) {
            const int c = next[static_cast<std::size_t>(i)];
            prev[static_cast<std::size_t>(c)] = -1;
            next[static_cast<std::size_t>(i)] = -1;
            ++molecules;
        }
    }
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
    // Every molecule has one end, which searches while another molecule's
    // start is there to bond to; bonds = beads - molecules.
    ReactionCount count;
    count.searchingEnds = molecules > 1 ? molecules : 0;
    count.reacted = beads - molecules;
    count.conversion = static_cast<double>(static_cast<float>(count.reacted) / static_cast<float>(beads));
    return count;
}
