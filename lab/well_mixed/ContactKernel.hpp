#pragma once

#include <cstdint>
#include <vector>

// A reaction kernel as the kernel models take it: for a pair of beads that
// could bond, the area K (box units^2) within which they meet at a pass, so
// that they are in contact with chance 1 - exp(-K / A), by the size bins
// (lab/well_mixed/SizeBins.hpp) of the molecules they belong to. The
// well-mixed model is the kernel K = k everywhere.
//   step growth   pair[a * bins + b]: a bead of a molecule of bin a with one
//                 of bin b; symmetric, since contact is a relation of two
//                 beads whichever of them searches
//   chain growth  capture[b]: a growing end of a chain of length bin b with
//                 a free bead; initiation: a waiting initiator, once its
//                 start draw succeeded, with a free bead
// A bin past the table takes the last one's value.
//
// The kernel may also be given by conversion stage
// (lab/well_mixed/ConversionStages.hpp): with `stages` above 0, the pass's
// stage picks its own table, stagePair[stage][a][b], stageCapture[stage][b]
// and stageInitiation[stage], and the tables above are the kernel pooled
// over the stages. A stage past the tables takes the last one's.
struct ContactKernel {
    int bins = 0;
    std::vector<double> pair;     // bins x bins
    std::vector<double> capture;  // bins
    double initiation = 0;

    // Step growth: the chance that the two beads of a bond that broke meet
    // again at the pass `lag` passes after, rejoin[lag - 1], while the one is
    // still an end and the other a start of another molecule; empty, or a
    // lag past it: their sizes' K, as any pair.
    std::vector<double> rejoin;

    int stages = 0;
    std::vector<double> stagePair;     // stages x bins x bins
    std::vector<double> stageCapture;  // stages x bins
    std::vector<double> stageInitiation;  // stages

    double Pair(int a, int b) const;
    double Capture(int bin) const;
    // At a pass of conversion stage `stage`: its own value where the kernel
    // has stages, the pooled one otherwise.
    double Pair(int stage, int a, int b) const;
    double Capture(int stage, int bin) const;
    double Initiation(int stage) const;

    // K = k for every pair, capture and initiation, over `bins` bins.
    static ContactKernel Constant(double k, int bins);
};

// The passes after a break over which the pair it leaves is remembered: its
// two beads lie side by side, and meet again far more often than any pair of
// their sizes.
constexpr int rejoinLags = 128;

// The kernel models' own random stream (WellMixedRandom), apart from the
// well-mixed model's: a kernel model's replica w is unrelated to the
// well-mixed replica w.
constexpr std::uint32_t kernelModelStream = 0x4b45524eu;  // "KERN"
