/*
 * Builds model chain-length distributions as plain Theory records and evaluates them. The builders
 * check their parameters and pass through TheoryOf; the ones that start from a mean length first
 * solve for the shape, then call the matching plain builder. Readers such as NumberFraction and
 * NumberAverageLength switch on the law, and the weight fractions, averages and JSON record are
 * put together from those two and the variance. Gold has no short closed form here, so its number
 * fractions are tabulated once at construction and later queries only read that table. The other
 * laws are computed afresh from the shape or the stored counts on each call.
 */
#include "lab/statistics/Theory.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "sim/ElementaryFunctions.hpp"
#include "sim/Logarithm.hpp"

namespace {

// A law tabulated further than this many lengths keeps the rest as missing
// tail mass: a p within a hair of 1 must not ask for a table of billions.
constexpr long maxSupportEnd = 10'000'000;

// The caller builds the message before the call, even when the check passes, so keep this to
// construction and out of per-length loops.
void Require(bool ok, const std::string& what) {
    if (!ok) throw std::domain_error(what);
}

// Infinity would pass a one-sided test such as nu >= 0, so the builders ask for a finite value as
// well as a range.
bool Finite(double v) { return std::isfinite(v); }

// Binomial(n, q) at k, through logarithms so that large n stay finite.
double BinomialPmf(long n, double q, long k) {
    // Outside 0..n the probability is zero, and returning here keeps LogGamma away from arguments
    // at or below zero.
    if (k < 0 || k > n) return 0;
    if (q <= 0) return k == 0 ? 1 : 0;
    // Both ends of q would need the logarithm of zero. q = 1 does occur: a multinomial law with
    // one chain gives 1 / 1, and all n monomers then land on that chain.
    if (q >= 1) return k == n ? 1 : 0;
    const double nd = static_cast<double>(n);
    const double kd = static_cast<double>(k);
    // The logarithm of n! / (k! (n-k)!), using Gamma(m + 1) = m!. For n = 4, k = 2 it is ln 24 -
    // ln 2 - ln 2 = ln 6.
    const double logChoose = LogGamma(nd + 1) - LogGamma(kd + 1) - LogGamma(nd - kd + 1);
    return Exponential(logChoose + kd * Logarithm(q) + (nd - kd) * LogarithmOnePlus(-q));
}

double PoissonPmf(double nu, long k) {
    if (k < 0) return 0;
    // With nu = 0 all the mass sits at k = 0; the general formula would take the logarithm of
    // zero.
    if (nu <= 0) return k == 0 ? 1 : 0;
    const double kd = static_cast<double>(k);
    return Exponential(kd * Logarithm(nu) - nu - LogGamma(kd + 1));
}

// Gold's moments from its table.
double TableMoment(const Theory& t, int power) {
    // Power 1 gives the mean and power 2 the mean square. Slot 0 is skipped because no chain has
    // length 0. Each call walks the whole table.
    double sum = 0;
    for (std::size_t x = 1; x < t.table.size(); ++x) sum += t.table[x] * Power(static_cast<double>(x), power);
    return sum;
}

// Variance of the length, for the weight average X_w = (Var + X_n^2) / X_n.
double LengthVariance(const Theory& t) {
    switch (t.law) {
        // Flory and the geometric law from 2 are one geometric distribution shifted by a bead, and
        // a shift leaves the variance alone, so both use shape / (1 - shape)^2.
        case TheoryLaw::Flory: return t.shape / ((1 - t.shape) * (1 - t.shape));
        case TheoryLaw::GeometricFromTwo: return t.shape / ((1 - t.shape) * (1 - t.shape));
        case TheoryLaw::Poisson: return t.shape;
        case TheoryLaw::Multinomial: {
            // The binomial variance n q (1 - q), which is nu (1 - 1/chains): a little below the
            // Poisson value, and zero for a single chain, whose length is then certain.
            const double q = 1.0 / static_cast<double>(t.chains);
            return static_cast<double>(t.monomers) * q * (1 - q);
        }
        case TheoryLaw::Gold: {
            const double mean = TableMoment(t, 1);
            return TableMoment(t, 2) - mean * mean;
        }
    }
    return 0;
}

// First length with any mass. NumberFraction returns zero below it and SupportEnd starts counting
// from it.
long SupportStart(const Theory& t) { return t.law == TheoryLaw::GeometricFromTwo ? 2 : 1; }

// A law's record: its name, what it assumes, its shape parameter, and the
// parameters the summary names with where each came from.
Theory TheoryOf(TheoryLaw law, const char* name, const char* description, double shape,
                std::vector<TheoryParameter> parameters) {
    // Fields that belong to a single law (chains, monomers, ratio, table) keep their defaults
    // here, and the builder that needs them fills them in afterwards. fittedFromBox also stays
    // false, even for laws built from a mean length, so a caller that measured that mean in the
    // box has to set it.
    Theory t;
    t.law = law;
    t.name = name;
    t.description = description;
    t.shape = shape;
    t.parameters = std::move(parameters);
    return t;
}

}  // namespace

