#include "lab/well_mixed/WellMixedChainGrowth.hpp"

#include <algorithm>
#include <functional>

WellMixedChainGrowth::WellMixedChainGrowth(const WellMixedSetup& setup)
    : beads(std::max(setup.beads, 0)),
      initiators(std::clamp(setup.initiators, 0, std::max(setup.beads, 0))),
      rate(setup.k / setup.area),
      probBond(static_cast<double>(setup.probBond)),
      probUnbond(static_cast<double>(setup.probUnbond)),
      random_(setup.seed, setup.replica, setup.stream) {
    chainLength.assign(static_cast<std::size_t>(initiators), 1);
    chainOf.assign(static_cast<std::size_t>(beads), -1);
    next.assign(static_cast<std::size_t>(beads), -1);
    active.assign(static_cast<std::size_t>(beads), 0);
    free.Reset(beads);
    for (int i = initiators; i < beads; ++i) free.Insert(i);
    activeOrder_.reserve(static_cast<std::size_t>(initiators));
    nextActive_.reserve(static_cast<std::size_t>(initiators));
    late_.reserve(static_cast<std::size_t>(initiators));
    for (int j = 0; j < initiators; ++j) {
        chainOf[static_cast<std::size_t>(j)] = j;
        active[static_cast<std::size_t>(j)] = 1;
        activeOrder_.push_back(j);
    }
}

double WellMixedChainGrowth::SearchRate(int, bool) const { return rate; }

int WellMixedChainGrowth::FirstInContact(double searchRate) {
    const double skipped = random_.CandidatesSkipped(searchRate);
    if (!(skipped < free.Count())) return -1;
    return free.Select(static_cast<int>(skipped));
}

void WellMixedChainGrowth::Pass() {
    // Every active bead is an initiator or a captured bead, and only those
    // captured in this pass at a higher index join its visit, so the visit
    // merges the sorted list of the beads active at its start with a heap of
    // the late ones, as the box's pass of large worlds does.
    std::sort(activeOrder_.begin(), activeOrder_.end());
    nextActive_.clear();
    late_.clear();
    std::size_t listed = 0;
    for (;;) {
        int i;
        if (listed < activeOrder_.size() && (late_.empty() || activeOrder_[listed] <= late_.front())) {
            i = activeOrder_[listed++];
        } else if (!late_.empty()) {
            std::pop_heap(late_.begin(), late_.end(), std::greater<int>());
            i = late_.back();
            late_.pop_back();
        } else {
            break;
        }
        if (!active[static_cast<std::size_t>(i)]) continue;
        const bool waiting = i < initiators;  // an initiator is active only until it starts
        if (waiting && random_.Uniform() > probBond) {
            nextActive_.push_back(i);
            continue;  // initiation failed
        }
        const int j = FirstInContact(SearchRate(i, waiting));
        if (j >= 0) {
            free.Erase(j);
            next[static_cast<std::size_t>(i)] = j;
            active[static_cast<std::size_t>(i)] = 0;
            active[static_cast<std::size_t>(j)] = 1;
            const int chain = chainOf[static_cast<std::size_t>(i)];
            chainOf[static_cast<std::size_t>(j)] = chain;
            ++chainLength[static_cast<std::size_t>(chain)];
            if (j > i) {
                late_.push_back(j);
                std::push_heap(late_.begin(), late_.end(), std::greater<int>());
            } else {
                nextActive_.push_back(j);  // not visited again in this pass
            }
            continue;
        }
        if (!waiting && probUnbond > random_.Uniform()) {
            active[static_cast<std::size_t>(i)] = 0;  // terminated
            continue;
        }
        nextActive_.push_back(i);
    }
    activeOrder_.swap(nextActive_);
    ++passes;
}

void WellMixedChainGrowth::CountLengths(std::vector<long>& counts) const {
    int longest = 0;
    for (int length : chainLength) longest = std::max(longest, length);
    counts.assign(initiators > 0 ? static_cast<std::size_t>(longest) + 1 : 0, 0);
    for (int length : chainLength) ++counts[static_cast<std::size_t>(length)];
}

ReactionCount WellMixedChainGrowth::Reactions() const {
    ReactionCount count;
    long chained = 0;
    long started = 0;
    for (int length : chainLength) {
        chained += length;
        started += length > 1;
    }
    // Only ends that still have a free bead to capture search.
    if (free.Count() > 0)
        for (int i = initiators; i < beads; ++i) count.searchingEnds += active[static_cast<std::size_t>(i)];
    count.conversion = static_cast<double>(static_cast<float>(chained) / static_cast<float>(beads));
    // Captures by growing ends: every capture but the first of each chain.
    count.reacted = chained - initiators - started;
    return count;
}
