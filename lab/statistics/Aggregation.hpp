#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "lab/core/LabModel.hpp"
#include "lab/core/LabSettings.hpp"
#include "lab/core/ReplicaResult.hpp"
#include "lab/statistics/Estimate.hpp"

// One row of a distribution across replicas: chains of `length` beads.
struct DistributionRow {
    int length = 0;
    Estimate count;           // chains of this length per replica
    Estimate numberFraction;  // of all chains, as the panel counts them
    Estimate weightFraction;  // of all beads in chains
};

// The distribution across replicas of a set of histograms, rows 1..maxLength.
struct DistributionEstimate {
    std::vector<DistributionRow> rows;
    long replicas = 0;
};

// The series by pass. A replica that reached --until-conversion ends before
// the others; from its end on it is carried forward at its last sample, so
// that the mean does not jump when it leaves (the mean over the replicas
// still running would dip as the fast ones stop). `running` counts the
// replicas measured at the pass, the others in the estimates being carried.
struct SeriesRow {
    long pass = 0;
    std::vector<Estimate> figures;  // in the model's figure order
    long running = 0;
};

// Whether a replica is carried forward past its end in the series: it
// finished (complete) before --passes, which only reaching the target does.
bool CarriedForward(const ReplicaResult& result, const LabSettings& settings);

// The passes of the series, in order: every pass on the sampling schedule
// (every sampleEvery passes from 0, and --passes) at which some replica
// sampled. A replica's last sample where it reached --until-conversion lies
// off the schedule, and is not a pass of its own: at that pass the others,
// still running, have no sample, and its value is carried to the next.
std::vector<long> SamplePasses(const std::vector<ReplicaResult>& results, const LabSettings& settings);

struct SnapshotEstimate {
    double target = 0;
    Estimate pass;
    Estimate conversion;
    DistributionEstimate distribution;  // over the replicas that reached it
    DistributionEstimate theoryChains;  // the chains the model's theory describes
    std::vector<long> pooledTheoryCounts;
    Estimate xn, xw, pdi;  // of the theory's chains, per replica
};

// What a setting's replicas give together. A pure function of the settings
// and the replica results in replica order.
struct Aggregate {
    std::vector<std::string> figureNames;
    std::vector<Estimate> finalFigures;       // at each replica's end
    std::vector<SeriesRow> series;            // by pass, over the replicas that sampled it
    DistributionEstimate finalDistribution;   // all chains, as the panel counts them
    DistributionEstimate finalTheoryChains;   // the chains the model's theory describes
    std::vector<SnapshotEstimate> snapshots;  // in the order requested
    long replicas = 0;
    long completeReplicas = 0;
    bool complete = false;                 // every requested replica present and complete
    std::vector<long> pooledFinalCounts;   // final histograms summed over replicas
    std::vector<long> pooledTheoryCounts;  // the same, the theory's chains only
    // The final figures of the well-mixed model run beside the box, in the
    // same order, for the laws that take a parameter from it; empty when it
    // did not run.
    std::vector<Estimate> wellMixedFinal;
};

// Count, number fraction and weight fraction of each length across the
// histograms (one per replica; each replica weighs the same).
DistributionEstimate DistributionOf(const std::vector<std::vector<long>>& histograms);

// The histogram without its chains shorter than minLength.
std::vector<long> ChainsFrom(const std::vector<long>& histogram, int minLength);

// Figure f's value at the end of each replica (its last sample), of those
// that have one, in the order of `results`.
std::vector<double> FinalValues(const std::vector<ReplicaResult>& results, std::size_t figure);

// `results` must be sorted by replica index.
Aggregate AggregateReplicas(const LabModel& model, const LabSettings& settings,
                            const std::vector<ReplicaResult>& results);

// Index of a figure by name, or -1.
int FigureIndex(const Aggregate& aggregate, const std::string& name);
