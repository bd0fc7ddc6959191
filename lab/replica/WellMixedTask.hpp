#pragma once

#include <atomic>
#include <vector>

#include "lab/core/LabModel.hpp"
#include "lab/core/LabSettings.hpp"
#include "lab/core/ReplicaResult.hpp"
#include "lab/core/WellMixedTaskResult.hpp"
#include "lab/replica/ReplicaRunner.hpp"

// Runs box replica `boxReplica` (as RunReplica does: the same draws and
// result) with its reaction rates and its reaction kernel counted, then its
// well-mixed replicas, and with a kernel in the settings (--kernel-from) the
// kernel model's replicas of the same indices on a stream of their own.
struct BoxAndWellMixed {
    ReplicaResult box;
    WellMixedTaskResult wellMixed;
};
BoxAndWellMixed RunBoxWithWellMixed(const LabModel& model, const LabSettings& settings, int boxReplica,
                                    const std::atomic<bool>* stop = nullptr, const PassObserver& onPass = {});

// One well-mixed replica on the box's schedule of samples and stops; the
// histogram at `equalConversion` goes into `equalCounts`. With `kernel`, a
// replica of the kernel model on that kernel instead.
ReplicaResult RunWellMixedReplica(const LabModel& model, const LabSettings& settings, int replica,
                                  double equalConversion, RateTally& rates, std::vector<long>& equalCounts,
                                  long& equalPass, const ContactKernel* kernel = nullptr);
