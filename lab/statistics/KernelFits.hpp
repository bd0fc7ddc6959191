#pragma once

#include <string>
#include <vector>

// Simple laws fitted to a measured reaction kernel, for a reader to compare
// with theory and for the kernel model where a bin holds too few events:
//
//   mean of powers      K(i, j) = K1 (i^-a + j^-a) / 2
//   power of product    K(i, j) = K1 (i j)^(-a/2)
//   meeting in series   1 / K(i, j) = 1 / Kr + 1 / (Kd (1/i + 1/j)): a pair
//                       meets by diffusion at a rate that follows the two
//                       molecules' diffusion constants (1/i and 1/j under the
//                       box's moves), and reacts at contact at most at Kr
//   power of length     K(L) = K1 L^-a, a growing end of a chain of L beads
//
// Each is fitted by maximum likelihood: a bin's events are binomial, its
// trials (pairs exposed or examined) each an event with chance
// 1 - exp(-K(i, j) / A) at the bin's mean sizes. Nested golden-section
// searches, on the logarithm of a positive parameter.
enum class KernelForm { MeanOfPowers, PowerOfProduct, MeetingInSeries, PowerOfLength };

struct KernelObservation {
    double i = 1, j = 1;  // the bin's mean sizes (j unused by a form of one size)
    double trials = 0;
    double events = 0;
};

struct KernelFit {
    KernelForm form = KernelForm::MeanOfPowers;
    std::vector<double> values;  // the parameters, in ParameterNames order
    std::vector<double> errors;  // their standard errors (jackknife over replicas), NaN when not measured
    double logLikelihood = 0;
    bool fitted = false;  // false with no events to fit
};

const char* FormName(KernelForm form);      // "mean of powers"
const char* FormFormula(KernelForm form);   // "K1 (i^-a + j^-a) / 2"
std::vector<std::string> ParameterNames(KernelForm form);  // {"K1", "a"}

// The law's K at sizes i and j (box units^2).
double FormValue(KernelForm form, const std::vector<double>& values, double i, double j);

// The parameters of `form` that maximise the likelihood of `data` in a box of
// area `area`; errors are left NaN (KernelEstimates fills them).
KernelFit FitForm(KernelForm form, const std::vector<KernelObservation>& data, double area);
