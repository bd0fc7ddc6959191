/*
 * Fits two-parameter laws to binned event counts by maximising a binomial likelihood. An outer
 * golden-section search runs over the second parameter and, for each trial value, an inner one
 * finds the best first parameter. Both search on the scale the parameter's range prescribes, and
 * trial values are mapped back before the law is evaluated at each bin's mean sizes.
 */
#include "lab/statistics/KernelFits.hpp"

#include <cmath>
#include <functional>
#include <limits>

#include "lab/statistics/GoldenSection.hpp"
#include "sim/ElementaryFunctions.hpp"
#include "sim/Logarithm.hpp"

namespace {

const double notANumber = std::numeric_limits<double>::quiet_NaN();

// The parameter ranges searched: a positive one on its logarithm, an
// exponent on itself.
struct Range {
    double low, high;
    bool logarithmic;
};

// Only the second parameter of the power laws is an exponent and may be negative; meeting in
// series has two positive constants, so both are searched between ln(1e-4) and ln(1e4).
Range RangeOf(KernelForm form, int parameter) {
    const bool exponent = parameter == 1 && form != KernelForm::MeetingInSeries;
    return exponent ? Range{-3, 3, false} : Range{Logarithm(1e-4), Logarithm(1e4), true};
}

// The maximum of f on [low, high]: 40 golden-section steps narrow the range
// by 0.618^40, to 5 x 10^-9 of it.
double GoldenMaximum(double low, double high, const std::function<double(double)>& f, double& best) {
    return GoldenSectionMaximum(low, high, f, 40, 0.0, best);
}

// Leaves out the binomial coefficients, which don't depend on the parameters, so the values
// compare fits to the same data but are not full log probabilities.
double LogLikelihood(KernelForm form, const std::vector<double>& values, const std::vector<KernelObservation>& data,
                     double area) {
    double sum = 0;
    for (const KernelObservation& o : data) {
        if (o.trials <= 0) continue;
        const double k = FormValue(form, values, o.i, o.j);
        // Written as a negation so that a NaN is rejected along with zero and negative values.
        if (!(k > 0)) return -std::numeric_limits<double>::infinity();
        // For k much smaller than the area, 1 - exp(-k / area) would lose its digits to
        // cancellation; this form keeps them.
        const double chance = -ExponentialMinusOne(-k / area);
        sum += o.events * Logarithm(chance) + (o.trials - o.events) * LogarithmOnePlus(-chance);
    }
    return std::isfinite(sum) ? sum : -std::numeric_limits<double>::infinity();
}

double FromSearched(const Range& r, double x) { return r.logarithmic ? Exponential(x) : x; }

}  // namespace

const char* FormName(KernelForm form) {
    switch (form) {
        case KernelForm::MeanOfPowers: return "mean of powers";
        case KernelForm::PowerOfProduct: return "power of product";
        case KernelForm::MeetingInSeries: return "meeting in series";
        case KernelForm::PowerOfLength: return "power of length";
    }
    return "";
}

const char* FormFormula(KernelForm form) {
    switch (form) {
        case KernelForm::MeanOfPowers: return "K1 (i^-a + j^-a) / 2";
        case KernelForm::PowerOfProduct: return "K1 (i j)^(-a/2)";
        case KernelForm::MeetingInSeries: return "1 / (1/Kr + 1/(Kd (1/i + 1/j)))";
        case KernelForm::PowerOfLength: return "K1 L^-a";
    }
    return "";
}

std::vector<std::string> ParameterNames(KernelForm form) {
    if (form == KernelForm::MeetingInSeries) return {"Kr", "Kd"};
    return {"K1", "a"};
}

double FormValue(KernelForm form, const std::vector<double>& v, double i, double j) {
    if (v.size() < 2) return notANumber;
    switch (form) {
        case KernelForm::MeanOfPowers: return v[0] * (Power(i, -v[1]) + Power(j, -v[1])) / 2;
        case KernelForm::PowerOfProduct: return v[0] * Power(i * j, -v[1] / 2);
        // With Kr = 2, Kd = 1 and i = j = 1 this is 1 / (1/2 + 1/2) = 1, below both limits.
        case KernelForm::MeetingInSeries: return 1 / (1 / v[0] + 1 / (v[1] * (1 / i + 1 / j)));
        case KernelForm::PowerOfLength: return v[0] * Power(i, -v[1]);
    }
    return notANumber;
}

KernelFit FitForm(KernelForm form, const std::vector<KernelObservation>& data, double area) {
    KernelFit fit;
    fit.form = form;
    double events = 0;
    for (const KernelObservation& o : data) events += o.events;
    fit.errors.assign(2, notANumber);
    // Without events the likelihood only rises as K falls towards 0, so there is no maximum to
    // report.
    if (events <= 0 || !(area > 0)) {
        fit.values.assign(2, notANumber);
        return fit;
    }
    const Range first = RangeOf(form, 0), second = RangeOf(form, 1);
    // For each value of the second parameter, the best first one.
    auto profile = [&](double y, double& x) {
        double best = 0;
        x = GoldenMaximum(first.low, first.high, [&](double xs) {
            return LogLikelihood(form, {FromSearched(first, xs), FromSearched(second, y)}, data, area);
        }, best);
        return best;
    };
    double x = 0;
    const double y = GoldenMaximum(second.low, second.high, [&](double ys) { return profile(ys, x); }, fit.logLikelihood);
    // The outer search leaves x from whichever y it tried last, so x is found again for the chosen
    // y.
    profile(y, x);
    fit.values = {FromSearched(first, x), FromSearched(second, y)};
    fit.logLikelihood = LogLikelihood(form, fit.values, data, area);
    fit.fitted = true;
    return fit;
}
