#pragma once

#include <vector>

#include "lab/core/LabModel.hpp"
#include "lab/core/LabSettings.hpp"
#include "lab/plots/LivePlot.hpp"
#include "lab/replica/ReplicaStepper.hpp"
#include "lab/watch/OtherReplicas.hpp"
#include "lab/watch/WellMixedEnsemble.hpp"

// What the keys choose the plots to show.
struct LiveChoices {
    int curve = 0;            // the time curve: 0 conversion, 1 X_n, 2 PDI (keys 1, 2, 3)
    bool logY = false;        // the distribution's y axis on a log scale (key L)
    bool cumulative = false;  // the distribution as its cumulative weight fraction (key C)
};

// The names of the time curves' figures, as the plots show them.
constexpr const char* liveCurveNames[WellMixedEnsemble::figureCount] = {"conversion", "X_n", "PDI"};

// What the distribution is drawn from: what has been seen of the watched
// replica (its figures in pass order, `series`, and the latest snapshot),
// the well-mixed replicas beside it and the other replicas' files.
struct DistributionInputs {
    const LabModel& model;
    const LabSettings& settings;
    const WellMixedEnsemble& wellMixed;
    const std::vector<Sample>& series;
    const ReplicaSnapshot& latest;
    const OtherReplicas* others;  // null: none read
    int replica;                  // the watched one's index
};

// The two live plots, each a pure function of its inputs, with their text
// `textPixels` high. Over the chains the model's law describes, by length:
//   histogram   the replica's number fraction per length in bins that suit
//               its count (bars), the well-mixed replicas' mean +/- one
//               standard deviation of a replica's in the same bins (band),
//               the other replicas' final distributions pooled, as their
//               workers finish (outline), and the closed-form law for the
//               replica as it stands (line); the x axis is the replica's
//               lengths and the law's, up to where it holds 99 % of its
//               chains
//   cumulative  the same as cumulative weight fractions (lines and a band)
// The time curve: the chosen figure against passes, the replica's line over
// the well-mixed replicas' mean +/- one standard deviation, both up to the
// replica's latest pass.
LivePlot DistributionPlot(const DistributionInputs& in, const LiveChoices& choices, double textPixels);
LivePlot TimeCurvePlot(const LabModel& model, const WellMixedEnsemble& wellMixed, const std::vector<Sample>& series,
                       int replica, int curve, double textPixels);
