#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "lab/core/LabSettings.hpp"
#include "lab/statistics/Aggregation.hpp"

// Flory's most-probable distribution at the measured extent of reaction p.
nlohmann::json CompareStepGrowthWithTheory(const LabSettings& settings, const Aggregate& aggregate);
std::vector<double> StepGrowthTheoryFractions(const LabSettings& settings, const Aggregate& aggregate, int maxLength);
