#include "lab/processes/WorkerPool.hpp"

#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <map>
#include <thread>

#include "lab/core/ExitStatus.hpp"
#include "lab/processes/SlurmEnvironment.hpp"

namespace {

// The running workers, for the signal handler to pass a stop on. A fixed
// table of plain values, since a handler may not allocate or lock.
constexpr int maxWorkers = 4096;
volatile pid_t workerPids[maxWorkers];

// When fork finds no process free while no worker runs, it is tried again
// after a pause, this many times, before the remaining tasks are given up.
constexpr int forkAttemptsWithoutWorkers = 50;
constexpr auto forkPause = std::chrono::milliseconds(100);

// A second stop ends the caller at once: its workers end theirs (removing
// their temporary files) and are waited for, then its own temporary goes.
// How long a second stop waits for the workers to end: rounds of a pause
// (nanoseconds), 2 s in all.
constexpr int endGraceRounds = 200;
constexpr long endGracePause = 10'000'000;

const char* volatile programName = nullptr;

void Say(const char* text) {
    std::size_t length = 0;
    while (text[length] != '\0') ++length;
    if (write(STDERR_FILENO, text, length) < 0) {}
}

[[noreturn]] void EndNow() {
    for (int i = 0; i < maxWorkers; ++i) {
        const pid_t pid = workerPids[i];
        if (pid > 0) {
            kill(pid, endNowSignal);
            kill(pid, SIGCONT);  // a stopped worker must run to end
        }
    }
    // A worker ends within moments of its signal; one that does not (stuck
    // in the kernel, or blocking the signal) is killed after a grace time.
    for (int round = 0; round < endGraceRounds; ++round) {
        bool left = false;
        for (int i = 0; i < maxWorkers; ++i) {
            const pid_t pid = workerPids[i];
            if (pid <= 0) continue;
            if (waitpid(pid, nullptr, WNOHANG) == 0) {
                left = true;
            } else {
                workerPids[i] = 0;
            }
        }
        if (!left) break;
        const timespec pause{0, endGracePause};
        nanosleep(&pause, nullptr);
    }
    for (int i = 0; i < maxWorkers; ++i) {
        const pid_t pid = workerPids[i];
        if (pid <= 0) continue;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    RemoveTemporaryFile();
    if (programName) {
        Say("\n");
        Say(programName);
        Say(": stopped at once; the files being written were removed, those complete stay\n");
    }
    _exit(statusStopped);
}

void PassStopToWorkers() {
    for (int i = 0; i < maxWorkers; ++i) {
        const pid_t pid = workerPids[i];
        if (pid > 0) kill(pid, SIGINT);
    }
}

extern "C" void OnStopSignal(int) {
    const int saved = errno;
    if (CountStopSignal() > 1) EndNow();
    PassStopToWorkers();
    errno = saved;
}

// In a worker, a stop signal only asks its task to end early (it may come
// twice at once: from the caller and from a terminal to the whole group).
extern "C" void OnWorkerStopSignal(int) {
    const int saved = errno;
    CountStopSignal();
    errno = saved;
}

// SIGCHLD is blocked in the caller while it runs workers, and taken by
// sigtimedwait; the handler only makes sure the signal is kept pending.
extern "C" void OnChildEnded(int) {}

extern "C" void OnEndNowSignal(int) {
    RemoveTemporaryFile();
    _exit(statusStopped);
}

void Handle(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: waitpid returns on a stop
    sigaction(signal, &action, nullptr);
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

[[noreturn]] void RunWorker(std::size_t task, const std::function<int(std::size_t)>& work, pid_t parent) {
    for (int i = 0; i < maxWorkers; ++i) workerPids[i] = 0;
    for (const int signal : stopSignalNumbers) Handle(signal, OnWorkerStopSignal);
    Handle(endNowSignal, OnEndNowSignal);
    // The worker dies with its caller. A caller that died before this was
    // set has made this process an orphan already: it ends here.
    prctl(PR_SET_PDEATHSIG, endNowSignal);
    if (getppid() != parent) _exit(statusStopped);
    signal(SIGCHLD, SIG_DFL);
    sigset_t signals = StopSignalSet();
    sigaddset(&signals, SIGCHLD);
    sigprocmask(SIG_UNBLOCK, &signals, nullptr);
    int status = 1;
    try {
        status = work(task);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "worker: unknown error\n");
    }
    std::fflush(nullptr);
    // _exit: the copy of the caller's state (its atexit handlers, its open
    // output) belongs to the caller.
    _exit(status);
}

}  // namespace

void RequestStop() {
    // Not counted as a signal: the user's first SIGINT after it must not be
    // taken for a second one, which ends the process at once.
    AskForStop();
    PassStopToWorkers();
}

void InstallStopHandlers(const char* program) {
    if (program) programName = program;
    for (const int signal : stopSignalNumbers) Handle(signal, OnStopSignal);
}

int DefaultJobs() {
    int processors = 0;
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) processors = CPU_COUNT(&set);
    if (processors < 1) processors = static_cast<int>(std::thread::hardware_concurrency());
    if (processors < 1) processors = 1;
    return JobsAllowed(processors, ProcessEnvironment());
}

