#pragma once

#include <string>

#include "lab/core/LabModel.hpp"
#include "lab/core/LabSettings.hpp"

// The live view's pace: reaction passes a second on the screen (a pass is
// 100 Brownian steps), set with --speed, a preset's pace or the default,
// and changed with + and - along a ladder of round values.

// The pace the view starts at: --speed, else the preset's, else
// watchDefaultSpeed.
double StartingPace(const LabModel& model, const LabSettings& settings);

// The next round pace above or below `speed` (0.1, 0.2, 0.3, 0.5, 1, 2, 3,
// 5, 10, ... 5000: watchSlowestSpeed to watchFastestSpeed), held at the
// ends.
double FasterPace(double speed);
double SlowerPace(double speed);

// "5 passes/s", "1 pass/s", "0.5 passes/s".
std::string PaceText(double passesPerSecond);

// The Brownian steps owed to the pace, frame by frame: `seconds` since the
// last frame (at most a tenth of a second counts, so that a stalled frame
// does not bring a burst) at `passesPerSecond`, with the fraction of a step
// left over carried to the next frame.
class StepBudget {
public:
    long StepsFor(double seconds, double passesPerSecond);
    void Reset() { owed_ = 0; }

private:
    double owed_ = 0;
};

// Brownian steps in a reaction pass, as the programs' schedule has them.
constexpr int stepsPerPass = 100;
