#include "lab/statistics/CurveGap.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>

#include "lab/statistics/Estimate.hpp"
#include "lab/statistics/Level95.hpp"
#include "lab/statistics/SameSizeSubsets.hpp"

namespace {

const double notANumber = std::numeric_limits<double>::quiet_NaN();

// A sample that counts: the box's size there, and the reference's finite
// values' total and count.
struct CountedSample {
    std::size_t index = 0;
    long boxCount = 0;
    double scale = 1;
    double referenceTotal = 0;
    long referenceCount = 0;
};

// |subset mean - rest mean| / subset standard error for the first
// s.boxCount finite values of the reference at one sample, taken in
// `order`; an index past the row has no value there.
double SubsetGap(const std::vector<double>& values, const CountedSample& s, const std::vector<std::size_t>& order) {
    double sum = 0, squares = 0;
    long taken = 0;
    // The first pass finds the subset and its mean, the second its spread.
    std::size_t end = 0;
    auto at = [&values](std::size_t w) { return w < values.size() ? values[w] : notANumber; };
    for (; end < order.size() && taken < s.boxCount; ++end) {
        const double v = at(order[end]);
        if (!std::isfinite(v)) continue;
        sum += v;
        ++taken;
    }
    const double n = static_cast<double>(taken);
    const double mean = sum / n;
    for (std::size_t i = 0; i < end; ++i) {
        const double v = at(order[i]);
        if (std::isfinite(v)) squares += (v - mean) * (v - mean);
    }
    const double standardError = std::sqrt(squares / (n - 1) / n);
    const double restMean = (s.referenceTotal - sum) / static_cast<double>(s.referenceCount - taken);
    // A subset whose values are all equal has no spread to measure a gap in,
    // as a box without spread has no gap there: the sample is left out of
    // this draw's largest.
    return standardError > 0 ? std::fabs(mean - restMean) / standardError : notANumber;
}

}  // namespace

CurveGap LargestGapOverCurve(const std::vector<std::vector<double>>& box,
                             const std::vector<std::vector<double>>& reference, const std::vector<double>& scale,
                             std::uint32_t seed, int draws) {
    CurveGap result;
    result.gap = notANumber;
    result.level95 = notANumber;
    result.ratioLevel95 = notANumber;
    std::vector<CountedSample> counted;
    double largest = -1;
    std::size_t width = 0;
    for (std::size_t s = 0; s < box.size() && s < reference.size(); ++s) {
        const Estimate e = EstimateOf(box[s]);
        CountedSample c;
        c.index = s;
        c.boxCount = e.count;
        c.scale = s < scale.size() ? scale[s] : 1.0;
        for (double v : reference[s])
            if (std::isfinite(v)) {
                c.referenceTotal += v;
                ++c.referenceCount;
            }
        if (e.count < 2 || !(e.standardError > 0) || c.referenceCount < e.count + 2) continue;
        if (!(c.scale > 0) || !std::isfinite(c.scale)) continue;
        const double referenceMean = c.referenceTotal / static_cast<double>(c.referenceCount);
        const double gap = (e.mean - referenceMean) / e.standardError;
        counted.push_back(c);
        width = std::max(width, reference[s].size());
        if (std::fabs(gap) / c.scale > largest) {
            largest = std::fabs(gap) / c.scale;
            result.sample = static_cast<int>(s);
            result.gap = gap;
            result.scale = c.scale;
        }
    }
    result.samples = static_cast<int>(counted.size());
    if (counted.empty()) return result;
    std::vector<std::size_t> order(width);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::mt19937 engine(seed);
    std::vector<double> maxima;
    maxima.reserve(static_cast<std::size_t>(draws));
    for (int d = 0; d < draws; ++d) {
        std::shuffle(order.begin(), order.end(), engine);
        double most = 0;
        for (const CountedSample& c : counted) {
            const double ratio = SubsetGap(reference[c.index], c, order) / c.scale;
            if (ratio > most) most = ratio;
        }
        maxima.push_back(most);
    }
    result.ratioLevel95 = Level95(std::move(maxima));
    result.level95 = result.ratioLevel95 * result.scale;
    return result;
}
