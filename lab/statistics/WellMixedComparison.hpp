#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lab/core/LabModel.hpp"
#include "lab/core/LabSettings.hpp"
#include "lab/core/RateTally.hpp"
#include "lab/core/WellMixedTaskResult.hpp"
#include "lab/statistics/Aggregation.hpp"
#include "lab/statistics/CurveGap.hpp"
#include "lab/statistics/EffectiveK.hpp"
#include "lab/statistics/Estimate.hpp"

// The box against the well-mixed model of the same rules, sample by sample
// and at the end. Pure functions of the replica results.
//
// A gap is (box mean - well-mixed mean) / box standard error. Its 95 % level
// is measured, not assumed: subsets of the well-mixed replicas as many as the
// box's are drawn, and each subset's gap to the other well-mixed replicas,
// in its own standard error, is taken; 95 % of them are this large or less.
// The largest gap over a curve has a level of its own, from the largest
// over the curve in each draw (CurveGap.hpp); distributions are compared by
// the Kolmogorov distance of their weight fractions, with its level from the
// same kind of subsets; shapes (PDI, the distribution) also at equal
// conversion, where the box's lag in conversion does not enter.

// Figure f's value in each replica at `pass`, in the order of `results`,
// NaN for a replica that did not sample it; `hint` is where the pass is
// looked for first among each replica's samples.
std::vector<double> ValuesAtPass(const std::vector<ReplicaResult>& results, long pass, std::size_t figure,
                                 std::size_t hint = 0);

// The 95 % level of |gap| for samples of `size` among `values` (NaN values
// left out), over `draws` subsets from a generator seeded with `seed`. A
// subset without spread has no gap, as a box without one has none, and is
// left out. NaN when fewer than size + 2 values are finite, size < 2, or
// fewer than half the subsets have a spread.
double GapLevel95(const std::vector<double>& values, long size, std::uint32_t seed, int draws = 200);

struct FigureGap {
    Estimate box;
    Estimate wellMixed;
    double gap = 0;      // in box standard errors; NaN without one
    double level95 = 0;  // NaN when it cannot be measured
};

struct SampleGaps {
    long pass = 0;
    std::vector<FigureGap> figures;  // in the model's figure order
};

// Two pooled distributions compared: the Kolmogorov distance between their
// weight-fraction CDFs (the test) and the total variation distance of their
// number fractions (a figure), each beside its noise from same-size pooled
// subsets of the reference's replicas against its others.
struct DistributionGap {
    double distance = 0;  // total variation; NaN when either side has no chains
    double noiseMean = 0;
    double noise95 = 0;
    long replicas = 0;  // of the measured side: the subsets' size
    double kolmogorov = 0;  // NaN when either side has no chains
    double kolmogorovNoiseMean = 0;
    double kolmogorov95 = 0;
    double kolmogorovNoiseSpread = 0;  // the standard deviation of the null draws' distances
};

// `measured` against `reference` (each a list of per-replica histograms):
// the pooled distances, and those of same-size pooled subsets of the
// reference to the reference's other replicas.
DistributionGap DistributionGapOf(const std::vector<std::vector<long>>& measured,
                                  const std::vector<std::vector<long>>& reference, std::uint32_t seed,
                                  int draws = 200);

// A shape figure (a PDI) at equal conversion: the box's at its end, the
// well-mixed model's where each of its replicas first reached its box
// replica's final conversion; both from the chain-length histograms.
struct ShapeGap {
    std::string figure;  // "pdi", "started_pdi"
    std::string chains;  // "all chains", "started chains (2 beads or more)"
    FigureGap gap;
};

struct WellMixedComparison {
    int wellMixedReplicas = 0;
    long boxReplicas = 0;
    double k = 0;
    Aggregate wellMixed;  // the well-mixed replicas' own aggregate
    std::vector<SampleGaps> series;
    SampleGaps final;
    std::vector<CurveGap> largestGap;  // per figure: the largest |gap| over the samples, with its curve-wide level
    std::string population;            // the chains the distributions compare
    DistributionGap atEnd;
    DistributionGap atEqualConversion;
    double equalConversionTarget = 0;  // mean over box replicas of the final conversion
    Estimate equalConversionPass;      // the well-mixed passes at which it was reached
    DistributionEstimate equalConversionDistribution;  // all chains, of the replicas that reached it
    std::vector<std::vector<long>> equalConversionHistograms;  // of each replica that reached it, in replica order
    std::vector<ShapeGap> equalConversionShapes;
    std::vector<RateBin> rates;
    std::vector<ReplicaResult> wellMixedResults;  // in replica order
};

WellMixedComparison CompareWithWellMixed(const LabModel& model, const LabSettings& settings,
                                         const std::vector<ReplicaResult>& boxResults, const Aggregate& box,
                                         const std::vector<WellMixedTaskResult>& tasks);
