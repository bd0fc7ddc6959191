#pragma once

#include <string>
#include <vector>

#include "lab/core/LabModel.hpp"
#include "lab/statistics/WellMixedComparison.hpp"

// How far a prediction's curve lies from the box's, for the kernel model
// beside the well-mixed model: each figure's difference from the box's mean
// (relative to it), the largest over the samples from a pass on, and how
// many of those samples lie within 2 box standard errors (a count, not a
// test); the test is the largest gap over the whole curve against its
// curve-wide 95 % level (CurveGap.hpp), from same-size subsets of the
// prediction's replicas.
struct CurveError {
    std::string figure;
    long fromPass = 0;
    long samples = 0;            // samples from fromPass on with both means
    double largestRelative = 0;  // (prediction - box) / box of largest size, NaN without samples
    long relativePass = -1;
    double largestDifference = 0;  // prediction - box
    long differencePass = -1;
    long withinTwoSe = 0;        // samples whose |gap| is 2 box standard errors or less
    FigureGap curveGap;          // the largest gap over the whole curve, its level the curve-wide one
    long gapPass = -1;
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

// The lines printed at the end of a run: one per figure and first pass,
//   "xn from pass 10: the kernel model within 4.9 % of the box at every
//    sample (largest +4.9 % at pass 1740), 299 of 300 samples within 2 box
//    standard errors; the well-mixed model: +235 % at its largest"
// one per figure for the test over the curve,
//   "xn over the curve: largest gap at pass 10: 2.57 standard errors below
//    (95 % level 3.1): within noise; ..."
// and the shapes and the distribution at equal conversion, each with its
// test, level and power (WellMixedVerdicts.hpp's sentences).
std::vector<std::string> KernelModelLines(const std::vector<CurveError>& errors, const WellMixedComparison& prediction);
