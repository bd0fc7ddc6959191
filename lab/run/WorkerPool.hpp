#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// Runs tasks in worker processes, at most `jobs` at a time, one process per
// task. The model's random source is one global per process, so workers are
// processes rather than threads: each starts as a copy of the caller, does its
// one task, and exits. A task whose process crashes or is killed loses only
// that task's work; the others go on.
//
// SIGINT or SIGTERM to the caller (or to the whole process group, as a
// terminal's Ctrl-C does) stops starting tasks and passes SIGINT on to every
// running worker, which sees StopRequested() and ends its task early; the pool
// then waits for all of them.

struct WorkerFailure {
    std::size_t task;
    long pid;          // the worker's process, 0 if it never started
    std::string what;  // "was killed by signal 9 (Killed)", "exited with status 1"
};

struct PoolOutcome {
    std::vector<WorkerFailure> failures;  // in the order the workers ended
    bool stopped = false;                 // a stop was requested during the run
};

// `work(task)` runs in the worker and returns its exit status (0 for done).
// An exception escaping it is printed on stderr and ends the worker with
// status 1. `finished(task)` runs in the caller as each successful worker is
// reaped, in order of completion.
PoolOutcome RunInWorkers(const std::vector<std::size_t>& tasks, int jobs,
                         const std::function<int(std::size_t task)>& work,
                         const std::function<void(std::size_t task)>& finished = {});

// Set by SIGINT or SIGTERM once the pool's handlers are installed (by
// RunInWorkers, or earlier by InstallStopHandlers); read by the tasks.
const std::atomic<bool>& StopRequested();
void InstallStopHandlers();

// The default of --jobs: the processors this process may run on (its
// affinity), or fewer when Slurm gave the task fewer (SLURM_CPUS_PER_TASK).
int DefaultJobs();
