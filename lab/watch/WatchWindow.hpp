#pragma once

#include <atomic>
#include <vector>

#include "lab/core/LabModel.hpp"
#include "lab/core/LabSettings.hpp"
#include "lab/core/ReplicaResult.hpp"
#include "lab/watch/WatchModel.hpp"

// Runs one replica in a window, live, and returns its result as a worker
// would have returned it. The keys:
//
//   key              effect
//   Space            pause / resume
//   N                one more reaction pass (while paused)
//   + / -            10 more / fewer Brownian steps per frame (not below 0)
//   1, 2, 3          the time curve: conversion, X_n, PDI
//   S                a PNG of the whole window into settings.out; its name on stderr
//   Escape, close    end: a replica or other replicas still running are
//                    stopped as SIGINT stops them (RequestStop)
//
// A right-button drag in the box pans it. SIGINT or SIGTERM ends the window
// as Escape does. Throws std::runtime_error when the window or its resources
// cannot be opened.
//
// With `record` (the frame benchmark), the window ends by itself after
// record->frames frames and records how long each took.
struct FrameRecord {
    long frames = 0;
    std::vector<double> workMilliseconds;      // from a frame's start until it is handed to display
    std::vector<double> intervalMilliseconds;  // from one frame shown to the next
    long plotPages = 0;                        // pages the plots' thread drew meanwhile
};
ReplicaResult WatchReplica(const LabModel& model, const WatchModel& watch, const LabSettings& settings, int replica,
                           const std::atomic<bool>& othersDone, FrameRecord* record = nullptr);

// The programs' steps per frame at their start, the live view's too.
constexpr int watchStartStepsPerFrame = 250;
// Passes between the snapshots the plots are drawn from: the figures every
// other pass give smooth curves at the default 2.5 passes a frame, and the
// observation they cost (a walk over every bead) stays a small part of a
// frame's stepping.
constexpr long watchSnapshotEvery = 2;
