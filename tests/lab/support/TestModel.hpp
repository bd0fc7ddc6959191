#pragma once

#include <nlohmann/json.hpp>

#include "lab/core/LabModel.hpp"

// A model record with two figures and no operations, for the tests of the
// pieces that read only a model's names (aggregation, files).
inline LabModel TwoFigureModel(int theoryMinLength = 1) {
    LabModel model{};
    model.programName = "test_lab";
    model.description = "test";
    model.figureNames = {"conversion", "pdi"};
    model.SettingsJson = [](const LabSettings& s) { return nlohmann::json{{"unbonding", s.unbonding}}; };
    model.TheoryMinLength =
        theoryMinLength > 1 ? [](const LabSettings&) { return 2; } : [](const LabSettings&) { return 1; };
    model.theoryPopulation = "started";
    return model;
}
