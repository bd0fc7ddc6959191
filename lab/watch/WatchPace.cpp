#include "lab/watch/WatchPace.hpp"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

namespace {

// 1, 2, 3 and 5 in every decade from 0.1 to 5000.
constexpr double ladder[] = {0.1, 0.2, 0.3, 0.5,  1,    2,    3,    5,    10,   20,   30,  50,
                             100, 200, 300, 500, 1000, 2000, 3000, 5000};
constexpr int ladderSize = sizeof(ladder) / sizeof(ladder[0]);
// Paces within this factor of a rung count as that rung.
constexpr double sameRung = 1e-9;

// A tenth of a second: the most of a late frame's time that counts.
constexpr double longestFrame = 0.1;

}  // namespace

double StartingPace(const LabModel& model, const LabSettings& settings) {
    if (settings.speed > 0) return settings.speed;
    for (const LabPreset& preset : model.presets)
        if (preset.name == settings.preset) return preset.passesPerSecond;
    return watchDefaultSpeed;
}

double FasterPace(double speed) {
    for (double rung : ladder)
        if (rung > speed * (1 + sameRung)) return rung;
    return ladder[ladderSize - 1];
}

double SlowerPace(double speed) {
    for (int i = ladderSize - 1; i >= 0; --i)
        if (ladder[i] < speed * (1 - sameRung)) return ladder[i];
    return ladder[0];
}

std::string PaceText(double passesPerSecond) {
    std::ostringstream out;
    out << std::setprecision(4) << passesPerSecond << (passesPerSecond == 1 ? " pass/s" : " passes/s");
    return out.str();
}

long StepBudget::StepsFor(double seconds, double passesPerSecond) {
    owed_ += std::clamp(seconds, 0.0, longestFrame) * passesPerSecond * stepsPerPass;
    const double whole = std::floor(owed_);
    owed_ -= whole;
    return static_cast<long>(whole);
}