Theory FloryTheory(double p, const std::string& source) {
    // p = 1 is excluded because the mean 1 / (1 - p) would be infinite; p = 0 is allowed and puts
    // every chain at length 1.
    Require(Finite(p) && p >= 0 && p < 1,
            "Flory distribution: extent of reaction p must be in [0, 1), got " + std::to_string(p));
    return TheoryOf(TheoryLaw::Flory, "Flory most-probable",
                    "step growth, every end equally reactive: n(x) = (1-p) p^(x-1)", p, {{"p", p, source}});
}

Theory GeometricFromTwoTheory(double alpha, const std::string& source) {
    Require(Finite(alpha) && alpha >= 0 && alpha < 1,
            "geometric distribution: alpha must be in [0, 1), got " + std::to_string(alpha));
    return TheoryOf(TheoryLaw::GeometricFromTwo, "geometric from 2",
                    "chain growth with termination; a waiting initiator never terminates, so every started "
                    "chain has at least 2 beads: P(x) = (1-alpha) alpha^(x-2)",
                    alpha, {{"alpha", alpha, source}});
}

Theory PoissonTheory(double nu, const std::string& source) {
    Require(Finite(nu) && nu >= 0, "Poisson distribution: nu must be finite and >= 0, got " + std::to_string(nu));
    return TheoryOf(TheoryLaw::Poisson, "Poisson",
                    "chain growth without termination, every chain started at once and each monomer added to "
                    "any chain with equal chance: x = 1 + Poisson(nu)",
                    nu, {{"nu", nu, source}});
}

Theory MultinomialTheory(long chains, long monomers, const std::string& source) {
    Require(chains >= 1, "multinomial distribution: chains must be >= 1, got " + std::to_string(chains));
    Require(monomers >= 0, "multinomial distribution: monomers must be >= 0, got " + std::to_string(monomers));
    // Stored as the shape so that the mean 1 + shape serves Poisson and multinomial alike: 90
    // monomers on 10 chains give nu = 9 and a mean length of 10. The check on chains has to come
    // before this division.
    const double nu = static_cast<double>(monomers) / static_cast<double>(chains);
    Theory t = TheoryOf(TheoryLaw::Multinomial, "multinomial",
                        "as Poisson with the total fixed: each of the monomers joined one of the chains with equal "
                        "chance, x = 1 + Binomial(monomers, 1/chains)",
                        nu,
                        {{"chains", static_cast<double>(chains), source},
                         {"monomers", static_cast<double>(monomers), source},
                         {"nu", nu, "monomers / chains"}});
    // The binomial needs the exact counts; nu alone would not tell 10 chains with 90 monomers from
    // 100 with 900.
    t.chains = chains;
    t.monomers = monomers;
    return t;
}

