#pragma once

#include <cstddef>
#include <string>

#include "lab/core/LabModel.hpp"
#include "lab/core/LabSettings.hpp"
#include "lab/core/ReplicaResult.hpp"

// Whether a replica's record can be what a replica of `settings` measured,
// before it is merged with others: an empty string, or the first problem as
// the end of a sentence ("has counts of 41 beads, not 40"). Checked:
//   - the replica's index lies in 0 .. replicas - 1;
//   - its final histogram, and each snapshot's, holds as many beads (the sum
//     of length x count) as the model's histograms may (`beads`), and no
//     negative count;
//   - its passes: all of --passes when complete, or fewer when it reached
//     --until-conversion; never more;
//   - its samples: pass 0 first, then every sampleEvery passes, and one at
//     its last pass, each with one value per figure of the model;
//   - each snapshot is one that was asked for, taken no later than the end.
std::string ReplicaProblem(const ReplicaResult& result, const LabSettings& settings, std::size_t figureCount,
                           HistogramBeadRange beads);
