#pragma once

#include <functional>
#include <optional>
#include <string>

#include "lab/core/Shard.hpp"

// What Slurm's environment tells a run: which task of a job array this is,
// and how many processors the task was given.

// Reads one environment variable; empty when it is not set. The process's
// own environment, or a table in tests.
using Environment = std::function<std::optional<std::string>(const std::string& name)>;

Environment ProcessEnvironment();

// `--shard auto`: the shard of this task of a Slurm job array. Task
// SLURM_ARRAY_TASK_ID of an array numbered from SLURM_ARRAY_TASK_MIN (0 or
// 1) in steps of SLURM_ARRAY_TASK_STEP (1 when unset) is shard
// (ID - MIN) / STEP + 1 of SLURM_ARRAY_TASK_COUNT, or, without the count, of
// (MAX - MIN) / STEP + 1. Throws std::invalid_argument with a one-line reason
// outside an array, and for an array that does not hold every shard once
// (numbered from above 1, or a list that is not evenly spaced).
Shard SlurmArrayShard(const Environment& environment);

// The workers a run uses by default: `processors` (those this process may
// run on), or SLURM_CPUS_PER_TASK when it is a whole number from 1 to fewer
// than that.
int JobsAllowed(int processors, const Environment& environment);