Theory GoldTheory(double ratio, double theta, const std::string& ratioSource, const std::string& thetaSource) {
    // r must be strictly above 1, since r - 1 is a divisor both in the growth factor and in each
    // table entry.
    Require(Finite(ratio) && ratio > 1, "Gold distribution: r must be above 1, got " + std::to_string(ratio));
    Require(Finite(theta) && theta >= 0, "Gold distribution: theta must be finite and >= 0, got " + std::to_string(theta));
    const double x = (ratio - 1) * theta;
    // Bounds the memory and the work below: at x near 1e6 the table has about 1.04 million
    // entries. It also keeps the cast to long within range.
    Require(x < 1e6, "Gold distribution: (r - 1) theta = " + std::to_string(x) + " is beyond its table");
    Theory t = TheoryOf(TheoryLaw::Gold, "Gold (slow initiation)",
                        "living chain growth whose initiators start r times more slowly than chains grow: "
                        "n(1) = e^-theta, n(1+j) = e^-theta (r/(r-1))^(j-1) / (r-1) P(j, (r-1) theta)",
                        theta, {{"r", ratio, ratioSource}, {"theta", theta, thetaSource}});
    t.ratio = ratio;
    // P(j, x) = sum over m >= j of the Poisson(x) terms, summed from the far
    // tail down so that every P is a sum of positive terms. The terms past
    // x + 40 sqrt(x) + 40 are below 1e-300 of the largest.
    const long last = static_cast<long>(std::ceil(x + 40 * std::sqrt(x) + 40));
    // Two slots more than `last`, so that upper[last + 1] exists and is zero, the start of the
    // downward sum. For x = 4, last = 4 + 80 + 40 = 124 and the vector has 126 slots.
    std::vector<double> upper(static_cast<std::size_t>(last) + 2, 0.0);
    for (long m = last; m >= 1; --m) {
        const double md = static_cast<double>(m);
        // theta = 0 makes x zero, where the logarithm is undefined. All terms are then zero, and
        // the table ends up with its whole mass at length 1.
        const double term = x > 0 ? Exponential(md * Logarithm(x) - x - LogGamma(md + 1)) : 0.0;
        upper[static_cast<std::size_t>(m)] = upper[static_cast<std::size_t>(m) + 1] + term;
    }
    const double waiting = Exponential(-theta);
    t.table.assign(static_cast<std::size_t>(last) + 2, 0.0);
    t.table[1] = waiting;
    // The power (r/(r-1))^(j-1) is taken as an exponential of a multiple of this logarithm. For r
    // = 2 the factor is 2, so j = 3 contributes 4.
    const double logGrowth = Logarithm(ratio / (ratio - 1));
    for (long j = 1; j <= last; ++j)
        t.table[static_cast<std::size_t>(j) + 1] = waiting * Exponential(static_cast<double>(j - 1) * logGrowth) /
                                                     (ratio - 1) * upper[static_cast<std::size_t>(j)];
    return t;
}

Theory FloryFromMeanLength(double meanLength, const std::string& source) {
    Require(Finite(meanLength) && meanLength >= 1,
            "Flory distribution: mean length must be finite and >= 1, got " + std::to_string(meanLength));
    // For X_n = 10 this gives p = 0.9, and 1 / (1 - 0.9) returns the 10. X_n = 1 gives p = 0.
    Theory t = FloryTheory(1 - 1 / meanLength, "1 - 1/X_n");
    // Put in front, so the list reads from the measured value to the shape derived from it.
    t.parameters.insert(t.parameters.begin(), {"X_n", meanLength, source});
    return t;
}

Theory GeometricFromTwoFromMeanLength(double meanLength, const std::string& source) {
    Require(Finite(meanLength) && meanLength >= 2,
            "geometric distribution: mean length must be finite and >= 2, got " + std::to_string(meanLength));
    // Solves X_n = (2 - alpha) / (1 - alpha) for alpha. X_n = 10 gives 8/9, and (10/9) / (1/9) is
    // 10 again. Requiring X_n >= 2 keeps the divisor at 1 or more and alpha from going negative.
    Theory t = GeometricFromTwoTheory((meanLength - 2) / (meanLength - 1), "(X_n - 2) / (X_n - 1)");
    t.parameters.insert(t.parameters.begin(), {"X_n", meanLength, source});
    return t;
}

Theory PoissonFromMeanLength(double meanLength, const std::string& source) {
    Require(Finite(meanLength) && meanLength >= 1,
            "Poisson distribution: mean length must be finite and >= 1, got " + std::to_string(meanLength));
    Theory t = PoissonTheory(meanLength - 1, "X_n - 1");
    t.parameters.insert(t.parameters.begin(), {"X_n", meanLength, source});
    return t;
}

double NumberFraction(const Theory& theory, long length) {
    // Besides giving zero below the support, this keeps the exponents below from going negative
    // and a negative length from being cast to a huge table index.
    if (length < SupportStart(theory)) return 0;
    switch (theory.law) {
        case TheoryLaw::Flory: return (1 - theory.shape) * Power(theory.shape, static_cast<double>(length - 1));
        case TheoryLaw::GeometricFromTwo:
            return (1 - theory.shape) * Power(theory.shape, static_cast<double>(length - 2));
        case TheoryLaw::Poisson: return PoissonPmf(theory.shape, length - 1);
        case TheoryLaw::Multinomial:
            return BinomialPmf(theory.monomers, 1.0 / static_cast<double>(theory.chains), length - 1);
        case TheoryLaw::Gold:
            // Lengths past the end of the table count as zero; their mass was cut off when the
            // table was built.
            return static_cast<std::size_t>(length) < theory.table.size() ? theory.table[static_cast<std::size_t>(length)]
                                                                           : 0.0;
    }
    return 0;
}

