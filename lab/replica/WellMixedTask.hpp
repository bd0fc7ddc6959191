#pragma once

#include <atomic>
#include <vector>

#include "lab/core/LabModel.hpp"
#include "lab/core/LabSettings.hpp"
#include "lab/core/ReplicaResult.hpp"
#include "lab/core/WellMixedTaskResult.hpp"
#include "lab/replica/ReplicaRunner.hpp"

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
