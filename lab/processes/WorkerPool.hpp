#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "lab/core/StopState.hpp"

// Runs tasks in worker processes, at most `jobs` at a time, one process per
// task. The model's random source is one global per process, so workers are
// processes rather than threads: each starts as a copy of the caller, does its
// one task, and exits. A task whose process crashes or is killed loses only
// that task's work; the others go on.
//
// SIGINT or SIGTERM to the caller (or to the whole process group, as a
// terminal's Ctrl-C does) stops starting tasks and passes SIGINT on to every
// running worker, which sees StopRequested() and ends its task early; the pool
// then waits for all of them. A second stop signal ends the caller at once:
// each worker is sent SIGHUP, removes the file it was writing and ends, and
// the caller removes its own and ends with statusStopped. A worker also gets
// SIGHUP when its caller dies, however it dies.
//
// When the system has no process to spare (fork fails with EAGAIN), the next
// task waits until a running worker ends; none is lost for it.

struct WorkerFailure {
    std::size_t task;
    long pid;          // the worker's process, 0 if it never started
    std::string what;  // "was killed by signal 9 (Killed)", "exited with status 1"
};

struct PoolOutcome {
    std::vector<WorkerFailure> failures;  // in the order the workers ended
    bool stopped = false;                 // a stop was requested during the run
    long forkWaits = 0;                   // starts put off for want of a free process
};

// `work(task)` runs in the worker and returns its exit status (0 for done).
// An exception escaping it is printed on stderr and ends the worker with
// status 1. `finished(task)` runs in the caller as each successful worker is
// reaped, in order of completion. `tick()` runs in the caller while it waits
// for workers, at least every poolTickPeriod (a progress display draws from
// it; the caller has no thread of its own, since a thread may hold a lock at
// a fork that the worker then never gets).
PoolOutcome RunInWorkers(const std::vector<std::size_t>& tasks, int jobs,
                         const std::function<int(std::size_t task)>& work,
                         const std::function<void(std::size_t task)>& finished = {},
                         const std::function<void()>& tick = {});

// The longest wait between two ticks: a tenth of a second, well inside the
// once a second that a progress line promises.
constexpr long poolTickMilliseconds = 100;

// The handlers of SIGINT and SIGTERM in the caller (RunInWorkers installs
// them too), which set StopRequested() for the tasks to read. With
// `program`, an end at once says so on stderr under that name.
void InstallStopHandlers(const char* program = nullptr);
// What a first SIGINT does, from within the process: asks for the stop
// (StopRequested()) and passes SIGINT on to every running worker. It does
// not count as a signal: after it, a first SIGINT still only asks for the
// stop, and a second ends the process at once.
void RequestStop();

// The default of --jobs: the processors this process may run on (its
// affinity), or fewer when Slurm gave the task fewer (SLURM_CPUS_PER_TASK).
int DefaultJobs();
