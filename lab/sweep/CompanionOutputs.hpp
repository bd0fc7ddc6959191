#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lab/core/LabModel.hpp"
#include "lab/core/LabSettings.hpp"
#include "lab/core/WellMixedTaskResult.hpp"
#include "lab/statistics/Aggregation.hpp"
#include "lab/statistics/KernelEstimates.hpp"
#include "lab/statistics/WellMixedComparison.hpp"

// What a setting's companions of the box give its outputs, from its task
// files: the comparison with the well-mixed model, the box's measured
// kernel, and with --kernel-from the kernel model's comparison; their files
// written, their summary objects, and the lines the end of the run prints.
struct CompanionOutputs {
    WellMixedComparison wellMixed;
    KernelEstimate kernel;
    bool kernelModelRan = false;
    WellMixedComparison kernelModel;
    nlohmann::json sections = nlohmann::json::object();  // "well_mixed", "kernel", "kernel_model"
    std::vector<std::string> lines;                        // to print, each with its heading
};

// Writes the companions' files into dir and returns what they gave; reads the
// laws' well-mixed parameters into `aggregate`. Throws std::runtime_error
// naming a file that failed.
CompanionOutputs WriteCompanionOutputs(const std::string& dir, const std::string& folder, const LabModel& model,
                                       const LabSettings& settings, const std::vector<ReplicaResult>& results,
                                       const std::vector<WellMixedTaskResult>& tasks, Aggregate& aggregate);
