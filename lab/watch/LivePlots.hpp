#pragma once

#include <vector>

#include "lab/core/LabModel.hpp"
#include "lab/core/LabSettings.hpp"
#include "lab/plots/LivePlot.hpp"
#include "lab/run/ReplicaStepper.hpp"
#include "lab/watch/OtherReplicas.hpp"
#include "lab/watch/WellMixedEnsemble.hpp"

// The figures of the time curves, chosen with the keys 1, 2 and 3.
constexpr const char* liveCurveFigures[] = {"conversion", "xn", "pdi"};
constexpr const char* liveCurveNames[] = {"conversion", "X_n", "PDI"};

// The two live plots from what has been seen of the replica (`series`, in
// pass order, and the latest snapshot), each a pure function of its inputs.
//   distribution  the replica's number fractions by length now (points,
//                 over the chains the model's law describes), the
//                 well-mixed reactor's, pooled (points too), the other
//                 replicas' final ones pooled as their workers finish
//                 (points), and the closed-form law for
//                 the replica as it stands (law)
//   time curve    the chosen figure against passes (the replica's curve)
//                 over the well-mixed reactor's band
LivePlot DistributionPlot(const LabModel& model, const WellMixedEnsemble& wellMixed, const LabSettings& settings,
                          const std::vector<Sample>& series, const ReplicaSnapshot& latest,
                          const OtherReplicas* others = nullptr);
LivePlot TimeCurvePlot(const LabModel& model, const WellMixedEnsemble& wellMixed, const std::vector<Sample>& series,
                       int curve);
