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
// costs O(N + bins^2 + contacts).
class KernelStepGrowth : public WellMixedStepGrowth {
public:
    KernelStepGrowth(const WellMixedSetup& setup, ContactKernel kernel);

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
    std::vector<std::vector<int>> members_;  // by size bin, the beads in index order
    std::vector<int> binOf_;                 // by bead, its molecule's size bin
};
