#pragma once

#include <atomic>
#include <vector>

#include "lab/core/LabModel.hpp"
#include "lab/core/LabSettings.hpp"
#include "lab/core/ReplicaResult.hpp"
#include "lab/core/WellMixedTaskResult.hpp"
#include "lab/replica/ReplicaRunner.hpp"

// The well-mixed replicas that run beside box replica r: by default (so many
// per box replica) the block w = r x wellMixedReplicasPerBox onwards, which
// does not depend on the number of box replicas; with a count of their own,
// those w with w mod replicas = r, w < settings.WellMixedReplicas(). Each is
// seeded from (seed, w) alone, so a run's well-mixed results do not depend on
// how its tasks are dealt out to workers or shards.
std::vector<int> WellMixedReplicasOf(const LabSettings& settings, int boxReplica);

// Runs box replica `boxReplica` (as RunReplica does: the same draws and
// result) with its reaction rates counted, then its well-mixed replicas.
struct BoxAndWellMixed {
    ReplicaResult box;
    WellMixedTaskResult wellMixed;
};
BoxAndWellMixed RunBoxWithWellMixed(const LabModel& model, const LabSettings& settings, int boxReplica,
                                    const std::atomic<bool>* stop = nullptr, const PassObserver& onPass = {});

// One well-mixed replica on the box's schedule of samples and stops; the
// histogram at `equalConversion` goes into `equalCounts`.
ReplicaResult RunWellMixedReplica(const LabModel& model, const LabSettings& settings, int replica,
                                  double equalConversion, RateTally& rates, std::vector<long>& equalCounts,
                                  long& equalPass);
