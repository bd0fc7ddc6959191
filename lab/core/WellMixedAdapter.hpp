#pragma once

// What each model's adapter does alike for its well-mixed counterpart: the
// part of the run's setup that comes from the lab's settings, and the
// observation of a run of the model's type.

#include "lab/core/LabModel.hpp"
#include "lab/core/LabSettings.hpp"
#include "lab/well_mixed/WellMixedRun.hpp"

// The setup of well-mixed replica `replica` as every model takes it from the
// settings: the box's beads and area, the contact area k
// (settings.WellMixedK()) and the run's stream (seed, replica). The adapter
// adds its model's own counts and probabilities.
WellMixedSetup WellMixedSetupOf(const LabSettings& settings, int replica);

// A LabModel's ObserveWellMixed for runs of the well-mixed model Run: the
// run's chain-length histogram, and the figures `fill` computes from it and
// the run, as the adapter's Observe computes the box's.
template <class Run>
Observation ObserveWellMixedRun(const WellMixedRun& run, void (*fill)(Observation& seen, const Run& run)) {
    Observation seen;
    run.CountLengths(seen.lengthCounts);
    fill(seen, static_cast<const Run&>(run));
    return seen;
}
