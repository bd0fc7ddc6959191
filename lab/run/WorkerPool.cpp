/*
 * Forks one process per task, keeps up to a set number running and reaps them as they end. The
 * parent records each worker's pid twice: in a map, to find the task when waitpid returns, and in
 * a plain array that the signal handler can read. A stop signal sets the flag and is passed on
 * through that array; the main loop then starts nothing new but keeps waiting until the last
 * worker is reaped.
 */
#include "WorkerPool.hpp"

#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <map>
#include <thread>

#include "SlurmEnvironment.hpp"

namespace {

std::atomic<bool> stopRequested{false};

// The running workers, for the signal handler to pass a stop on. A fixed
// table of plain values, since a handler may not allocate or lock.
constexpr int maxWorkers = 4096;
volatile pid_t workerPids[maxWorkers];

static_assert(std::atomic<bool>::is_always_lock_free, "the stop flag is set from a signal handler");

extern "C" void OnStopSignal(int) {
    // The handler can interrupt code that is about to read errno, and kill may change it.
    const int saved = errno;
    stopRequested.store(true);
    for (int i = 0; i < maxWorkers; ++i) {
        const pid_t pid = workerPids[i];
        // 0 marks a free slot; kill with pid 0 would signal the whole process group.
        if (pid > 0) kill(pid, SIGINT);
    }
    errno = saved;
}

sigset_t StopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

std::string Describe(int status) {
    if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        const char* name = strsignal(signal);
        return "was killed by signal " + std::to_string(signal) + (name ? std::string(" (") + name + ")" : "");
    }
    return "ended with wait status " + std::to_string(status);
}

[[noreturn]] void RunWorker(std::size_t task, const std::function<int(std::size_t)>& work) {
    // The child inherits a copy of the table; cleared, a stop sent to this worker is not passed on
    // to its siblings.
    for (int i = 0; i < maxWorkers; ++i) workerPids[i] = 0;
    const sigset_t signals = StopSignals();
    // The fork happens with these signals blocked and the child inherits that mask, so without
    // this the worker would not see a stop.
    sigprocmask(SIG_UNBLOCK, &signals, nullptr);
    int status = 1;
    try {
        status = work(task);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "worker: unknown error\n");
    }
    // _exit does not flush stdio, so the worker's own buffered output has to go out first.
    std::fflush(nullptr);
    // _exit: the copy of the caller's state (its atexit handlers, its open
    // output) belongs to the caller.
    _exit(status);
}

}  // namespace

const std::atomic<bool>& StopRequested() { return stopRequested; }

void InstallStopHandlers() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: waitpid returns on a stop
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int DefaultJobs() {
    int processors = 0;
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) processors = CPU_COUNT(&set);
    // hardware_concurrency may return 0 when the count is unknown, hence the last fallback to 1.
    if (processors < 1) processors = static_cast<int>(std::thread::hardware_concurrency());
    if (processors < 1) processors = 1;
    return JobsAllowed(processors, ProcessEnvironment());
}

PoolOutcome RunInWorkers(const std::vector<std::size_t>& tasks, int jobs,
                         const std::function<int(std::size_t task)>& work,
                         const std::function<void(std::size_t task)>& finished) {
    InstallStopHandlers();
    if (jobs < 1) jobs = 1;
    if (jobs > maxWorkers) jobs = maxWorkers;
    PoolOutcome outcome;
    std::map<pid_t, std::pair<std::size_t, int>> running;  // pid -> (task, slot)
    std::vector<int> freeSlots;
    // Pushed from high to low, so that slot 0 is handed out first.
    for (int slot = jobs - 1; slot >= 0; --slot) freeSlots.push_back(slot);
    const sigset_t signals = StopSignals();
    std::size_t next = 0;
    std::fflush(nullptr);  // nothing buffered is written twice

    while (true) {
        while (!stopRequested.load() && next < tasks.size() && !freeSlots.empty()) {
            // Blocked around the fork, so that a stop cannot slip in between
            // the worker's start and its entry in the table.
            sigset_t previous;
            sigprocmask(SIG_BLOCK, &signals, &previous);
            const pid_t pid = fork();
            if (pid == 0) RunWorker(tasks[next], work);
            if (pid < 0) {
                sigprocmask(SIG_SETMASK, &previous, nullptr);
                outcome.failures.push_back({tasks[next], 0, std::string("could not start: ") + std::strerror(errno)});
                // A task that could not be forked is recorded as a failure with pid 0 and not
                // tried again; the others still get their turn.
                ++next;
                continue;
            }
            const int slot = freeSlots.back();
            freeSlots.pop_back();
            workerPids[slot] = pid;
            running[pid] = {tasks[next], slot};
            ++next;
            sigprocmask(SIG_SETMASK, &previous, nullptr);
        }
        // There is at least one slot, so no running worker here means that the tasks are used up
        // or a stop was requested.
        if (running.empty()) break;

        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0) {
            // A signal interrupted the wait: going round again sees the stop flag, starts nothing
            // more and waits for the remaining workers.
            if (errno == EINTR) continue;
            break;  // ECHILD: nothing left to wait for
        }
        const auto found = running.find(pid);
        if (found == running.end()) continue;  // not one of ours
        const auto [task, slot] = found->second;
        sigset_t previous;
        sigprocmask(SIG_BLOCK, &signals, &previous);
        // Once reaped, the pid may be given to an unrelated process, so it must not stay in the
        // handler's table.
        workerPids[slot] = 0;
        sigprocmask(SIG_SETMASK, &previous, nullptr);
        running.erase(found);
        freeSlots.push_back(slot);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            if (finished) finished(task);
        } else {
            outcome.failures.push_back({task, static_cast<long>(pid), Describe(status)});
        }
    }
    // The flag is not cleared anywhere here, so after a stop a later call in this process starts
    // no task and reports stopped again.
    outcome.stopped = stopRequested.load();
    return outcome;
}
