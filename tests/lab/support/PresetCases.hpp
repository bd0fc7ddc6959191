#pragma once

// --preset on a model's command line: a table of arguments and the settings
// they must give, written from the regimes' commands in
// docs/what-space-does.md, and the refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lab/run/LabOptions.hpp"

struct PresetCase {
    std::string name;
    std::vector<std::string> arguments;
    // The settings that must differ from the defaults, and nothing else:
    // beads, energy, passes, replicas, the preset and the model's own.
    LabSettings expected;
};

// The settings a run parses from `arguments`, which must be accepted.
inline LabSettings ParsedFrom(const LabModel& model, const std::vector<std::string>& arguments) {
    LabSettings settings;
    const ParseOutcome outcome = ParseLabSettings(model, arguments, settings);
    EXPECT_TRUE(outcome.run) << outcome.error;
    return settings;
}

inline void ExpectPresetGives(const LabModel& model, const PresetCase& c) {
    const LabSettings s = ParsedFrom(model, c.arguments);
    EXPECT_EQ(s.beads, c.expected.beads);
    EXPECT_EQ(s.energy, c.expected.energy);
    EXPECT_EQ(s.passes, c.expected.passes);
    EXPECT_EQ(model.SettingsJson(s), model.SettingsJson(c.expected));  // the model's own
    EXPECT_EQ(s.replicas, c.expected.replicas);
    EXPECT_EQ(s.preset, c.expected.preset);
}

// A usage error, status 2, one line that names what --preset takes.
inline void ExpectPresetRefused(const LabModel& model, const std::vector<std::string>& arguments,
                                const std::string& named) {
    LabSettings settings;
    const ParseOutcome outcome = ParseLabSettings(model, arguments, settings);
    EXPECT_FALSE(outcome.run);
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_NE(outcome.error.find("--preset"), std::string::npos) << outcome.error;
    EXPECT_NE(outcome.error.find(named), std::string::npos) << outcome.error;
    EXPECT_EQ(outcome.error.find('\n'), std::string::npos) << outcome.error;
}
