/*
 * Advances a group of well-mixed replicas together and gathers their statistics. Construction
 * records pass 0, and AdvanceTo then records once after each pass, so passes, mean and spread grow
 * together and are indexed by pass. The length counts are overwritten each time, so the two band
 * methods describe the last recorded pass only.
 */
#include "lab/watch/WellMixedEnsemble.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

// Non-finite values are left out of the count as well as the sums: 1, NaN, 3 give a mean of 2 and
// a spread of sqrt(2 / 1), about 1.41. A single value has a spread of 0.
MeanAndSpread MeanAndSpreadOf(const std::vector<double>& values) {
    double sum = 0, squares = 0;
    long n = 0;
    for (double v : values)
        if (std::isfinite(v)) {
            sum += v;
            ++n;
        }
    const double m = n > 0 ? sum / static_cast<double>(n) : std::nan("");
    for (double v : values)
        if (std::isfinite(v)) squares += (v - m) * (v - m);
    return {m, n > 1 ? std::sqrt(squares / static_cast<double>(n - 1)) : 0.0};
}

WellMixedEnsemble::WellMixedEnsemble(const LabModel& model, const LabSettings& settings) : model_(model) {
    for (int f = 0; f < figureCount; ++f) {
        const auto at = std::find(model.figureNames.begin(), model.figureNames.end(), figureNames[f]);
        figureIndex_[f] = at == model.figureNames.end() ? -1 : static_cast<int>(at - model.figureNames.begin());
    }
    // Without both functions there are no runs: Replicas() is 0 and Pass() stays at -1.
    if (!model.StartWellMixed || !model.ObserveWellMixed) return;
    const int count = settings.wellMixed ? settings.WellMixedReplicas() : replicasWithoutComparison;
    for (int w = 0; w < count; ++w) runs_.push_back(model.StartWellMixed(settings, w));
    counts_.resize(runs_.size());
    Record();
}

void WellMixedEnsemble::AdvanceTo(long pass) {
    // Without this, Record would append NaN means for replicas that do not exist.
    if (runs_.empty()) return;
    while (Pass() < pass) {
        for (auto& run : runs_) run->Pass();
        Record();
    }
}

void WellMixedEnsemble::Record() {
    std::vector<double> figures[figureCount];
    for (std::size_t r = 0; r < runs_.size(); ++r) {
        Observation seen = model_.ObserveWellMixed(*runs_[r]);
        for (int f = 0; f < figureCount; ++f) {
            const int i = figureIndex_[f];
            // A missing figure becomes NaN, which MeanAndSpreadOf skips, so the other replicas
            // still count.
            figures[f].push_back(i >= 0 && static_cast<std::size_t>(i) < seen.figures.size()
                                     ? seen.figures[static_cast<std::size_t>(i)]
                                     : std::nan(""));
        }
        counts_[r] = std::move(seen.lengthCounts);
    }
    // The size before the push is the pass number: the first call stores 0.
    passes.push_back(static_cast<double>(passes.size()));
    for (int f = 0; f < figureCount; ++f) {
        const MeanAndSpread m = MeanAndSpreadOf(figures[f]);
        mean[f].push_back(m.mean);
        spread[f].push_back(m.spread);
    }
}

namespace {

// The mean and spread over replicas of a value per index, `values[r][i]`.
WellMixedEnsemble::Band BandOf(const std::vector<std::vector<double>>& values, std::size_t size) {
    WellMixedEnsemble::Band band;
    std::vector<double> column;
    for (std::size_t i = 0; i < size; ++i) {
        column.clear();
        // A replica whose row is too short is left out at this index, not counted as zero.
        for (const std::vector<double>& v : values)
            if (i < v.size()) column.push_back(v[i]);
        const MeanAndSpread m = MeanAndSpreadOf(column);
        band.mean.push_back(m.mean);
        band.spread.push_back(m.spread);
    }
    return band;
}

}  // namespace

WellMixedEnsemble::Band WellMixedEnsemble::BinnedBand(const LengthBins& bins) const {
    std::vector<std::vector<double>> each;
    for (const std::vector<long>& counts : counts_) each.push_back(FractionPerLength(counts, bins));
    return BandOf(each, static_cast<std::size_t>(bins.Count()));
}

WellMixedEnsemble::Band WellMixedEnsemble::CumulativeBand(int first, int last) const {
    std::vector<std::vector<double>> each;
    for (const std::vector<long>& counts : counts_) each.push_back(CumulativeWeight(counts, first, last));
    // Lengths start at 0, so last = 3 needs 4 entries; a negative last gives an empty band.
    return BandOf(each, last >= 0 ? static_cast<std::size_t>(last) + 1 : 0);
}
