#pragma once

// The laws a measured chain-length distribution is held against, as plain
// data and free functions:
//   FloryTheory            most-probable distribution at extent of reaction p
//   GeometricFromTwoTheory chain growth with termination, lengths from 2
//   PoissonTheory          chain growth without termination, fast initiation
//   MultinomialTheory      the same with the chains' monomer total fixed
//   GoldTheory             living chain growth with slow initiation (Gold)
// Each one gives its number fraction by length, X_n, X_w and PDI, and says
// which parameters it was given and where they came from.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

enum class TheoryLaw {
    Flory,             // n(x) = (1-p) p^(x-1), x >= 1
    GeometricFromTwo,  // P(x) = (1-alpha) alpha^(x-2), x >= 2
    Poisson,           // x = 1 + k, k ~ Poisson(nu)
    Multinomial,       // x = 1 + k, k ~ Binomial(monomers, 1/chains)
    Gold,              // slow initiation: n(1) = e^-theta, n(1+j) from the incomplete gamma function
};

// One number a law was given, and how it was obtained, in words for the
// summary ("1 - molecules/beads at the end, mean over 48 replicas").
struct TheoryParameter {
    std::string name;
    double value = 0;
    std::string source;
};

// A law with its parameters. Build one with the functions below, which check
// the parameters; the fields are public so the summary can read them.
struct Theory {
    TheoryLaw law = TheoryLaw::Flory;
    std::string name;         // "Flory most-probable", ...
    std::string description;  // one line: what the law assumes
    // The law's shape parameter: p (Flory), alpha (geometric), nu (Poisson,
    // multinomial: mean number of monomers added per chain).
    double shape = 0;
    long chains = 0;    // multinomial only: chains sharing the monomers
    long monomers = 0;  // multinomial only: monomers added to them
    double ratio = 0;   // Gold only: r, propagation over initiation rate constant
    std::vector<double> table;  // Gold only: the number fractions by length, tabulated at construction
    std::vector<TheoryParameter> parameters;
    // A parameter was set from the box's own measurement, so the figure it
    // fixes agrees by construction and is no test.
    bool fittedFromBox = false;
};

// Each constructor throws std::domain_error, with a message that names the
// parameter, when it is out of the law's range. `source` says where the
// parameter came from.
Theory FloryTheory(double p, const std::string& source);                 // 0 <= p < 1
Theory GeometricFromTwoTheory(double alpha, const std::string& source);  // 0 <= alpha < 1
Theory PoissonTheory(double nu, const std::string& source);              // nu >= 0
// Each of `monomers` monomers joined one of `chains` chains with equal
// chance and independently: the chains' added lengths are multinomial, and
// one chain's length is 1 + Binomial(monomers, 1/chains). At full conversion
// `monomers` is every bead that is not an initiator.
Theory MultinomialTheory(long chains, long monomers, const std::string& source);  // chains >= 1, monomers >= 0
// Gold's law for living chain growth whose initiation is r times slower than
// propagation: with theta = -ln(fraction of initiators still waiting),
// n(1) = e^-theta and n(1 + j) = e^-theta (r/(r-1))^(j-1) / (r-1) P(j, (r-1) theta),
// P the regularised lower incomplete gamma function.
Theory GoldTheory(double ratio, double theta, const std::string& ratioSource,
                  const std::string& thetaSource);  // ratio > 1, theta >= 0

// The same laws with the shape parameter set from a measured number-average
// length X_n (which the law then reproduces, up to rounding):
//   Flory:     p = 1 - 1/X_n            (X_n >= 1)
//   geometric: alpha = (X_n-2)/(X_n-1)  (X_n >= 2)
//   Poisson:   nu = X_n - 1             (X_n >= 1)
// The parameter list records both the measured X_n and the derived shape.
Theory FloryFromMeanLength(double meanLength, const std::string& source);
Theory GeometricFromTwoFromMeanLength(double meanLength, const std::string& source);
Theory PoissonFromMeanLength(double meanLength, const std::string& source);

// Number fraction of chains of `length` beads (0 outside the support).
double NumberFraction(const Theory& theory, long length);
// Weight fraction: x n(x) / X_n.
double WeightFraction(const Theory& theory, long length);
// Number fractions for lengths 0..maxLength (index = length).
std::vector<double> NumberFractions(const Theory& theory, long maxLength);
// The smallest length L with P(length > L) <= tail: how far a pmf must be
// tabulated to hold all but `tail` of the mass.
long SupportEnd(const Theory& theory, double tail = 1e-12);

double NumberAverageLength(const Theory& theory);  // X_n
double WeightAverageLength(const Theory& theory);  // X_w
double Dispersity(const Theory& theory);           // PDI = X_w / X_n

// {"law", "description", "parameters": [{"name","value","source"}...],
//  "xn", "xw", "pdi"}: the theory as the summary records it.
nlohmann::json TheoryJson(const Theory& theory);