namespace {

// While the pool runs, SIGCHLD is caught (only to keep it pending) and
// blocked, so that a worker's end is waited for with a timeout (sigtimedwait)
// and the caller can tick between ends; put back as it was afterwards.
class ChildSignalTaken {
public:
    ChildSignalTaken() {
        struct sigaction action {};
        action.sa_handler = OnChildEnded;
        sigemptyset(&action.sa_mask);
        // Another thread of the caller (a live view's window) may take the
        // signal instead: its calls go on rather than fail, and the wait
        // here ends at the next tick.
        action.sa_flags = SA_RESTART;
        sigaction(SIGCHLD, &action, &previousAction_);
        sigemptyset(&signal_);
        sigaddset(&signal_, SIGCHLD);
        sigprocmask(SIG_BLOCK, &signal_, &maskBefore_);
    }
    ~ChildSignalTaken() {
        sigprocmask(SIG_SETMASK, &maskBefore_, nullptr);
        sigaction(SIGCHLD, &previousAction_, nullptr);
    }
    ChildSignalTaken(const ChildSignalTaken&) = delete;
    ChildSignalTaken& operator=(const ChildSignalTaken&) = delete;

    // Waits for a worker's end, a stop signal (its handler interrupts the
    // wait) or the next tick, whichever comes first.
    void WaitForTick() const {
        const timespec timeout{0, poolTickMilliseconds * 1'000'000};
        sigtimedwait(&signal_, nullptr, &timeout);
    }

private:
    struct sigaction previousAction_ {};
    sigset_t signal_;
    sigset_t maskBefore_;
};

// The pool's state between its steps: the running workers and their slots
// in workerPids, the next task to start, and the outcome so far.
class Pool {
public:
    Pool(const std::vector<std::size_t>& tasks, int jobs) : tasks_(tasks) {
        for (int slot = jobs - 1; slot >= 0; --slot) freeSlots_.push_back(slot);
    }

    // Starts workers for the next tasks while slots are free and no stop was
    // asked for. Out of processes, a task waits for a running worker to end
    // and free one or, with none running, for a pause; when fork still fails
    // (or fails otherwise), the tasks left are given up as not started.
    void StartWorkers(const std::function<int(std::size_t)>& work) {
        while (!StopRequested().load() && next_ < tasks_.size() && !freeSlots_.empty()) {
            // Blocked around the fork, so that a stop cannot slip in between
            // the worker's start and its entry in the table.
            sigset_t previous;
            sigprocmask(SIG_BLOCK, &stopSignals_, &previous);
            const pid_t pid = fork();
            if (pid == 0) RunWorker(tasks_[next_], work, parent_);
            if (pid < 0) {
                const int error = errno;
                sigprocmask(SIG_SETMASK, &previous, nullptr);
                if (error == EAGAIN || error == ENOMEM) {
                    ++outcome.forkWaits;
                    if (!running_.empty()) break;
                    if (++forkAttempts_ < forkAttemptsWithoutWorkers) {
                        std::this_thread::sleep_for(forkPause);
                        continue;
                    }
                }
                GiveUpTasksLeft(error);
                break;
            }
            forkAttempts_ = 0;
            Started(pid);
            sigprocmask(SIG_SETMASK, &previous, nullptr);
        }
    }

    bool Running() const { return !running_.empty(); }

    // What waiting for a worker's end found.
    enum class Reaped { one, none, allEnded };
    // Reaps one ended worker, if any, calling `finished` for a task done and
    // noting a failure otherwise.
    Reaped ReapOne(const std::function<void(std::size_t)>& finished) {
        int status = 0;
        const pid_t pid = waitpid(-1, &status, WNOHANG);
        if (pid == 0) return Reaped::none;
        if (pid < 0) return errno == EINTR ? Reaped::one : Reaped::allEnded;  // ECHILD: nothing left
        const auto found = running_.find(pid);
        if (found == running_.end()) return Reaped::one;  // not one of ours
        const auto [task, slot] = found->second;
        sigset_t previous;
        sigprocmask(SIG_BLOCK, &stopSignals_, &previous);
        workerPids[slot] = 0;
        sigprocmask(SIG_SETMASK, &previous, nullptr);
        running_.erase(found);
        freeSlots_.push_back(slot);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            if (finished) finished(task);
        } else {
            outcome.failures.push_back({task, static_cast<long>(pid), Describe(status)});
        }
        return Reaped::one;
    }

    PoolOutcome outcome;

private:
    void Started(pid_t pid) {
        const int slot = freeSlots_.back();
        freeSlots_.pop_back();
        workerPids[slot] = pid;
        running_[pid] = {tasks_[next_], slot};
        ++next_;
    }

    void GiveUpTasksLeft(int error) {
        for (; next_ < tasks_.size(); ++next_)
            outcome.failures.push_back({tasks_[next_], 0, std::string("could not start: ") + std::strerror(error)});
    }

    const std::vector<std::size_t>& tasks_;
    std::map<pid_t, std::pair<std::size_t, int>> running_;  // pid -> (task, slot)
    std::vector<int> freeSlots_;
    const sigset_t stopSignals_ = StopSignalSet();
    const pid_t parent_ = getpid();
    std::size_t next_ = 0;
    int forkAttempts_ = 0;
};

}  // namespace

PoolOutcome RunInWorkers(const std::vector<std::size_t>& tasks, int jobs,
                         const std::function<int(std::size_t task)>& work,
                         const std::function<void(std::size_t task)>& finished, const std::function<void()>& tick) {
    InstallStopHandlers();
    const ChildSignalTaken childSignal;
    Pool pool(tasks, std::clamp(jobs, 1, maxWorkers));
    std::fflush(nullptr);  // nothing buffered is written twice
    while (true) {
        pool.StartWorkers(work);
        if (!pool.Running()) break;
        const Pool::Reaped reaped = pool.ReapOne(finished);
        if (reaped == Pool::Reaped::allEnded) break;
        if (reaped == Pool::Reaped::none) {
            // None has ended: tick, then wait for an end, a stop or the next tick.
            if (tick) tick();
            childSignal.WaitForTick();
        }
    }
    pool.outcome.stopped = StopRequested().load();
    return pool.outcome;
}
