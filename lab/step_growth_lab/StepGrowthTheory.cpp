#include "StepGrowthTheory.hpp"

#include <string>

#include <nlohmann/json.hpp>

#include "Theory.hpp"
#include "TheoryComparison.hpp"

namespace {

// Flory at the pooled extent of reaction p = 1 - molecules / beads, which is
// 1 - 1 / X_n of the pooled molecules (Carothers holds exactly here).
Theory ChooseTheory(const Aggregate& aggregate) {
    const PooledLengths pooled = PooledLengthsOf(aggregate.pooledTheoryCounts);
    return FloryFromMeanLength(pooled.meanLength, "mean molecule size at the end, beads/molecules, pooled over " +
                                                      std::to_string(aggregate.replicas) + " replicas");
}

}  // namespace

nlohmann::json CompareStepGrowthWithTheory(const LabSettings& settings, const Aggregate& aggregate) {
    const char* regime = settings.unbonding > 0
                             ? "reversible: an equilibrium of bonding and unbonding, Flory's most-probable distribution"
                             : "irreversible: Flory's most-probable distribution if every end reacts alike";
    return CompareMeasuredWithTheory(settings, aggregate, regime, "all molecules", "",
                                     [&] { return ChooseTheory(aggregate); });
}

std::vector<double> StepGrowthTheoryFractions(const LabSettings&, const Aggregate& aggregate, int maxLength) {
    return TheoryFractionsOrNone([&] { return ChooseTheory(aggregate); }, maxLength);
}
