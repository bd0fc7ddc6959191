#pragma once

#include <memory>
#include <vector>

#include "lab/core/LabModel.hpp"
#include "lab/core/LabSettings.hpp"
#include "lab/well_mixed/WellMixedRun.hpp"

// Replicas of the well-mixed reactor run beside the watched box, pass for
// pass, for the live plots: their pooled distribution now and the mean and
// spread over replicas of the time curves' figures at every pass so far.
// They are the model's own well-mixed runs (LabModel::StartWellMixed), as a
// run without the window makes them; none when the model has none.
class WellMixedEnsemble {
public:
    // Replicas of the well-mixed reactor: enough for a band whose edges
    // hold still from pass to pass, few enough that the plots' thread keeps
    // up with the box at the programs' pace.
    static constexpr int replicaCount = 8;
    // The figures of the time curves, as the keys 1, 2, 3 choose them.
    static constexpr int figureCount = 3;  // conversion, X_n, PDI over all chains

    WellMixedEnsemble(const LabModel& model, const LabSettings& settings);

    // Runs every replica on to `pass` (never back), recording the figures.
    void AdvanceTo(long pass);

    // Number fractions by length (index = length) of the chains of at least
    // minLength beads, pooled over the replicas at the last pass reached.
    std::vector<double> PooledFractions(int minLength) const;

    std::vector<double> passes;               // 0, 1, ... the last pass reached
    std::vector<double> mean[figureCount];    // by pass
    std::vector<double> spread[figureCount];  // standard deviation over replicas, by pass

private:
    void Record();

    const LabModel& model_;
    std::vector<std::unique_ptr<WellMixedRun>> runs_;
    std::vector<std::vector<long>> counts_;  // each replica's histogram at the last pass
};