double WeightFraction(const Theory& theory, long length) {
    // The mean is worked out again on each call. For Gold that sums the whole table, so a loop
    // over many lengths is better served by computing the mean once.
    return static_cast<double>(length) * NumberFraction(theory, length) / NumberAverageLength(theory);
}

std::vector<double> NumberFractions(const Theory& theory, long maxLength) {
    // A negative maxLength gives an empty vector, since the size is held at zero before the
    // unsigned cast. Entry 0 is present but zero, so that index equals length.
    std::vector<double> pmf(static_cast<std::size_t>(std::max(maxLength + 1, 0L)), 0.0);
    for (long x = 0; x <= maxLength; ++x) pmf[static_cast<std::size_t>(x)] = NumberFraction(theory, x);
    return pmf;
}

long SupportEnd(const Theory& theory, double tail) {
    // Written as a negation so that NaN is replaced too, along with zero and negative tails, whose
    // logarithm would be unusable.
    if (!(tail > 0)) tail = 1e-300;
    const long start = SupportStart(theory);
    switch (theory.law) {
        case TheoryLaw::Flory:
        case TheoryLaw::GeometricFromTwo: {
            // P(length > start - 1 + m) = shape^m.
            if (theory.shape <= 0) return start;
            // Smallest m with shape^m <= tail. For Flory with p = 0.5 and tail 0.01 the ratio is
            // 6.64, so m = 7 and the end is length 7, with 0.5^7 = 0.0078 beyond it.
            const double m = std::ceil(Logarithm(tail) / Logarithm(theory.shape));
            // Tested before the cast, since a shape very near 1 can make m too large for a
            // sensible table.
            if (!(m < static_cast<double>(maxSupportEnd))) return maxSupportEnd;
            return std::max(start, start - 1 + static_cast<long>(m));
        }
        case TheoryLaw::Poisson:
        case TheoryLaw::Multinomial: {
            // No multinomial chain can be longer than one bead plus all the monomers, so the
            // search has a natural end; Poisson has none and uses the cap.
            const long last = theory.law == TheoryLaw::Multinomial ? 1 + theory.monomers : maxSupportEnd;
            double below = 0;
            long x = start;
            for (; x < last; ++x) {
                below += NumberFraction(theory, x);
                // Past the mean, once the remaining mass is under `tail`; the
                // second test keeps rounding of the running sum from stopping
                // the table short of the mean.
                if (1 - below <= tail && static_cast<double>(x) >= NumberAverageLength(theory)) break;
            }
            return x;
        }
        case TheoryLaw::Gold: {
            double below = 0;
            // The loop stops one short of the last entry, which is the answer when rounding keeps
            // the running sum from reaching 1 - tail.
            for (long x = start; x + 1 < static_cast<long>(theory.table.size()); ++x) {
                below += theory.table[static_cast<std::size_t>(x)];
                if (1 - below <= tail) return x;
            }
            return static_cast<long>(theory.table.size()) - 1;
        }
    }
    return start;
}

double NumberAverageLength(const Theory& theory) {
    // Closed forms, except for Gold, whose mean is summed from its table and so leaves out what
    // the table cut off. The geometric case is one bead more than Flory's 1 / (1 - shape).
    switch (theory.law) {
        case TheoryLaw::Flory: return 1 / (1 - theory.shape);
        case TheoryLaw::GeometricFromTwo: return (2 - theory.shape) / (1 - theory.shape);
        case TheoryLaw::Poisson:
        case TheoryLaw::Multinomial: return 1 + theory.shape;
        case TheoryLaw::Gold: return TableMoment(theory, 1);
    }
    return 0;
}

double WeightAverageLength(const Theory& theory) {
    // Uses mean square = variance + mean^2. Flory with p = 0.9 has variance 90 and mean 10, so X_w
    // = 190 / 10 = 19 and the dispersity is 1.9.
    const double xn = NumberAverageLength(theory);
    return (LengthVariance(theory) + xn * xn) / xn;
}

double Dispersity(const Theory& theory) { return WeightAverageLength(theory) / NumberAverageLength(theory); }

nlohmann::json TheoryJson(const Theory& theory) {
    nlohmann::json parameters = nlohmann::json::array();
    for (const TheoryParameter& p : theory.parameters)
        parameters.push_back({{"name", p.name}, {"value", p.value}, {"source", p.source}});
    return {{"law", theory.name},
            {"description", theory.description},
            {"parameters", parameters},
            {"xn", NumberAverageLength(theory)},
            {"xw", WeightAverageLength(theory)},
            {"pdi", Dispersity(theory)},
            {"fitted_from_box", theory.fittedFromBox}};
}
