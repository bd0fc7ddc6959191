#pragma once

#include <vector>

#include "lab/well_mixed/IndexSet.hpp"
#include "lab/well_mixed/WellMixedRandom.hpp"
#include "lab/well_mixed/WellMixedRun.hpp"

// Chain growth without space. Beads 0..I-1 are initiators, the others free
// monomers. A pass visits the active beads in index order, as the box's
// TryBonding: a waiting initiator starts with chance probBond (otherwise it
// waits, and cannot terminate); an end that searches is in contact with each
// free bead independently with chance 1 - exp(-k / A) and captures the one of
// lowest index among those in contact, which becomes the active end and, if
// its index is above its captor's, searches again later in the same pass; a
// growing end that captured nothing terminates with chance probUnbond.
class WellMixedChainGrowth : public WellMixedRun {
public:
    explicit WellMixedChainGrowth(const WellMixedSetup& setup);

    void Pass() override;
    void CountLengths(std::vector<long>& counts) const override;
    ReactionCount Reactions() const override;

    int beads;
    int initiators;
    double rate;  // k / A: log(1 / (1 - contact chance))
    double probBond;
    double probUnbond;
    std::vector<int> chainLength;  // by initiator, 1 while it waits
    std::vector<int> chainOf;      // by bead, -1 while free
    std::vector<int> next;         // by bead, the bead it captured, -1 for none
    std::vector<char> active;      // by bead: a waiting initiator or a growing end
    IndexSet free;                 // the free beads

protected:
    // k / A for the end at `bead` now, a waiting initiator's first capture
    // (`starting`) or a growing end's: the same rate for every end here; a
    // model whose ends meet free beads by another chance (KernelChainGrowth)
    // gives its own.
    virtual double SearchRate(int bead, bool starting) const;

private:
    // The free bead an end captures, or -1, when each is in contact with
    // chance 1 - exp(-searchRate).
    int FirstInContact(double searchRate);
    WellMixedRandom random_;
    std::vector<int> activeOrder_;  // the active beads, sorted at each pass's start
    std::vector<int> nextActive_;   // those still active after it
    std::vector<int> late_;         // captured at a higher index than the captor: a heap, lowest first
};
