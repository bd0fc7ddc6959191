/*
 * Compares the chains measured in a set of replicas with a theoretical law and records the result
 * as JSON. The caller passes a function that builds the law; if it throws, the record holds the
 * reason in place of a law and stops there. Otherwise the measured averages are set beside the
 * predicted ones, the pooled histogram gives a second PDI, and a distance between that histogram
 * and the law is added, with its own reason when it cannot be had.
 */
#include "lab/statistics/TheoryComparison.hpp"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "lab/core/JsonNumbers.hpp"
#include "lab/statistics/DistributionDistance.hpp"
#include "lab/statistics/Theory.hpp"

// The index is the chain length. Counts {0, 2, 1} give 3 chains, 4 beads and a mean of 4/3. Entry
// 0 would add chains but no beads, and so lower the mean.
PooledLengths PooledLengthsOf(const std::vector<long>& counts) {
    PooledLengths p;
    double beads = 0;
    for (size_t x = 0; x < counts.size(); ++x) {
        p.chains += static_cast<double>(counts[x]);
        beads += static_cast<double>(counts[x]) * static_cast<double>(x);
    }
    p.meanLength = p.chains > 0 ? beads / p.chains : std::numeric_limits<double>::quiet_NaN();
    return p;
}

std::uint32_t NoiseSeed(const LabSettings& settings) {
    // Folds the upper half of the seed onto the lower, so that two seeds differing only in their
    // upper bits still give different noise.
    return static_cast<std::uint32_t>(settings.seed ^ (settings.seed >> 32));
}

nlohmann::json CompareMeasuredWithTheory(const LabSettings& settings, const Aggregate& aggregate,
                                         const std::string& regime, const std::string& population,
                                         const std::string& figurePrefix, const std::function<Theory()>& choose) {
    nlohmann::json j;
    j["regime"] = regime;
    j["population"] = population;
    Theory theory;
    try {
        // May throw when the measurement allows no law. The early return then leaves out figures
        // and distance altogether, so readers should look at `law` before those keys.
        theory = choose();
    } catch (const std::exception& e) {
        j["law"] = nullptr;
        j["reason"] = e.what();
        return j;
    }
    j["law"] = TheoryJson(theory);
    j["parameters_fitted_from_box"] = theory.fittedFromBox;
    nlohmann::json figures;
    for (const char* name : {"xn", "xw", "pdi"}) {
        const int index = FigureIndex(aggregate, figurePrefix + name);
        // A figure the aggregate does not have is left out and not treated as an error, which is
        // why `pdi` is checked again before it is copied further down.
        if (index < 0) continue;
        const Estimate& e = aggregate.finalFigures[static_cast<size_t>(index)];
        const double predicted = std::string(name) == "xn"   ? NumberAverageLength(theory)
                                 : std::string(name) == "xw" ? WeightAverageLength(theory)
                                                             : Dispersity(theory);
        figures[name] = {{"measured_mean", NumberToJson(e.mean)},
                         {"measured_standard_error", NumberToJson(e.standardError)},
                         {"replicas", e.count},
                         {"theory", NumberToJson(predicted)}};
        if (theory.fittedFromBox && std::string(name) == "xn")
            figures[name]["agreement"] = "none to report: the law's parameter was fitted to the box's X_n";
    }
    // The two PDIs, each by its name: of the pooled chains, and the mean over
    // the replicas of each replica's PDI (the figure above).
    const PooledLengths pooled = PooledLengthsOf(aggregate.pooledTheoryCounts);
    double squares = 0;
    for (std::size_t x = 1; x < aggregate.pooledTheoryCounts.size(); ++x)
        squares += static_cast<double>(aggregate.pooledTheoryCounts[x]) * static_cast<double>(x) * static_cast<double>(x);
    // Sum of x^2 over sum of x, as chains times mean is the bead total. Counts {0, 1, 1} give 5 /
    // 3, and dividing by the mean 1.5 gives a pooled PDI of 1.11. Without chains the result is
    // NaN.
    const double pooledXw = pooled.chains > 0 ? squares / (pooled.chains * pooled.meanLength) : std::nan("");
    figures["pdi_pooled"] = NumberToJson(pooledXw / pooled.meanLength);
    if (figures.contains("pdi")) figures["pdi_mean_over_replicas"] = figures["pdi"]["measured_mean"];
    j["figures"] = figures;
    j["pooled_chains"] = pooled.chains;
    if (pooled.chains > 0) {
        // A try of its own, so that a failing distance costs only the distance: the law and the
        // figures already in the record are kept.
        try {
            j["distance"] = DistanceJson(CompareWithTheory(aggregate.pooledTheoryCounts, theory, NoiseSeed(settings)),
                                         aggregate.replicas);
        } catch (const std::exception& e) {
            j["distance"] = nullptr;
            j["distance_reason"] = e.what();
        }
    } else {
        j["distance"] = nullptr;
        j["distance_reason"] = "no chains to compare";
    }
    return j;
}

std::vector<double> TheoryFractionsOrNone(const std::function<Theory()>& choose, int maxLength) {
    // An empty vector stands for no law. The catch covers tabulating the fractions as well as
    // building the law.
    try {
        return NumberFractions(choose(), maxLength);
    } catch (const std::exception&) {
        return {};
    }
}
