#pragma once

#include <memory>
#include <string>
#include <vector>

#include "lab/core/LabModel.hpp"
#include "lab/core/LabSettings.hpp"
#include "lab/watch/LengthBins.hpp"
#include "lab/well_mixed/WellMixedRun.hpp"

// The well-mixed replicas run beside the watched box, pass for pass, for the
// live plots: the mean and spread over them of the time curves' figures at
// every pass so far, and their distributions now. They are the run's own
// (LabModel::StartWellMixed of replicas 0 .. W - 1, W as the run's
// comparison takes them), so that at the run's last pass their mean is the
// well-mixed figure the run prints at its end; 80 when the run compares
// with none (--well-mixed off). None when the model has no well-mixed
// counterpart.
class WellMixedEnsemble {
public:
    // Replicas beside a run that compares with no well-mixed model.
    static constexpr int replicasWithoutComparison = 80;
    // The figures of the time curves, as the keys 1, 2, 3 choose them.
    static constexpr int figureCount = 3;
    static constexpr const char* figureNames[figureCount] = {"conversion", "xn", "pdi"};

    WellMixedEnsemble(const LabModel& model, const LabSettings& settings);

    int Replicas() const { return static_cast<int>(runs_.size()); }
    // Runs every replica on to `pass` (never back), recording the figures.
    void AdvanceTo(long pass);
    long Pass() const { return static_cast<long>(passes.size()) - 1; }

    // Over the replicas at the last pass reached, for the distribution's
    // bins: each replica's number fraction per length in each bin (its
    // chains of at least bins.first beads), their mean and standard
    // deviation.
    struct Band {
        std::vector<double> mean, spread;
    };
    Band BinnedBand(const LengthBins& bins) const;
    // The same of each replica's cumulative weight fraction, lengths 0 .. last.
    Band CumulativeBand(int first, int last) const;

    std::vector<double> passes;               // 0, 1, ... the last pass reached
    std::vector<double> mean[figureCount];    // by pass; NaN where no replica has the figure
    std::vector<double> spread[figureCount];  // standard deviation over replicas, by pass

private:
    void Record();

    const LabModel& model_;
    int figureIndex_[figureCount];  // in the model's figures; -1 when it has none
    std::vector<std::unique_ptr<WellMixedRun>> runs_;
    std::vector<std::vector<long>> counts_;  // each replica's histogram at the last pass
};

// The mean and sample standard deviation of the finite values, in their
// order; NaN and 0 without any.
struct MeanAndSpread {
    double mean, spread;
};
MeanAndSpread MeanAndSpreadOf(const std::vector<double>& values);
