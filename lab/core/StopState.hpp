#pragma once

#include <signal.h>

#include <atomic>
#include <stdexcept>

// What the stop signals (SIGINT, SIGTERM) change, at the bottom of the lab so
// that every layer can read it; the handlers that change it belong to the
// worker pool. The first signal asks for a stop: replicas end at their next
// pass, and a run writing its files stops before the next one. A second ends
// the process at once, after removing the file it was writing.

// The stop signals, the one list of them.
inline constexpr int stopSignalNumbers[] = {SIGINT, SIGTERM};
// The signal that ends a worker at once: sent by its caller on a second stop
// signal, and by the kernel when the caller dies (PR_SET_PDEATHSIG). A
// terminal's hang-up means the same.
inline constexpr int endNowSignal = SIGHUP;
// The stop signals as a set; with endNowSignal too, every signal whose
// handler may remove the file being written.
sigset_t StopSignalSet();
sigset_t StopAndEndNowSignalSet();

// True once a stop signal has come.
const std::atomic<bool>& StopRequested();
// Called by a stop signal's handler (async-signal-safe): asks for the stop
// and returns how many stop signals have come, this one included.
int CountStopSignal();
// Asks for the stop from within the process (a live view's Escape), as a
// first signal does, without counting as a signal: a signal after it is
// still the first, and only a second one ends the process at once.
void AskForStop();

// From now on, a stop signal makes the next file commit fail with
// StoppedWhileWriting: the files already complete stay, the one in progress
// is discarded. Signals that came before do not count.
void StopWritesOnSignal();
// True when a stop signal came after StopWritesOnSignal().
bool WritesStopped();

struct StoppedWhileWriting : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The temporary file this process is writing, as a fixed copy that a signal
// handler can read: NoteTemporaryFile before the file is made;
// RemoveTemporaryFile (async-signal-safe) unlinks it, whether or not it was
// renamed meanwhile, since a temporary name is used only once.
void NoteTemporaryFile(const char* path);
void RemoveTemporaryFile();
// The process that draws this process's plots into their temporaries
// (PlotProcess.hpp), 0 for none: RemoveTemporaryFile ends it and waits for it
// first, since it could otherwise write the temporary again once removed.
void NoteDrawingProcess(long pid);
