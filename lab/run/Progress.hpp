#pragma once

#include <chrono>
#include <iosfwd>

// A one-line progress display on stderr: replicas done, passes, rate and time
// left, redrawn at most a few times a second. Off, it prints nothing.
class Progress {
public:
    Progress(bool on, long replicas, long passesPerReplica);
    void ReplicaDone();
    void Pass(long passesDone);  // within the current replica
    void Finish();

private:
    void Draw(bool force);

    bool on_;
    long replicas_;
    long passesPerReplica_;
    long replicasDone_ = 0;
    long passesDone_ = 0;   // within the current replica
    long passesTotal_ = 0;  // over the run
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastDraw_;
};
