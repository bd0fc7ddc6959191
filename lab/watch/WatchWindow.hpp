#pragma once

#include <atomic>

#include "lab/core/LabModel.hpp"
#include "lab/core/LabSettings.hpp"
#include "lab/core/ReplicaResult.hpp"
#include "lab/watch/FrameRecord.hpp"
#include "lab/watch/WatchModel.hpp"
#include "lab/watch/WatchText.hpp"

// Runs one replica in a window, live, and returns its result as a worker
// would have returned it. The keys:
//
//   key              effect
//   Space            pause / resume (--paused starts paused, "Space starts" on the box)
//   N                one more reaction pass (while paused)
//   + / -            a faster / slower pace, along 0.1, 0.2, 0.3, 0.5, 1, 2, ... 5000 passes a second
//   R                the same replica again from its seed (paused if it was)
//   1, 2, 3          the time curve: conversion, X_n, PDI
//   C                the distribution as bars or as its cumulative weight fraction
//   L                the distribution's y axis linear or logarithmic
//   F                full screen and back
//   S                a PNG of the whole window into settings.out; its name on stderr
//   Escape, close    end: a replica or other replicas still running are
//                    stopped as SIGINT stops them (RequestStop)
//
// A right-button drag in the box pans it. The window may be resized: the
// box and the plots are laid out and drawn anew at the new size. SIGINT or
// SIGTERM ends the window as Escape does. Throws std::runtime_error when
// the window or its resources cannot be opened.
//
// With `record` (the frame benchmark), the window ends by itself after
// record->frames frames and records how long each took.
ReplicaResult WatchReplica(const LabModel& model, const WatchModel& watch, const LabSettings& settings,
                           const WatchedTask& task, const std::atomic<bool>& othersDone,
                           FrameRecord* record = nullptr);
