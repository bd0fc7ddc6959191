/*
 * Measures how far a chain-length histogram lies from a theory's pmf, and how far chance alone
 * would put it. CompareWithTheory tabulates the law, takes the distances of the measured counts,
 * then has NoiseFloorOf draw samples of as many chains from the same table and take the same
 * distances of them. The measured Kolmogorov distance is held against the 95 % level of the drawn
 * ones. Verdict and DistanceJson only read the finished report. Unusable input throws
 * std::invalid_argument, and a stop signal ends the drawing with StoppedWhileWriting.
 */
#include "lab/statistics/DistributionDistance.hpp"

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "lab/core/StopState.hpp"
#include "lab/statistics/Estimate.hpp"
#include "lab/statistics/Level95.hpp"
#include "lab/statistics/Theory.hpp"
#include "lab/statistics/VerdictRules.hpp"
#include "lab/statistics/WeightCdfDistance.hpp"

namespace {

// Draws between two looks at a stop signal: a few milliseconds' worth.
constexpr long stopCheckEvery = 1L << 16;

// A pmf may sum a little above 1 from rounding, never more.
constexpr double pmfSumSlack = 1e-9;

void CheckPmf(const std::vector<double>& pmf) {
    double sum = 0;
    for (double p : pmf) {
        // Written as !(p >= 0) so that NaN, which fails every such comparison, is refused along
        // with negatives.
        if (!(p >= 0) || !std::isfinite(p))
            throw std::invalid_argument("theory pmf has a negative or non-finite entry");
        sum += p;
    }
    // A sum below 1 passes, since a table may end before the law's tail does; Distance accounts
    // for the rest.
    if (sum > 1 + pmfSumSlack) throw std::invalid_argument("theory pmf sums above 1");
}

long ChainCount(const std::vector<long>& counts) {
    long n = 0;
    for (long c : counts) {
        if (c < 0) throw std::invalid_argument("histogram has a negative count");
        n += c;
    }
    return n;
}

// Counts {0, 3, 1} against the pmf {0, 0.5, 0.25} differ by 0.25 at length 1 and by 0 at length 2,
// and 0.25 of the law lies past the table: 0.5 in all, halved to 0.25. `chains` must be above 0,
// which both callers ensure.
double Distance(const std::vector<long>& counts, long chains, const std::vector<double>& pmf) {
    const std::size_t end = std::max(counts.size(), pmf.size());
    const double n = static_cast<double>(chains);
    double absolute = 0;
    double theoryMass = 0;
    for (std::size_t x = 0; x < end; ++x) {
        const double measured = x < counts.size() ? static_cast<double>(counts[x]) / n : 0.0;
        const double theory = x < pmf.size() ? pmf[x] : 0.0;
        theoryMass += theory;
        absolute += std::fabs(measured - theory);
    }
    // The theory's mass past the table lies where nothing was measured.
    absolute += std::max(0.0, 1 - theoryMass);
    // Mass that is too much at one length is missing at another and so is counted twice; the half
    // brings the distance into 0 to 1.
    return absolute / 2;
}

// A double uniform in [0, 1) from two 32-bit draws, the 53-bit form: the
// same numbers on every platform, unlike std::uniform_real_distribution.
double Uniform53(std::mt19937& generator) {
    // The high part is shifted up by 2^26 and joined with the low part into a 53-bit integer, then
    // divided by 2^53, so 1 is never reached. Two statements fix which draw comes first; inside
    // one expression the order would be left to the compiler.
    const double high = static_cast<double>(generator() >> 5);  // 27 bits
    const double low = static_cast<double>(generator() >> 6);   // 26 bits
    return (high * 67108864.0 + low) / 9007199254740992.0;
}

}  // namespace

double TotalVariationDistance(const std::vector<long>& counts, const std::vector<double>& pmf) {
    CheckPmf(pmf);
    const long chains = ChainCount(counts);
    if (chains == 0) throw std::invalid_argument("histogram has no chains");
    return Distance(counts, chains, pmf);
}

