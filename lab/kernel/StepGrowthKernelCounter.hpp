#pragma once

#include <vector>

#include "lab/kernel/KernelTally.hpp"

// The step-growth kernel's counts of one pass, from the bonds before and
// after it and the pairs of beads in contact during it, whatever made them:
// the box's positions or a well-mixed model's draws. A pass is
//
//   Begin(next, prev)       the bonds at the pass's start (by bead, the next
//                           and the previous bead, -1 for none)
//   Contact(x, y) ...       each pair of beads in contact at the pass, once
//   End(next)               the bonds after it
//
// Each molecule's size, bin and beads' places are those of the pass's start,
// as is the pass's conversion stage, and every count goes by them
// (KernelTally.hpp says what each counts). The counter remembers each bond
// that broke, by its end, for rejoinLags passes.
class StepGrowthKernelCounter {
public:
    explicit StepGrowthKernelCounter(KernelTally& tally) : tally_(tally) {}

    void Begin(const std::vector<int>& next, const std::vector<int>& prev);
    void Contact(int x, int y);
    void End(const std::vector<int>& next);

    // Whether bead b is an end (no next) or a start (no prev) at the pass's
    // start: the beads that a contact can concern.
    bool Terminal(int b) const { return next_[static_cast<std::size_t>(b)] < 0 || prev_[static_cast<std::size_t>(b)] < 0; }

private:
    void AddExposure();
    // The pairs that breaks left, still apart, out of the tables of their
    // sizes and into those of the passes since the break.
    void AddRememberedPairs();
    // Whether the contact of end `end` and start `start` is of a pair a
    // break left; if so it is counted there.
    bool RememberedContact(std::size_t end, int start);
    std::size_t Cell(int a, int b) const {
        return static_cast<std::size_t>(a) * static_cast<std::size_t>(tally_.bins) + static_cast<std::size_t>(b);
    }
    KernelTally& tally_;
    std::vector<int> next_, prev_;
    std::vector<int> start_;    // by bead, its molecule's start
    std::vector<long> size_;    // by bead, its molecule's size
    std::vector<long> place_;   // by bead, beads from its molecule's start to it, itself included
    std::vector<double> molecules_, beadsIn_;  // by bin: molecules, and their beads
    std::size_t stage_ = 0;                    // the pass's conversion stage's first cell in the stage tables
    long pass_ = 0;                            // passes begun
    std::vector<int> rejoinStart_;             // by end bead, the start its bond to broke, -1 for none
    std::vector<long> rejoinPass_;             // by end bead, the pass it broke at
    std::vector<int> rejoinLag_;               // by end bead, passes since then while the pair is apart, 0 otherwise
    std::vector<long> joined_;                 // by bead, the last pass at which its molecule joined another
    std::vector<char> grown_;                  // by bead: its molecule joined another at the pass before
    std::vector<double> notGrown_;             // by bin, the molecules that did not
};
