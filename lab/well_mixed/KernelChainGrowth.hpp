#pragma once

#include "lab/well_mixed/ContactKernel.hpp"
#include "lab/well_mixed/WellMixedChainGrowth.hpp"

// Chain growth without space, as the well-mixed model, but a searching end
// meets each free bead with a chance from a measured kernel: a growing end
// of a chain of length L with 1 - exp(-K(L) / A), L's size bin
// (lab/well_mixed/SizeBins.hpp) at the end's turn, and a waiting initiator
// whose start draw succeeded with 1 - exp(-K_initiation / A), each at the
// conversion stage of the pass's start where the kernel has stages
// (lab/well_mixed/ConversionStages.hpp). With K = k everywhere it is the
// well-mixed model in law; every other rule is its.
class KernelChainGrowth : public WellMixedChainGrowth {
public:
    KernelChainGrowth(const WellMixedSetup& setup, ContactKernel kernel);

    void Pass() override;

    ContactKernel kernel;
    double area;

protected:
    double SearchRate(int bead, bool starting) const override;

private:
    int stage_ = 0;  // of the pass's start
};
