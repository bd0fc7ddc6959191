#pragma once

#include <vector>

#include "lab/well_mixed/ContactKernel.hpp"
#include "lab/well_mixed/WellMixedStepGrowth.hpp"

// Step growth without space, as the well-mixed model, but a pair of beads is
// in contact at a pass with a chance that depends on the sizes of the
// molecules its beads belong to at the pass's start: 1 - exp(-K(a, b) / A),
// K from a measured kernel, a and b the size bins (lab/well_mixed/SizeBins.hpp)
// of the two molecules, and the pass's conversion stage where the kernel has
// stages (lab/well_mixed/ConversionStages.hpp). With K = k everywhere it is the well-mixed model in
// law (its draws differ). Every turn after the contacts is the well-mixed
// model's.
//
// The contacts are drawn bin pair by bin pair: the pairs of a bead of bin a
// and one of bin b, taken in order, are skipped over by geometric gaps at
// that pair's chance, one draw per contact and one per bin pair, so a pass
// costs O(N + bins^2 + contacts). With unbonding, a kernel that gives
// `rejoin` chances makes the two beads a break left meet again by the passes
// since the break, while they are still apart, as the box's measurement
// counts them; every other pair meets by its sizes.
class KernelStepGrowth : public WellMixedStepGrowth {
public:
    KernelStepGrowth(const WellMixedSetup& setup, ContactKernel kernel);

    // A pass, as the well-mixed model's, remembering the bonds that broke in it.
    void Pass() override;

    ContactKernel kernel;
    double area;

protected:
    void DrawContacts() override;

private:
    // Every bead into the bin of its molecule's size.
    void SortBeadsByBin();
    // The contacts among the pairs of one bin (a == b) or of two.
    void DrawWithin(const std::vector<int>& members, double pairRate);
    void DrawBetween(const std::vector<int>& first, const std::vector<int>& second, double pairRate);
    // The pairs that breaks left, still apart: in contact at their lag's
    // chance, beside the draws by sizes (which may draw one of them too: a
    // second chance of K / A, a few in ten thousand, beside theirs).
    void DrawRejoins();
    std::vector<int> nextBefore_;  // by bead, its next at the pass's start
    std::vector<int> rejoinStart_;  // by end bead, the start its bond to broke, -1 for none
    std::vector<long> rejoinPass_;  // by end bead, the pass it broke at (passes counted from 1)
    std::vector<std::vector<int>> members_;  // by size bin, the beads in index order
    std::vector<int> binOf_;                 // by bead, its molecule's size bin
};
