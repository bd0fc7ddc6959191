#include "lab/chain_growth_lab/ChainGrowthTheory.hpp"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "lab/chain_growth_lab/ChainGrowthPanel.hpp"
#include "lab/chain_growth_lab/ChainGrowthSettings.hpp"
#include "lab/statistics/Theory.hpp"
#include "lab/statistics/TheoryComparison.hpp"
#include "sim/ElementaryFunctions.hpp"
#include "sim/Logarithm.hpp"

namespace {

bool Terminating(const LabSettings& settings) { return ChainGrowthOf(settings).termination > 0; }

// Every replica ended with all monomers in chains.
bool FullConversion(const Aggregate& aggregate) {
    const int monomer = FigureIndex(aggregate, "monomer_conversion");
    if (monomer < 0) return false;
    const Estimate& e = aggregate.finalFigures[static_cast<size_t>(monomer)];
    return e.count > 0 && e.mean == 1.0;
}

// The probabilities per pass the box's own conversion makes of the settings.
struct Chances {
    double initiation = 0;
    double termination = 0;
};
Chances ChancesOf(const LabSettings& settings) {
    const ReactionChances chances = ChancesOf(ChainGrowthPanelSettings(settings));
    return {static_cast<double>(chances.probBond), static_cast<double>(chances.probUnbond)};
}

// A figure of the well-mixed model at the end, or NaN.
double WellMixedFinal(const Aggregate& aggregate, const char* name) {
    const int f = FigureIndex(aggregate, name);
    if (f < 0 || static_cast<std::size_t>(f) >= aggregate.wellMixedFinal.size()) return std::nan("");
    return aggregate.wellMixedFinal[static_cast<std::size_t>(f)].mean;
}

// The law the mechanism implies, with its parameters from the settings or
// from the well-mixed model where they can be, and from the box's own
// pooled final chains (and so marked fitted) only where neither gives them;
// throws std::domain_error when the measurement leaves the law undefined.
Theory ChooseTheory(const LabSettings& settings, const Aggregate& aggregate) {
    const PooledLengths pooled = PooledLengthsOf(aggregate.pooledTheoryCounts);
    const std::string replicas = std::to_string(aggregate.replicas) + " replicas";
    const Chances chances = ChancesOf(settings);
    if (Terminating(settings)) {
        // Each turn of a growing end captures with chance a, else terminates
        // with chance q: alpha = a / (a + (1 - a) q), with a from the first
        // pool of N - I monomers (the finite pool narrows the chains below it).
        const double side = settings.BoxSide();
        const double a =
            -ExponentialMinusOne(-settings.WellMixedK() * (settings.beads - ChainGrowthOf(settings).initiators) /
                                 (side * side));
        const double q = chances.termination;
        return GeometricFromTwoTheory(a / (a + (1 - a) * q),
                                      "the settings: a / (a + (1 - a) q), a = 1 - exp(-k (N - I) / A) the capture "
                                      "chance per turn in the first pool, q the termination chance per pass");
    }
    if (FullConversion(aggregate))
        return MultinomialTheory(ChainGrowthOf(settings).initiators,
                                 settings.beads - ChainGrowthOf(settings).initiators,
                                 "every monomer in a chain at the end: initiators and monomers of the settings");
    if (chances.initiation < 1) {
        // A waiting initiator tries with chance P_i and then captures as a
        // growing end does: initiation is 1 / P_i times slower.
        const double waiting = WellMixedFinal(aggregate, "waiting_fraction");
        const std::string ratioSource = "1 / the initiation chance per pass";
        if (std::isfinite(waiting) && waiting > 0)
            return GoldTheory(1 / chances.initiation, -Logarithm(waiting), ratioSource,
                              "-ln(fraction of initiators waiting at the end), the well-mixed model's");
        const int f = FigureIndex(aggregate, "waiting_fraction");
        const double boxWaiting = f >= 0 ? aggregate.finalFigures[static_cast<std::size_t>(f)].mean : std::nan("");
        Theory t = GoldTheory(1 / chances.initiation, -Logarithm(boxWaiting), ratioSource,
                              "-ln(fraction of initiators waiting at the end), the box's own, over " + replicas);
        t.fittedFromBox = true;
        return t;
    }
    const double mixed = WellMixedFinal(aggregate, "xn");
    if (std::isfinite(mixed))
        return PoissonFromMeanLength(mixed, "X_n of all chains at the end, the well-mixed model's");
    Theory t = PoissonFromMeanLength(pooled.meanLength, "mean length of all chains at the end, pooled over " + replicas);
    t.fittedFromBox = true;
    return t;
}

}  // namespace

int ChainGrowthTheoryMinLength(const LabSettings& settings) { return Terminating(settings) ? 2 : 1; }

nlohmann::json CompareChainGrowthWithTheory(const LabSettings& settings, const Aggregate& aggregate) {
    const char* regime =
        Terminating(settings) ? "termination: a started chain ends at random, so its length is geometric from 2"
        : ChancesOf(settings).initiation < 1
            ? "no termination, slow initiation: chains start over the whole run (Gold)"
            : "no termination: with fast initiation every chain grows by equal chances (Poisson)";
    const bool terminating = Terminating(settings);
    return CompareMeasuredWithTheory(settings, aggregate, regime,
                                     terminating ? "started chains (2 beads or more)" : "all chains",
                                     terminating ? "started_" : "", [&] { return ChooseTheory(settings, aggregate); });
}

std::vector<double> ChainGrowthTheoryFractions(const LabSettings& settings, const Aggregate& aggregate, int maxLength) {
    return TheoryFractionsOrNone([&] { return ChooseTheory(settings, aggregate); }, maxLength);
}
