/*
 * Turns settings and figures into the text of the live view's bars, keeping no state between
 * calls. The settings line is built from the differences between two JSON records, one of the
 * run's settings and one of default settings, each value formatted by its JSON type. The status
 * line looks its figures up by name in the model's list and mentions the measured pace only when
 * it falls clearly short.
 */
#include "lab/watch/WatchText.hpp"

#include <cmath>
#include <iomanip>
#include <sstream>

#include <nlohmann/json.hpp>

#include "lab/run_folder/ReplicaFile.hpp"
#include "lab/watch/WatchPace.hpp"

namespace {

// Between the parts of a bar's line.
const std::string gap = "    ";

// A setting's value as the options take it: numbers in their shortest
// form, booleans on and off, lists comma-separated.
std::string ValueText(const nlohmann::json& value) {
    if (value.is_boolean()) return value.get<bool>() ? "on" : "off";
    // Integers bypass the stream below, whose six digits would turn 1234567 into 1.23457e+06.
    if (value.is_number_integer() || value.is_number_unsigned()) return value.dump();
    if (value.is_number()) {
        std::ostringstream out;
        out << std::setprecision(6) << value.get<double>();
        return out.str();
    }
    if (value.is_array()) {
        std::string text;
        // Each item goes through this function again, so 0.5 and 0.8 in an array become "0.5,0.8".
        for (const nlohmann::json& item : value) text += (text.empty() ? "" : ",") + ValueText(item);
        return text;
    }
    return value.is_null() ? "off" : value.dump();
}

// A record's key as the option is named: "max_angle" is --max-angle.
std::string OptionName(std::string key) {
    for (char& c : key)
        if (c == '_') c = '-';
    return key;
}

// Names and figures are matched by position, and the loop stops at the shorter list. A name not
// found and a figure that is not finite both give "-".
std::string Figure(const LabModel& model, const std::vector<double>& figures, const char* name, int digits) {
    for (std::size_t i = 0; i < model.figureNames.size() && i < figures.size(); ++i)
        if (model.figureNames[i] == name) {
            if (!std::isfinite(figures[i])) return "-";
            std::ostringstream out;
            out << std::fixed << std::setprecision(digits) << figures[i];
            return out.str();
        }
    return "-";
}

// The C library's pow and log10 round a pace shown on the screen: they
// change no file.
// A pace measured, to two significant digits: 2.483 is 2.5.
double RoundedPace(double pace) {
    // Written as a negation so that NaN is caught along with zero and negative paces, for which
    // log10 has no finite result.
    if (!(pace > 0)) return 0;
    // The scale is the place of the second digit: 248.3 has a floored logarithm of 2, so the scale
    // is 10, and 24.83 rounds to 25, giving 250.
    const double scale = std::pow(10.0, std::floor(std::log10(pace)) - 1);
    return std::round(pace / scale) * scale;
}

}  // namespace

std::vector<std::string> SettingsDifferences(const LabModel& model, const LabSettings& settings) {
    // Both sides come from ReplicaIdentity, so that values are compared in the same recorded form.
    const nlohmann::json now = ReplicaIdentity(model, settings).at("settings");
    const nlohmann::json defaults = ReplicaIdentity(model, LabSettings{}).at("settings");
    std::vector<std::string> differences;
    for (auto it = now.begin(); it != now.end(); ++it) {
        if (it.key() == "box_given" || (it.key() == "box" && !(settings.box > 0))) continue;
        // A key that the default record lacks counts as a difference.
        if (defaults.contains(it.key()) && defaults.at(it.key()) == it.value()) continue;
        differences.push_back(OptionName(it.key()) + " " + ValueText(it.value()));
    }
    return differences;
}

std::string SettingsLine(const LabModel& model, const LabSettings& settings, const WatchedTask& task) {
    std::string line = model.programName;
    if (!settings.preset.empty()) line += gap + "preset " + settings.preset;
    std::string differences;
    for (const std::string& d : SettingsDifferences(model, settings)) differences += (differences.empty() ? "" : ", ") + d;
    line += gap + (differences.empty() ? std::string("the defaults") : differences);
    line += gap + "seed " + std::to_string(settings.seed);
    // Indices count from 0 and are shown from 1: index 0 of 8 replicas reads "replica 1 of 8".
    line += gap + "replica " + std::to_string(task.replica + 1) + " of " + std::to_string(settings.replicas);
    if (!task.setting.empty())
        line += gap + "setting " + task.setting + " (" + std::to_string(task.settingIndex + 1) + " of " +
                std::to_string(task.settingCount) + ")";
    return line;
}

const char* StateName(RunState state) {
    switch (state) {
        case RunState::Running: return "running";
        case RunState::Paused: return "paused";
        case RunState::Finished: return "finished";
    }
    return "";
}

std::string StatusLine(const LabModel& model, const StatusFigures& shown) {
    std::ostringstream line;
    line << "pass " << shown.pass << " of " << shown.passes << gap << "conversion "
         << Figure(model, shown.figures, "conversion", 3) << gap << "X_n " << Figure(model, shown.figures, "xn", 2)
         << gap << "PDI " << Figure(model, shown.figures, "pdi", 2) << gap << "speed " << PaceText(shown.pace);
    // At a pace of 5 the limit is 4.5: a measured 4.6 adds nothing, 4.2 is shown. The test for >=
    // 0 leaves out the -1 that stands before the first measurement.
    if (shown.state == RunState::Running && shown.reached >= 0 && shown.reached < 0.9 * shown.pace)
        line << ", reaching " << PaceText(RoundedPace(shown.reached));
    line << " (+/-)" << gap << StateName(shown.state);
    if (shown.replicas > 1) line << gap << (shown.othersDone ? "other replicas done" : "other replicas running");
    return line.str();
}
