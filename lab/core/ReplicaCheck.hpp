#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "lab/core/LabModel.hpp"
#include "lab/core/LabSettings.hpp"
#include "lab/core/ReplicaResult.hpp"
#include "lab/core/WellMixedTaskResult.hpp"

// Whether a record read back from a replica file, or a well-mixed file, can
// be what a replica of the run of `settings` measured, before it is merged
// with others or taken as done: an empty string, or the first problem as the
// end of a sentence ("has counts of 41 beads, not 40").

// The beads a chain-length histogram of the model may hold.
HistogramBeadRange HistogramBeadsOf(const LabModel& model, const LabSettings& settings);

// The most values any list of a replica or well-mixed file of this run can
// hold: a histogram's lengths (one more than the most beads), the samples,
// the figures, the snapshots, the well-mixed replicas of a task and the rate
// bins. A reader refuses a longer list before it is read whole.
std::size_t LongestRecordList(const LabModel& model, const LabSettings& settings);
// The same for a well-mixed task file, which also holds the box's kernel
// tally: its tables by conversion stage and by the passes since a break.
std::size_t LongestTaskList(const LabModel& model, const LabSettings& settings);

// Checked:
//   - the replica's index lies in 0 .. replicas - 1;
//   - its final histogram, and each snapshot's, is no longer than the most
//     beads allow, holds as many beads (the sum of length x count, summed
//     without overflow) as the model's histograms may, no chain of length 0
//     and no negative count;
//   - its passes: all of --passes when complete, or fewer when it reached
//     --until-conversion; never more;
//   - its samples: pass 0 first, then every sampleEvery passes, and one at
//     its last pass, each with one value per figure of the model, every
//     value one the figure can take (FigureProblem);
//   - each snapshot is one that was asked for, once, taken no later than
//     the end, at a conversion from its target to 1.
std::string ReplicaProblem(const ReplicaResult& result, const LabSettings& settings, const LabModel& model);

// Whether `value` can be figure `name` (`first`: the model's first figure,
// the conversion) of a world of `beads` beads: an empty string, "missing"
// for a NaN where the figure always exists, or the range it lies outside
// ("outside 0 to 1"). By the figure's name: the conversion, and names
// ending in "_conversion" or "_fraction", are fractions from 0 to 1; "pdi"
// and names ending in "_pdi" dispersities from 1 to the beads; "chains",
// "molecules" and names ending so are counts from 0 to the beads; every other
// figure is a length from 1 to the beads. Counts and the conversion always
// exist; the others are missing (NaN) where no chain is there to measure.
std::string FigureProblem(const std::string& name, double value, bool first, int beads);

// A box replica's well-mixed task against the run: it belongs to
// `boxReplica`, its target is the box replica's final conversion, it holds
// exactly the well-mixed replicas `replicas` (WellMixedReplicasOf), each a
// complete replica of the well-mixed run as ReplicaProblem checks one, with
// its reaction tallies in the rate bins, and each histogram at equal
// conversion a histogram of the run, taken at a pass no later than twice the
// run's passes (-1 and none when never reached).
std::string WellMixedTaskProblem(const WellMixedTaskResult& task, const LabSettings& settings, const LabModel& model,
                                 const ReplicaResult& box, const std::vector<int>& replicas);
