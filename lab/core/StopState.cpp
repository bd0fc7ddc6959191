/*
 * Keeps the process-wide stop state that ordinary code and signal handlers share, in lock-free
 * atomics and a fixed buffer. CountStopSignal raises the flag and the count; StopWritesOnSignal
 * saves that count as a baseline, which WritesStopped compares with later counts.
 */
#include "lab/core/StopState.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

namespace {

std::atomic<bool> stopRequested{false};
std::atomic<int> stopSignals{0};
std::atomic<int> signalsBeforeWrites{-1};  // -1: writes do not stop

static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "the stop state is changed from a signal handler");

std::atomic<long> drawingProcess{0};
static_assert(std::atomic<long>::is_always_lock_free, "the drawing process is read by a signal handler");

// Long enough for any path the lab writes; a longer one is not noted.
char temporaryFile[4096];

}  // namespace

sigset_t StopSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : stopSignalNumbers) sigaddset(&set, signal);
    return set;
}

sigset_t StopAndEndNowSignalSet() {
    sigset_t set = StopSignalSet();
    sigaddset(&set, endNowSignal);
    return set;
}

const std::atomic<bool>& StopRequested() { return stopRequested; }

int CountStopSignal() {
    stopRequested.store(true);
    // fetch_add returns the count before this signal, so adding 1 gives each handler its own
    // number.
    return stopSignals.fetch_add(1) + 1;
}

void AskForStop() { stopRequested.store(true); }

// If one signal has already come, the baseline is 1 and WritesStopped turns true at the second.
void StopWritesOnSignal() { signalsBeforeWrites.store(stopSignals.load()); }

bool WritesStopped() {
    const int before = signalsBeforeWrites.load();
    return before >= 0 && stopSignals.load() > before;
}

void NoteTemporaryFile(const char* path) {
    // Blocked while the copy is made, so that a handler never reads half a name.
    const sigset_t signals = StopAndEndNowSignalSet();
    sigset_t previous;
    sigprocmask(SIG_BLOCK, &signals, &previous);
    const std::size_t length = std::strlen(path);
    if (length < sizeof temporaryFile) {
        std::memcpy(temporaryFile, path, length + 1);
    } else {
        // An empty name makes RemoveTemporaryFile skip the unlink; a truncated one could name
        // another file.
        temporaryFile[0] = '\0';
    }
    // Restoring the old mask, rather than unblocking, keeps signals blocked that the caller had
    // blocked.
    sigprocmask(SIG_SETMASK, &previous, nullptr);
}

void NoteDrawingProcess(long pid) { drawingProcess.store(pid); }

void RemoveTemporaryFile() {
    const long drawer = drawingProcess.load();
    // Only a positive number names a single process: kill with 0 would signal the whole process
    // group.
    if (drawer > 0) {
        kill(static_cast<pid_t>(drawer), SIGKILL);
        waitpid(static_cast<pid_t>(drawer), nullptr, 0);
    }
    if (temporaryFile[0] != '\0') unlink(temporaryFile);
}
