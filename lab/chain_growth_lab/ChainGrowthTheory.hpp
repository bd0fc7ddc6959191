#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "lab/core/LabSettings.hpp"
#include "lab/statistics/Aggregation.hpp"

// The law the chain-growth mechanism implies for the started chains: with
// termination, a geometric distribution from 2 with alpha from the measured
// mean length; without, Poisson (multinomial at full conversion).
// 2 with termination (the started chains), 1 without (every chain, a waiting
// initiator being a chain that has added no monomer).
int ChainGrowthTheoryMinLength(const LabSettings& settings);
nlohmann::json CompareChainGrowthWithTheory(const LabSettings& settings, const Aggregate& aggregate);
std::vector<double> ChainGrowthTheoryFractions(const LabSettings& settings, const Aggregate& aggregate, int maxLength);
