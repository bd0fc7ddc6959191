#pragma once

#include <string>
#include <vector>

#include "lab/core/LabModel.hpp"
#include "lab/core/LabSettings.hpp"

// The texts of the live view's bars, as pure functions of what they show.

// What the window shows of the run, for its settings line.
struct WatchedTask {
    int replica = 0;      // the watched replica's index
    std::string setting;  // in a sweep, the setting's folder ("termination=400"); empty otherwise
    int settingIndex = 0, settingCount = 1;
};

// The run's settings that differ from the defaults, as "name value" in the
// options' names and order of the run's record: "initiators 20", "energy
// 0", "angles off", "snapshot-at 0.5,0.8". The box side only when it is
// given; the replicas are the settings line's own.
std::vector<std::string> SettingsDifferences(const LabModel& model, const LabSettings& settings);

// The settings line: the program, the preset, the settings that differ from
// the defaults, the seed, which replica of how many, and in a sweep which
// setting:
//   chain_growth_lab   preset terminating   initiators 20, energy 0, ...
//   seed 1   replica 1 of 8   setting termination=400 (2 of 3)
std::string SettingsLine(const LabModel& model, const LabSettings& settings, const WatchedTask& task);

enum class RunState { Running, Paused, Finished };
// "running", "paused", "finished".
const char* StateName(RunState state);

// What the status line shows.
struct StatusFigures {
    long pass = 0, passes = 0;
    std::vector<double> figures;  // the watched replica's latest, in the model's order
    double pace = 1;              // passes a second asked for
    double reached = -1;          // passes a second measured over the last second; < 0: none yet
    RunState state = RunState::Running;
    int replicas = 1;
    bool othersDone = false;
};
// "pass 505 of 1000   conversion 0.133   X_n 8.00   PDI 1.16   speed 5
// passes/s (+/-)   running   other replicas running"; the speed says what
// is reached (to two significant digits) when that is less than 90 % of
// what is asked.
std::string StatusLine(const LabModel& model, const StatusFigures& shown);
