/*
 * Estimates a chance by maximum likelihood: InitiationChance settles the cases without turns or
 * starts itself, then lets a golden-section search evaluate LogLikelihood at trial values of log
 * c.
 */
#include "lab/statistics/InitiationChance.hpp"

#include <cmath>
#include <limits>

#include "lab/statistics/GoldenSection.hpp"
#include "sim/ElementaryFunctions.hpp"
#include "sim/Logarithm.hpp"

namespace {

// The factor q of each start is left out: it does not depend on c, so the maximum stays where it
// is.
double LogLikelihood(double c, double q, double starts, double startExamined, const std::vector<double>& waitingFree) {
    double sum = starts * Logarithm(c) + (startExamined - starts) * LogarithmOnePlus(-c);
    for (std::size_t f = 0; f < waitingFree.size(); ++f) {
        if (waitingFree[f] == 0) continue;
        const double unmet = Exponential(static_cast<double>(f) * LogarithmOnePlus(-c));  // (1 - c)^F
        sum += waitingFree[f] * Logarithm(1 - q + q * unmet);
    }
    return sum;
}

}  // namespace

double InitiationChance(double probBond, double starts, double startExamined, const std::vector<double>& waitingFree) {
    double others = 0;
    for (double n : waitingFree) others += n;
    if (starts + others <= 0) return std::numeric_limits<double>::quiet_NaN();
    // Without a start the likelihood cannot rise with c, so the answer is 0, a point that the
    // search on log c could not reach.
    if (starts <= 0) return 0;
    // On log c from 10^-12 to just below 1, where the likelihood has its
    // one maximum.
    const double low = Logarithm(1e-12), high = LogarithmOnePlus(-1e-12);
    const auto value = [&](double logC) {
        return LogLikelihood(Exponential(logC), probBond, starts, startExamined, waitingFree);
    };
    double best = 0;
    return Exponential(GoldenSectionMaximum(low, high, value, 200, 1e-12, best));
}
