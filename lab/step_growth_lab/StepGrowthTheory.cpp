#include "lab/step_growth_lab/StepGrowthTheory.hpp"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "lab/statistics/Theory.hpp"
#include "lab/statistics/TheoryComparison.hpp"
#include "lab/step_growth_lab/StepGrowthPanel.hpp"
#include "lab/step_growth_lab/StepGrowthSettings.hpp"

namespace {

// The unbonding chance per pass the box's own conversion makes of the setting.
double UnbondingChance(const LabSettings& settings) {
    return static_cast<double>(ChancesOf(StepGrowthPanelSettings(settings)).probUnbond);
}

// A snapshot's aggregate carries no final figures.
bool AtTheEnd(const Aggregate& aggregate) {
    return !aggregate.finalFigures.empty() && std::isfinite(aggregate.finalFigures.front().mean);
}

// The extent of reaction at which bonding and unbonding balance by mass
// action, each pair of beads counted once. Per pass a bond forms at each pair
// of an end and a start of two molecules in contact, k / A each, and survives
// its own unbonding draw with 1 - q; bonds break at q p N. With M = N (1 - p)
// molecules there are M^2 such (end, start) pairs, but two monomers are one
// pair of beads, not two (a monomer is both the end and the start of its own
// chain), so the m^2 / 2 pairs of the m = N (1 - p)^2 monomers of Flory's
// distribution count once:
//   (k / A) (1 - q) (M^2 - m^2 / 2) = q p N,
//   p / (1 - p)^2 = K (1 - (1 - p)^2 / 2),  K = k rho (1 - q) / q.
// Its left side rises from 0 to infinity over [0, 1) and its right side
// falls, so the root is one, found by bisection.
double MassActionExtent(double K) {
    double low = 0, high = 1;
    for (int i = 0; i < 200 && high - low > 1e-15; ++i) {
        const double p = (low + high) / 2;
        const double free = 1 - p;
        if (p / (free * free) < K * (1 - free * free / 2)) {
            low = p;
        } else {
            high = p;
        }
    }
    return (low + high) / 2;
}

// Reversible, at the end: Flory at the extent of reaction that mass action
// gives from the settings alone. Otherwise Flory at the pooled extent of
// reaction p = 1 - molecules / beads, which is 1 - 1 / X_n of the pooled
// molecules (Carothers holds exactly here): fitted to the box, so that its
// shape alone is the test.
Theory ChooseTheory(const LabSettings& settings, const Aggregate& aggregate) {
    const double q = UnbondingChance(settings);
    if (q > 0 && AtTheEnd(aggregate)) {
        const double side = settings.BoxSide();
        const double K = settings.WellMixedK() * (settings.beads / (side * side)) * (1 - q) / q;
        return FloryTheory(MassActionExtent(K),
                           "mass action from the settings, each pair of beads counted once: p / (1 - p)^2 = K (1 - "
                           "(1 - p)^2 / 2), K = k rho (1 - q) / q = " +
                               std::to_string(K) +
                               ", k the contact ring's area, rho beads / A, q the unbonding chance per pass; bonds "
                               "form at k / A per pass for each pair of an end and a start of two molecules, two "
                               "monomers being one pair, not two (monomers (1 - p)^2 of the beads, as in Flory's "
                               "distribution), each new bond survives its own unbonding draw with 1 - q, and bonds "
                               "break at q per pass");
    }
    const PooledLengths pooled = PooledLengthsOf(aggregate.pooledTheoryCounts);
    Theory t = FloryFromMeanLength(pooled.meanLength, "mean molecule size at the end, beads/molecules, pooled over " +
                                                          std::to_string(aggregate.replicas) + " replicas");
    t.fittedFromBox = true;
    return t;
}

}  // namespace

nlohmann::json CompareStepGrowthWithTheory(const LabSettings& settings, const Aggregate& aggregate) {
    const char* regime = StepGrowthOf(settings).unbonding > 0
                             ? "reversible: an equilibrium of bonding and unbonding, Flory's most-probable distribution"
                             : "irreversible: Flory's most-probable distribution if every end reacts alike";
    return CompareMeasuredWithTheory(settings, aggregate, regime, "all molecules", "",
                                     [&] { return ChooseTheory(settings, aggregate); });
}

std::vector<double> StepGrowthTheoryFractions(const LabSettings& settings, const Aggregate& aggregate, int maxLength) {
    return TheoryFractionsOrNone([&] { return ChooseTheory(settings, aggregate); }, maxLength);
}
