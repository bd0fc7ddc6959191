#include "lab/watch/WellMixedEnsemble.hpp"

#include <cmath>
#include <utility>

#include "lab/statistics/ChainLengthFigures.hpp"

WellMixedEnsemble::WellMixedEnsemble(const LabModel& model, const LabSettings& settings) : model_(model) {
    if (!model.StartWellMixed || !model.ObserveWellMixed) return;
    for (int r = 0; r < replicaCount; ++r) runs_.push_back(model.StartWellMixed(settings, r));
    counts_.resize(runs_.size());
    Record();
}

void WellMixedEnsemble::AdvanceTo(long pass) {
    if (runs_.empty()) return;
    while (static_cast<long>(passes.size()) <= pass) {
        for (auto& run : runs_) run->Pass();
        Record();
    }
}

void WellMixedEnsemble::Record() {
    std::vector<double> figures[figureCount];
    for (std::size_t r = 0; r < runs_.size(); ++r) {
        // The model's first figure is the conversion as the panel shows it.
        Observation seen = model_.ObserveWellMixed(*runs_[r]);
        counts_[r] = std::move(seen.lengthCounts);
        const ChainLengthFigures all = FiguresOfLengths(counts_[r], 1);
        figures[0].push_back(seen.figures[0]);
        figures[1].push_back(all.numberAverage);
        figures[2].push_back(all.dispersity);
    }
    passes.push_back(static_cast<double>(passes.size()));
    for (int f = 0; f < figureCount; ++f) {
        double sum = 0, squares = 0;
        long n = 0;
        for (double v : figures[f])
            if (std::isfinite(v)) {
                sum += v;
                ++n;
            }
        const double m = n > 0 ? sum / static_cast<double>(n) : std::nan("");
        for (double v : figures[f])
            if (std::isfinite(v)) squares += (v - m) * (v - m);
        mean[f].push_back(m);
        spread[f].push_back(n > 1 ? std::sqrt(squares / static_cast<double>(n - 1)) : 0.0);
    }
}

std::vector<double> WellMixedEnsemble::PooledFractions(int minLength) const {
    std::vector<double> pooled;
    double chains = 0;
    for (const std::vector<long>& counts : counts_)
        for (std::size_t x = static_cast<std::size_t>(std::max(minLength, 1)); x < counts.size(); ++x) {
            if (pooled.size() <= x) pooled.resize(x + 1, 0.0);
            pooled[x] += static_cast<double>(counts[x]);
            chains += static_cast<double>(counts[x]);
        }
    if (chains > 0)
        for (double& p : pooled) p /= chains;
    return pooled;
}
