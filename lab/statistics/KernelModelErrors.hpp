#pragma once

#include <string>
#include <vector>

#include "lab/core/LabModel.hpp"
#include "lab/statistics/WellMixedComparison.hpp"

// How far a prediction's curve lies from the box's, sample by sample, for
// the kernel model beside the well-mixed model: each figure's difference
// from the box's mean (relative to it, and in the box's standard errors
// with that gap's 95 % level from same-size subsets of the prediction's
// replicas), and over the samples from a pass on, the largest.
struct CurveError {
    std::string figure;
    long fromPass = 0;
    long samples = 0;            // samples from fromPass on with both means
    double largestRelative = 0;  // (prediction - box) / box of largest size, NaN without samples
    long relativePass = -1;
    double largestDifference = 0;  // prediction - box
    long differencePass = -1;
    long withinTwoSe = 0;        // samples whose |gap| is 2 box standard errors or less
    double largestGap = 0;       // in box standard errors
    long gapPass = -1;
    double gapLevel95 = 0;       // that sample's 95 % level
    double wellMixedRelative = 0;  // the well-mixed model's largest relative difference, on the same samples
    long wellMixedPass = -1;
    double wellMixedDifference = 0;
};

// The error of `prediction` (compared with the box as the well-mixed model
// is) for one figure over the samples from `fromPass` on; `wellMixed` gives
// the well-mixed model's on the same samples.
CurveError CurveErrorOf(const std::string& figure, std::size_t index, const WellMixedComparison& prediction,
                        const WellMixedComparison& wellMixed, long fromPass);

// The figures the kernel model is judged by: the conversion, X_n and PDI
// (chain growth: of the started chains as well).
std::vector<std::string> KernelModelFigures(const LabModel& model);

// The lines printed at the end of a run, one per figure:
//   "xn from pass 10: the kernel model within 4.9 % of the box at every sample
//    (largest +4.9 % at pass 500), within 2 box standard errors at 290 of 300;
//    the well-mixed model: +233 % at pass 3000"
std::vector<std::string> KernelModelLines(const std::vector<CurveError>& errors);
