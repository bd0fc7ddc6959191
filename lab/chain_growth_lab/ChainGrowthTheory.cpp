#include "ChainGrowthTheory.hpp"

#include <string>

#include <nlohmann/json.hpp>

#include "Theory.hpp"
#include "TheoryComparison.hpp"

namespace {

bool Terminating(const LabSettings& settings) { return settings.termination > 0; }

// Every replica ended with all monomers in chains.
bool FullConversion(const Aggregate& aggregate) {
    const int monomer = FigureIndex(aggregate, "monomer_conversion");
    if (monomer < 0) return false;
    const Estimate& e = aggregate.finalFigures[static_cast<size_t>(monomer)];
    return e.count > 0 && e.mean == 1.0;
}

// The law the mechanism implies, from the pooled final chains; throws
// std::domain_error when the measurement leaves the law undefined.
Theory ChooseTheory(const LabSettings& settings, const Aggregate& aggregate) {
    const PooledLengths pooled = PooledLengthsOf(aggregate.pooledTheoryCounts);
    const std::string replicas = std::to_string(aggregate.replicas) + " replicas";
    if (Terminating(settings))
        return GeometricFromTwoFromMeanLength(pooled.meanLength,
                                              "mean length of the started chains at the end, pooled over " + replicas);
    if (FullConversion(aggregate))
        return MultinomialTheory(settings.initiators, settings.beads - settings.initiators,
                                 "every monomer in a chain at the end: initiators and monomers of the settings");
    return PoissonFromMeanLength(pooled.meanLength, "mean length of all chains at the end, pooled over " + replicas);
}

}  // namespace

int ChainGrowthTheoryMinLength(const LabSettings& settings) { return Terminating(settings) ? 2 : 1; }

nlohmann::json CompareChainGrowthWithTheory(const LabSettings& settings, const Aggregate& aggregate) {
    const char* regime = Terminating(settings)
                             ? "termination: a started chain ends at random, so its length is geometric from 2"
                             : "no termination: with fast initiation every chain grows by equal chances (Poisson)";
    const bool terminating = Terminating(settings);
    return CompareMeasuredWithTheory(settings, aggregate, regime,
                                     terminating ? "started chains (2 beads or more)" : "all chains",
                                     terminating ? "started_" : "", [&] { return ChooseTheory(settings, aggregate); });
}

std::vector<double> ChainGrowthTheoryFractions(const LabSettings& settings, const Aggregate& aggregate, int maxLength) {
    return TheoryFractionsOrNone([&] { return ChooseTheory(settings, aggregate); }, maxLength);
}
