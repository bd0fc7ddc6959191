#pragma once

#include <vector>

// What the frame benchmark records of a live view: with it, the window ends
// by itself after `frames` frames and records how long each took.
struct FrameRecord {
    long frames = 0;
    std::vector<double> workMilliseconds;      // from a frame's start until it is handed to display
    std::vector<double> intervalMilliseconds;  // from one frame shown to the next
    long plotPages = 0;                        // pages the plots' thread drew meanwhile
    long passes = 0;                           // reaction passes the replica made meanwhile
};
