#include "lab/plots/PlotProcess.hpp"

#include <fcntl.h>
#include <malloc.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <glib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>

#include "lab/core/StopState.hpp"

namespace {

// In the drawing process: the pipe's end its failure is written to.
int reasonPipe = -1;

void WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

[[noreturn]] void Fail(const std::string& reason) {
    WriteAll(reasonPipe, reason.data(), reason.size());
    _exit(1);
}

// GLib's messages in the drawing process: a fatal one (it could not create
// a thread) is the plot's failure, and the process ends before GLib stops it
// with a trap; the others are printed as GLib prints them.
void OnLibraryMessage(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer data) {
    if ((level & (G_LOG_FLAG_FATAL | G_LOG_LEVEL_ERROR)) == 0) {
        g_log_default_handler(domain, level, message, data);
        return;
    }
    Fail(message ? message : "a fatal error in the plotting libraries");
}

[[noreturn]] void Draw(const std::function<void()>& draw, int fd) {
    reasonPipe = fd;
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // ends with the run, however it ends
    if (getppid() == 1) _exit(1);      // the run ended before the line above
    signal(SIGINT, SIG_IGN);
    signal(SIGTERM, SIG_IGN);
    signal(SIGHUP, SIG_IGN);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    g_log_set_default_handler(OnLibraryMessage, nullptr);
    // The text's threads (Pango's) share one heap: a heap of their own
    // would reserve 64 MB of address space each, which a limit on it
    // (ulimit -v) refuses with no memory in use.
    mallopt(M_ARENA_MAX, 1);
    try {
        draw();
    } catch (const std::exception& error) {
        Fail(error.what());
    } catch (...) {
        Fail("an unknown error");
    }
    // _exit: the copy's atexit handlers and open output belong to the run.
    _exit(0);
}

// The drawing process `pid` ended: how, once it is reaped, with the reason
// it wrote into `fd`.
void Reap(pid_t pid, int fd) {
    std::string reason;
    char buffer[512];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        reason.append(buffer, static_cast<std::size_t>(got));
    }
    close(fd);
    int status = 0;
    pid_t reaped;
    while ((reaped = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {}
    NoteDrawingProcess(0);
    if (reaped < 0) throw std::runtime_error("the drawing process was lost");
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        const char* name = strsignal(signal);
        throw std::runtime_error("the drawing process was killed by signal " + std::to_string(signal) +
                                 (name ? std::string(" (") + name + ")" : ""));
    }
    if (WEXITSTATUS(status) == 0 && reason.empty()) return;
    if (!reason.empty()) throw std::runtime_error(reason);
    throw std::runtime_error("the drawing process ended with status " + std::to_string(WEXITSTATUS(status)));
}

}  // namespace

void DrawInPlotProcess(const std::function<void()>& draw) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("cannot start the drawing: ") + std::strerror(errno));
    std::fflush(nullptr);  // nothing buffered is written twice
    // The stop signals wait until the drawing process is noted, so that a
    // second one's removal of the temporaries always ends it first.
    const sigset_t signals = StopAndEndNowSignalSet();
    sigset_t previous;
    sigprocmask(SIG_BLOCK, &signals, &previous);
    const pid_t pid = fork();
    if (pid < 0) {
        const int error = errno;
        sigprocmask(SIG_SETMASK, &previous, nullptr);
        close(ends[0]);
        close(ends[1]);
        throw std::runtime_error(std::string("cannot start the drawing: ") + std::strerror(error));
    }
    if (pid == 0) {
        close(ends[0]);
        Draw(draw, ends[1]);
    }
    NoteDrawingProcess(pid);
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    close(ends[1]);
    Reap(pid, ends[0]);
}
