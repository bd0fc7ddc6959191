#pragma once

#include <vector>

#include "lab/kernel/KernelTally.hpp"
#include "lab/statistics/KernelFits.hpp"
#include "lab/well_mixed/ContactKernel.hpp"

// A reaction kernel from the replicas' tallies (lab/kernel/KernelTally.hpp):
// each bin's counts pooled over the replicas, its kernel per area as k is,
//
//   K = -A ln(1 - events / trials)
//
// (the area within which a pair meets at a pass: A times the chance's rate),
// and its standard error from the replicas (jackknife: the bin again without
// each replica in turn). A bin without trials has no value.
struct KernelValue {
    double value = 0;
    double standardError = 0;  // NaN with fewer than two replicas
};

// Step growth: the end of a molecule of bin `end` and the start of one of bin
// `start` (both orders pooled in `symmetric`, end <= start).
struct PairBin {
    int end = 0, start = 0;
    double exposure = 0, contacts = 0, bonds = 0;
    double endSize = 0, startSize = 0;  // mean sizes over the exposure
    KernelValue k;
};

// Step growth with unbonding: bonds standing at a pass's start by the sizes
// their break leaves, and the chance per pass that one broke.
struct UnbondingBin {
    int before = 0, after = 0;
    double standing = 0, broken = 0;
    KernelValue rate;
};

// Step growth with unbonding: the pairs a break left, `lag` passes after it,
// while still apart, and the chance that such a pair is in contact.
struct RejoinBin {
    int lag = 0;
    double pairs = 0, contacts = 0;
    KernelValue chance;
};

// Chain growth: a growing end of a chain of length bin `length`.
struct CaptureBin {
    int length = 0;
    double examined = 0, captures = 0, turns = 0;
    double meanLength = 0;  // over the examined pairs
    KernelValue k;
    KernelValue perTurn;  // captures per search
};

// Chain growth: the waiting initiators (lab/statistics/InitiationChance.hpp).
struct InitiationBin {
    double turns = 0, starts = 0, probBond = 0;
    KernelValue k;            // per free bead, once the start draw succeeded, from the starts
    KernelValue startsPerTurn;
    // From the positions (the box only): (waiting initiator, free bead)
    // pairs at the passes' starts and those in contact, and their kernel.
    double pairs = 0, contacts = 0;
    KernelValue contactK;
};

// One cell of the kernel at one conversion stage
// (lab/well_mixed/ConversionStages.hpp): step growth's pair of bins (both
// orders pooled, first <= second), chain growth's length bin (second 0), or
// chain growth's initiators (first -1).
struct StageBin {
    int stage = 0;
    int first = 0, second = 0;
    double trials = 0, events = 0;  // exposure and contacts, examined pairs and captures
    KernelValue k;
};

// Step growth: the pairs of which a molecule joined another at the pass
// before, against the other pairs of the same sizes and stage: their
// contacts, those the other pairs' chance in each cell would give them, and
// the ratio of the two (1 where a molecule's past does not matter).
struct JustGrownEstimate {
    double contacts = 0, expected = 0;
    KernelValue ratio;
};

struct KernelEstimate {
    bool chainGrowth = false;
    int bins = 0;
    double area = 0;
    long replicas = 0;
    long passes = 0;
    std::vector<PairBin> pairs;      // every (end, start) with exposure
    std::vector<PairBin> symmetric;  // end <= start
    std::vector<UnbondingBin> unbonding;
    std::vector<RejoinBin> rejoin;  // every lag with pairs
    JustGrownEstimate justGrown;
    std::vector<CaptureBin> captures;
    InitiationBin initiation;
    int stages = 0;
    std::vector<StageBin> stageBins;  // every cell of every stage with trials
    std::vector<KernelFit> fits;  // step growth: the three pair forms; chain growth: power of length
    int modelFit = -1;            // the fit of highest likelihood, which stands in for thin bins
};

// Events a bin must hold for the kernel model to take its measured value:
// with 30 its relative standard error is about 1/sqrt(30), 18 %; a thinner
// bin takes the fitted law at its sizes.
constexpr double modelBinMinimumEvents = 30;

// The estimate from each replica's tally (of one setting), in a box of area
// `area`. Empty (no bins) when no replica measured anything.
KernelEstimate EstimateKernel(const std::vector<KernelTally>& tallies, double area);

// The kernel the kernel model runs on, over `bins` bins: each bin's measured
// value when it holds modelBinMinimumEvents events or more, otherwise the
// best fit's at its mean sizes (at the bin's middle sizes past the measured
// bins); `fromFit` says which bins took the fit. Chain growth's initiation
// is the one from the positions where they were read, else the one from the
// starts whenever a start was seen, otherwise the capture fit's at 1. By
// conversion stage, each cell's measured value when it holds
// modelBinMinimumEvents events or more, otherwise the pooled value above;
// `fromPooled` says which cells took it. Step growth's pairs that a break
// left take their measured chance at each lag with pairs (0 otherwise: their
// sizes' K alone).
ContactKernel ModelKernelOf(const KernelEstimate& estimate, int bins, std::vector<char>* fromFit = nullptr,
                            std::vector<char>* fromPooled = nullptr);
