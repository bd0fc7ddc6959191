#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

class PassCounts;

// The progress line of a run: replicas done, passes done over every worker as
// they happen, the rate, and the time left at the rate of all the workers.
//
// The time left is the work still allowed divided by the work done so far per
// second. Work is passes weighted by what a pass costs (its beads: a pass's
// Brownian steps move every bead), so that a sweep over cheap and costly
// settings is not judged by its cheap ones alone. A replica that ends before
// its last pass (at its conversion target) gives back the passes it did not
// need.

// What the line shows, at one moment.
struct ProgressFigures {
    long replicasDone = 0;
    long replicas = 0;       // to run here (those already on disk not counted)
    long passesDone = 0;     // over every worker, ended or running
    long passesPlanned = 0;  // done, and still allowed to run
    double workDone = 0;     // passes weighted by their cost
    double workPlanned = 0;
    double seconds = 0;  // since the workers started
    double longestTaskLeft = 0;  // the most work one task has still to do
    int workers = 1;             // running tasks side by side
};

// Seconds left at the rate so far; negative while no work is done to
// measure it by. No less than the longest task's work left at one worker's
// share of the rate, since a task runs on one worker: the last replicas of a
// run end no sooner for the workers that have nothing left to do.
double SecondsLeft(const ProgressFigures& figures);

// "0:07", "12:34", "1:02:03": minutes and seconds, with hours from one hour.
std::string ClockText(long seconds);

// "replicas 3/8, passes 1200/8000, 480 passes/s, 0:14 left".
std::string ProgressLine(const ProgressFigures& figures);

// One task of the run, as progress counts it.
struct ProgressTask {
    std::size_t task;    // its number, an index into the pass counts
    long passes;         // the most it runs
    double passCost;     // the cost of one of its passes (its beads)
};

// The line on stderr, drawn from the pass counts that the workers keep. On a
// terminal it is redrawn in place a few times a second; elsewhere (a log) it
// is a line of its own once a second. Off, it prints nothing.
class ProgressDisplay {
public:
    ProgressDisplay(bool on, bool terminal, std::vector<ProgressTask> tasks, const PassCounts& counts,
                    int workers = 1);

    void TaskDone(std::size_t task);  // a worker ended its task
    void Tick();                      // draws the line when it is due
    void Finish();                    // the last line

    ProgressFigures Figures() const;

private:
    void Draw();

    bool on_;
    bool terminal_;
    std::vector<ProgressTask> tasks_;
    const PassCounts& counts_;
    int workers_;
    std::vector<bool> done_;  // by task number
    long replicasDone_ = 0;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastDraw_;
};
