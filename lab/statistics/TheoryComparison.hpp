#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "lab/core/LabSettings.hpp"
#include "lab/statistics/Aggregation.hpp"

struct Theory;

// The number of chains in a histogram and their mean length.
struct PooledLengths {
    double chains = 0;
    double meanLength = 0;  // NaN without chains
};
PooledLengths PooledLengthsOf(const std::vector<long>& counts);

// The summary's theory comparison, the same for every model: the regime, the
// chains compared, the law with its parameters and their sources, the
// dispersity it predicts beside the measured one, and the total variation
// distance of the pooled final chains to the law with its noise floor.
// `choose` builds the law from the measurement and throws std::domain_error
// when the measurement leaves it undefined; the summary then says why.
// `figurePrefix` names the measured figures of those chains ("started_" or "").
nlohmann::json CompareMeasuredWithTheory(const LabSettings& settings, const Aggregate& aggregate,
                                         const std::string& regime, const std::string& population,
                                         const std::string& figurePrefix, const std::function<Theory()>& choose);

// The law's number fractions for lengths 0..maxLength, or none when `choose`
// finds no law.
std::vector<double> TheoryFractionsOrNone(const std::function<Theory()>& choose, int maxLength);

// The seed of the noise floor's own generator, from the run's seed.
std::uint32_t NoiseSeed(const LabSettings& settings);
