/*
 * Turns the pass counts that the workers keep into a one-line report on stderr, with the rate and
 * an estimate of the time left. A tick draws only when the period since the last draw is over, so
 * the caller may tick as often as it likes. Each draw takes a fresh snapshot of the counters, and
 * functions without state turn it into text. The caller must report each ended task, since a count
 * alone does not show that a task stopped below its bound.
 */
#include "lab/processes/Progress.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "lab/processes/PassCounts.hpp"

namespace {

// A terminal's line is redrawn four times a second, fast enough to look
// alive and slow enough not to flicker; a log gets one line a second.
constexpr auto terminalPeriod = std::chrono::milliseconds(250);
constexpr auto logPeriod = std::chrono::seconds(1);

}  // namespace

double SecondsLeft(const ProgressFigures& f) {
    // Minus one stands for unknown. Past this line the rate is above zero, so the divisions by it
    // are sound.
    if (f.workDone <= 0 || f.seconds <= 0) return -1;
    const double rate = f.workDone / f.seconds;
    const double all = std::max(0.0, f.workPlanned - f.workDone) / rate;
    // With 4 workers and 100 units done in 10 s the rate is 10. If 40 units are left, all in one
    // task, sharing them would take 4 s, but one worker has a quarter of the rate and needs 40 * 4
    // / 10 = 16 s.
    const double longest = f.workers > 1 ? f.longestTaskLeft * f.workers / rate : 0;
    return std::max(all, longest);
}

std::string ClockText(long seconds) {
    if (seconds < 0) seconds = 0;
    char text[32];
    if (seconds >= 3600) {
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    } else {
        std::snprintf(text, sizeof text, "%ld:%02ld", seconds / 60, seconds % 60);
    }
    return text;
}

std::string ProgressLine(const ProgressFigures& f) {
    char head[160];
    const double rate = f.seconds > 0 ? static_cast<double>(f.passesDone) / f.seconds : 0;
    std::snprintf(head, sizeof head, "replicas %ld/%ld, passes %ld/%ld, %.0f passes/s", f.replicasDone, f.replicas,
                  f.passesDone, f.passesPlanned, rate);
    std::string line = head;
    if (f.replicas > 0 && f.replicasDone >= f.replicas) return line + ", done in " + ClockText(std::lround(f.seconds));
    const double left = SecondsLeft(f);
    return line + (left < 0 ? ", time left not yet known" : ", " + ClockText(std::lround(left)) + " left");
}

// The counts are held by reference and must outlive the display. The done flags are sized by the
// counters, not by the tasks, because they are indexed by task number.
ProgressDisplay::ProgressDisplay(bool on, bool terminal, std::vector<ProgressTask> tasks, const PassCounts& counts,
                                 int workers)
    : on_(on),
      terminal_(terminal),
      tasks_(std::move(tasks)),
      counts_(counts),
      workers_(std::max(1, workers)),
      done_(counts.Size(), false),
      start_(std::chrono::steady_clock::now()),
      lastDraw_(start_) {
    if (on_) Draw();  // from the start, before any pass is done
}

void ProgressDisplay::TaskDone(std::size_t task) {
    // A task reported twice counts once.
    if (task < done_.size() && !done_[task]) {
        done_[task] = true;
        ++replicasDone_;
    }
}

void ProgressDisplay::Tick() {
    if (!on_) return;
    const auto now = std::chrono::steady_clock::now();
    const std::chrono::steady_clock::duration period =
        terminal_ ? std::chrono::steady_clock::duration(terminalPeriod) : std::chrono::steady_clock::duration(logPeriod);
    if (now - lastDraw_ >= period) Draw();
}

void ProgressDisplay::Finish() {
    if (!on_) return;
    Draw();
    if (terminal_) std::fprintf(stderr, "\n");
    std::fflush(stderr);
}

ProgressFigures ProgressDisplay::Figures() const {
    ProgressFigures f;
    f.replicas = static_cast<long>(tasks_.size());
    f.replicasDone = replicasDone_;
    for (const ProgressTask& t : tasks_) {
        // Read once, so that the sums below agree with each other while the worker goes on
        // counting.
        const long passes = counts_.Get(t.task);
        // An ended task needs no more; a running one at most its bound.
        const long planned = done_[t.task] ? passes : std::max(passes, t.passes);
        f.passesDone += passes;
        f.passesPlanned += planned;
        f.workDone += static_cast<double>(passes) * t.passCost;
        f.workPlanned += static_cast<double>(planned) * t.passCost;
        f.longestTaskLeft = std::max(f.longestTaskLeft, static_cast<double>(planned - passes) * t.passCost);
    }
    f.workers = workers_;
    f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    return f;
}

void ProgressDisplay::Draw() {
    lastDraw_ = std::chrono::steady_clock::now();
    const std::string line = ProgressLine(Figures());
    if (terminal_) {
        // Spaces clear what a longer line before left on the terminal.
        std::fprintf(stderr, "\r%s   ", line.c_str());
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    std::fflush(stderr);
}