NoiseFloor NoiseFloorOf(const std::vector<double>& pmf, long sampleSize, std::uint32_t seed, int draws) {
    CheckPmf(pmf);
    if (sampleSize < 1) throw std::invalid_argument("noise floor needs a sample size of at least 1");
    if (draws < 1) throw std::invalid_argument("noise floor needs at least one draw");

    // Inverse cumulative sampling over the table, renormalised so that the
    // negligible mass past its end is spread over the table.
    std::vector<double> cumulative(pmf.size());
    double sum = 0;
    // Keeps the running sum at each length, and leaves the table's total in `sum`.
    for (std::size_t x = 0; x < pmf.size(); ++x) cumulative[x] = (sum += pmf[x]);
    if (!(sum > 0)) throw std::invalid_argument("theory pmf has no mass");

    std::mt19937 generator(seed);
    std::vector<double> distances, kolmogorov;
    distances.reserve(static_cast<std::size_t>(draws));
    kolmogorov.reserve(static_cast<std::size_t>(draws));
    std::vector<long> counts(pmf.size());
    for (int d = 0; d < draws; ++d) {
        // The same buffer serves every draw, so it must be cleared first.
        std::fill(counts.begin(), counts.end(), 0L);
        for (long i = 0; i < sampleSize; ++i) {
            // A sample as large as the run's chains may take long: a stop
            // signal ends it as it ends a file being written.
            if (i % stopCheckEvery == 0 && WritesStopped())
                throw StoppedWhileWriting("stopped while drawing the noise floor of a distance");
            // Scaling by the total does the renormalising. With cumulative {0, 0.5, 0.75}, a
            // uniform 0.6 becomes 0.45 and picks length 1, and 0.8 becomes 0.6 and picks length 2.
            const double u = Uniform53(generator) * sum;
            // The first entry strictly above u: a length with zero mass repeats the entry before
            // it and is never picked, not even length 0 at u = 0.
            auto at = std::upper_bound(cumulative.begin(), cumulative.end(), u);
            // Rounding in the product can bring u up to the total, where no entry is above it; the
            // last length then takes the chain.
            if (at == cumulative.end()) --at;
            ++counts[static_cast<std::size_t>(at - cumulative.begin())];
        }
        // Compared with the table as given, not renormalised, so mass missing from it counts here
        // as it does in the measured distance.
        distances.push_back(Distance(counts, sampleSize, pmf));
        kolmogorov.push_back(WeightCdfDistanceToLaw(counts, pmf));
    }

    NoiseFloor result;
    result.sampleSize = sampleSize;
    result.draws = draws;
    result.seed = seed;
    // The mean must be summed before std::move hands the distances to Level95; the same holds for
    // EstimateOf and `kolmogorov` below.
    double total = 0;
    for (double d : distances) total += d;
    result.mean = total / draws;
    result.level95 = Level95(std::move(distances));
    const Estimate ks = EstimateOf(kolmogorov);
    result.kolmogorovMean = ks.mean;
    // Multiplying the standard error by the root of the count gives back the spread of single
    // draws. One draw has no spread and gets 0.
    result.kolmogorovSpread = ks.count > 1 ? ks.standardError * std::sqrt(static_cast<double>(ks.count)) : 0.0;
    result.kolmogorov95 = Level95(std::move(kolmogorov));
    return result;
}

DistanceReport CompareWithTheory(const std::vector<long>& counts, const Theory& theory, std::uint32_t seed, int draws) {
    const long histogramEnd = counts.empty() ? 0 : static_cast<long>(counts.size()) - 1;
    // The table reaches the longer of the longest measured length and the law's support, so that
    // measured chains are compared with the law's own value there, not with a cut-off 0.
    const std::vector<double> pmf = NumberFractions(theory, std::max(histogramEnd, SupportEnd(theory)));
    DistanceReport report;
    // Comes first because it throws on an empty histogram, before the other steps work on it.
    report.distance = TotalVariationDistance(counts, pmf);
    report.kolmogorov = WeightCdfDistanceToLaw(counts, pmf);
    report.noise = NoiseFloorOf(pmf, ChainCount(counts), seed, draws);
    // A plain comparison with the level. Verdict decides apart from it, also weighing the
    // detectable distance and the number of replicas.
    report.withinNoise = report.kolmogorov <= report.noise.kolmogorov95;
    return report;
}

double Detectable(const DistanceReport& report) {
    return DetectableDistance(report.noise.kolmogorov95, report.noise.kolmogorovSpread);
}

std::string Verdict(const DistanceReport& report, long replicas) {
    // NotMeasured leaves the switch and reaches the last return, which also covers a value outside
    // the enum.
    switch (DistanceVerdict(report.kolmogorov, report.noise.kolmogorov95, Detectable(report), replicas)) {
        case VerdictKind::Beyond: return "beyond noise";
        case VerdictKind::Within: return "within noise";
        case VerdictKind::CannotTell: return "cannot tell at this size";
        case VerdictKind::TooFewReplicas:
            return "no verdict (fewer than " + std::to_string(verdictMinimumReplicas) + " replicas)";
        case VerdictKind::NotMeasured: break;
    }
    return "not measured";
}

nlohmann::json DistanceJson(const DistanceReport& report, long replicas) {
    // Draws, sample size and seed are stored with the levels, as they are what NoiseFloorOf needs
    // besides the pmf to draw the same samples again.
    return {{"kolmogorov", report.kolmogorov},
            {"kolmogorov_noise_mean", report.noise.kolmogorovMean},
            {"kolmogorov_95", report.noise.kolmogorov95},
            {"kolmogorov_detectable", Detectable(report)},
            {"total_variation", report.distance},
            {"noise_mean", report.noise.mean},
            {"noise_95", report.noise.level95},
            {"noise_draws", report.noise.draws},
            {"noise_sample_size", report.noise.sampleSize},
            {"noise_seed", report.noise.seed},
            {"test", "the Kolmogorov distance between the weight-fraction CDFs of the pooled chains and of the law, "
                     "against the 95 % level of samples of the same size drawn from the law; total variation of the "
                     "number fractions as a figure"},
            {"verdict", Verdict(report, replicas)}};
}
