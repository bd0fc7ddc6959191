#pragma once

#include <vector>

#include "lab/well_mixed/IndexSet.hpp"
#include "lab/well_mixed/WellMixedRandom.hpp"
#include "lab/well_mixed/WellMixedRun.hpp"

// Step growth without space. Every bead is a monomer; molecules are linear
// chains along `next`. A pass visits every bead in index order, as the box's
// TryBonding: a chain end (a bead without next) is in contact with each chain
// start (a bead without prev) independently with chance 1 - exp(-k / A) and
// bonds to the one of lowest index among those in contact, the start of its
// own chain excluded (that bond would close a ring); a bead that has a next
// at the end of its turn then breaks that bond with chance probUnbond. An end
// that bonds nothing makes no draw.
class WellMixedStepGrowth : public WellMixedRun {
public:
    explicit WellMixedStepGrowth(const WellMixedSetup& setup);

    void Pass() override;
    void CountLengths(std::vector<long>& counts) const override;
    ReactionCount Reactions() const override;

    int beads;
    double rate;  // k / A
    double probUnbond;
    std::vector<int> next;  // by bead, -1 for none
    std::vector<int> prev;
    IndexSet starts;  // the beads without prev

private:
    // The start that the end `end` bonds to, or -1.
    int FirstInContact(int end);
    WellMixedRandom random_;
};
