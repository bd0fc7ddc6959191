#include "lab/step_growth_lab/StepGrowthTheory.hpp"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "lab/statistics/Theory.hpp"
#include "lab/statistics/TheoryComparison.hpp"
#include "sim/Simulation.hpp"

namespace {

// The unbonding chance per pass the box's own conversion makes of the setting.
double UnbondingChance(const LabSettings& settings) {
    Simulation units(1, 1);
    units.SetProbabilities(static_cast<float>(settings.energy), static_cast<float>(settings.unbonding));
    return static_cast<double>(units.probUnbond);
}

// A snapshot's aggregate carries no final figures.
bool AtTheEnd(const Aggregate& aggregate) {
    return !aggregate.finalFigures.empty() && std::isfinite(aggregate.finalFigures.front().mean);
}

// Reversible, at the end: Flory at the extent of reaction that mass action
// gives from the settings alone, p / (1 - p)^2 = k rho (1 - q) / q. Otherwise
// Flory at the pooled extent of reaction p = 1 - molecules / beads, which is
// 1 - 1 / X_n of the pooled molecules (Carothers holds exactly here): fitted
// to the box, so that its shape alone is the test.
Theory ChooseTheory(const LabSettings& settings, const Aggregate& aggregate) {
    const double q = UnbondingChance(settings);
    if (q > 0 && AtTheEnd(aggregate)) {
        const double side = settings.BoxSide();
        const double K = settings.WellMixedK() * (settings.beads / (side * side)) * (1 - q) / q;
        // The root of p / (1 - p)^2 = K in [0, 1).
        const double p = 1 + 1 / (2 * K) - std::sqrt(1 / K + 1 / (4 * K * K));
        return FloryTheory(p, "mass action from the settings: p / (1 - p)^2 = k rho (1 - q) / q = " +
                                  std::to_string(K) + ", k the contact ring's area, rho beads / A, q the unbonding "
                                  "chance per pass");
    }
    const PooledLengths pooled = PooledLengthsOf(aggregate.pooledTheoryCounts);
    Theory t = FloryFromMeanLength(pooled.meanLength, "mean molecule size at the end, beads/molecules, pooled over " +
                                                          std::to_string(aggregate.replicas) + " replicas");
    t.fittedFromBox = true;
    return t;
}

}  // namespace

nlohmann::json CompareStepGrowthWithTheory(const LabSettings& settings, const Aggregate& aggregate) {
    const char* regime = settings.unbonding > 0
                             ? "reversible: an equilibrium of bonding and unbonding, Flory's most-probable distribution"
                             : "irreversible: Flory's most-probable distribution if every end reacts alike";
    return CompareMeasuredWithTheory(settings, aggregate, regime, "all molecules", "",
                                     [&] { return ChooseTheory(settings, aggregate); });
}

std::vector<double> StepGrowthTheoryFractions(const LabSettings& settings, const Aggregate& aggregate, int maxLength) {
    return TheoryFractionsOrNone([&] { return ChooseTheory(settings, aggregate); }, maxLength);
}
