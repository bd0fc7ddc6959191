#pragma once

#include <vector>

#include "lab/kernel/KernelTally.hpp"
#include "lab/well_mixed/IndexSet.hpp"

// The chain-growth kernel's counts of one pass, from the world before and
// after it, whatever ran it: the box or a well-mixed model. A pass is
//
//   Begin(free, active, next, initiators)   the pass's start, by bead: free
//                                           (in no chain), active (a waiting
//                                           initiator or a growing end), and
//                                           the bead it captured (-1 for none)
//   InitiatorContacts(pairs, contacts)      optionally, the (waiting
//                                           initiator, free bead) pairs of
//                                           the pass's start and those in
//                                           contact, where positions show them
//   End(next)                               the captures after it
//
// Every count goes by the conversion stage of the pass's start. The turns
// of the pass follow from the two: the active beads and the beads
// captured at a higher index than their captor search, in index order, each
// among the beads free at its turn, and captures the first in contact in
// index order. So each search's examined pairs are the free beads up to the
// one it captured, or all of them.
class ChainGrowthKernelCounter {
public:
    explicit ChainGrowthKernelCounter(KernelTally& tally) : tally_(tally) {}

    void Begin(const std::vector<char>& free, const std::vector<char>& active, const std::vector<int>& next,
               int initiators);
    void InitiatorContacts(double pairs, double contacts);
    void End(const std::vector<int>& next);

private:
    struct Turn {
        int searcher;
        int captured;  // -1 for none
        bool starting;  // a waiting initiator's
        long length;    // the chain's length at the turn
    };
    void AddTurn(const Turn& turn);
    KernelTally& tally_;
    std::vector<char> active_;
    std::vector<long> length_;  // by active bead, its chain's length at the pass's start
    std::vector<Turn> turns_;
    IndexSet free_;
    int initiators_ = 0;
    int stage_ = 0;  // the pass's conversion stage, from its free beads
};
