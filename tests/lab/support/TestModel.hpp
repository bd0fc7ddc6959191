#pragma once

#include <nlohmann/json.hpp>

#include "lab/core/LabModel.hpp"

// The test model's own settings: one number, as a model's setting.
struct TestModelSettings {
    double unbonding = 0;
};
inline TestModelSettings& TestSettingsOf(LabSettings& s) { return s.model.As<TestModelSettings>(); }
inline const TestModelSettings& TestSettingsOf(const LabSettings& s) { return s.model.As<TestModelSettings>(); }

// A model record with two figures and no operations, for the tests of the
// pieces that read only a model's names (aggregation, files).
inline LabModel TwoFigureModel(int theoryMinLength = 1) {
    LabModel model{};
    model.programName = "test_lab";
    model.description = "test";
    model.figureNames = {"conversion", "pdi"};
    model.SettingsJson = [](const LabSettings& s) {
        return nlohmann::json{{"unbonding", TestSettingsOf(s).unbonding}};
    };
    model.TheoryMinLength =
        theoryMinLength > 1 ? [](const LabSettings&) { return 2; } : [](const LabSettings&) { return 1; };
    model.theoryPopulation = "started";
    return model;
}
