#pragma once

#include <atomic>
#include <functional>

#include "lab/core/LabModel.hpp"
#include "lab/core/LabSettings.hpp"
#include "lab/core/ReplicaResult.hpp"
#include "lab/kernel/KernelProbe.hpp"

class Simulation;

// Called once with 0 when the world has been set up, then after every
// reaction pass with the passes done so far.
using PassObserver = std::function<void(long passesDone)>;

// Runs one replica in a world of its own, following the programs' schedule
// (sim/StepSchedule.hpp): a reaction pass after the first Brownian step, then
// one every BondingSteps steps. Stops after settings.passes passes, when the
// conversion reaches settings.untilConversion, or at the next pass after
// *stop turns true (the result is then marked incomplete). Uses, and reseeds
// (SeedReplica), the global `twister`.
ReplicaResult RunReplica(const LabModel& model, const LabSettings& settings, int replica,
                         const std::atomic<bool>* stop = nullptr, const PassObserver& onPass = {});

// The same in a world the caller owns, sized settings.BoxSide(); the world is
// left as the replica ended, so that it can be inspected. With a probe, the
// world is handed to it before and after each reaction pass.
ReplicaResult RunReplicaIn(Simulation& world, const LabModel& model, const LabSettings& settings, int replica,
                           const std::atomic<bool>* stop = nullptr, const PassObserver& onPass = {},
                           KernelProbe* probe = nullptr);
