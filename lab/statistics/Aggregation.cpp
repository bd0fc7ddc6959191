/*
 * Turns the replicas' samples, snapshots and final histograms into estimates across replicas.
 * AggregateReplicas drives the work: final figures from each replica's last sample, then the
 * series by pass, the final distributions, and one estimate per requested snapshot. In each step
 * one value per replica goes into a vector for EstimateOf, so the replica, not the chain, is the
 * unit of the statistics; pooled histograms are summed beside them. Nothing is kept between calls.
 */
#include "lab/statistics/Aggregation.hpp"

#include "lab/statistics/ChainLengthFigures.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

DistributionEstimate DistributionOf(const std::vector<std::vector<long>>& histograms) {
    DistributionEstimate d;
    d.replicas = static_cast<long>(histograms.size());
    // The longest length that any replica holds a chain of. Trailing zeros in a histogram add no
    // rows, and index 0 is left out throughout.
    size_t maxLength = 0;
    for (const auto& h : histograms)
        for (size_t x = 1; x < h.size(); ++x)
            if (h[x] > 0) maxLength = std::max(maxLength, x);
    // Per replica: its own totals, so that every replica weighs the same.
    std::vector<double> chains(histograms.size(), 0), mass(histograms.size(), 0);
    // For the histogram {0, 2, 1} this gives 3 chains and a mass of 4 beads, so length 2 gets a
    // number fraction of 1/3 and a weight fraction of 2/4.
    for (size_t r = 0; r < histograms.size(); ++r)
        for (size_t x = 1; x < histograms[r].size(); ++x) {
            chains[r] += static_cast<double>(histograms[r][x]);
            mass[r] += static_cast<double>(histograms[r][x]) * static_cast<double>(x);
        }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (size_t x = 1; x <= maxLength; ++x) {
        std::vector<double> counts, numbers, weights;
        for (size_t r = 0; r < histograms.size(); ++r) {
            // Histograms may differ in size. A length past a replica's end is a true count of 0
            // and must enter the estimate, or the mean would cover only the replicas that have
            // such chains.
            const double c = x < histograms[r].size() ? static_cast<double>(histograms[r][x]) : 0.0;
            counts.push_back(c);
            // A replica without chains has no fractions (0/0), so NaN goes in for it, while its
            // count still goes in as 0.
            numbers.push_back(chains[r] > 0 ? c / chains[r] : nan);
            weights.push_back(mass[r] > 0 ? c * static_cast<double>(x) / mass[r] : nan);
        }
        d.rows.push_back(
            DistributionRow{static_cast<int>(x), EstimateOf(counts), EstimateOf(numbers), EstimateOf(weights)});
    }
    return d;
}

std::vector<long> ChainsFrom(const std::vector<long>& histogram, int minLength) {
    std::vector<long> kept = histogram;
    // Sets the short lengths to 0 instead of erasing them, because the index is the length: {0, 5,
    // 3, 2} from length 2 gives {0, 0, 3, 2}. A minLength of 0 or less changes nothing.
    for (size_t x = 0; x < kept.size() && static_cast<long>(x) < minLength; ++x) kept[x] = 0;
    return kept;
}

// Replicas without samples, or whose last sample lacks the figure, are skipped. The result can be
// shorter than `results`, so a position in it is no replica index.
std::vector<double> FinalValues(const std::vector<ReplicaResult>& results, std::size_t figure) {
    std::vector<double> values;
    for (const ReplicaResult& r : results)
        if (!r.samples.empty() && figure < r.samples.back().figures.size())
            values.push_back(r.samples.back().figures[figure]);
    return values;
}

namespace {

// The series: by pass, over the replicas sampled there and those carried
// forward from an earlier end. Each replica's samples are in pass order: one
// cursor each.
std::vector<SeriesRow> SeriesOf(const LabSettings& settings, const std::vector<ReplicaResult>& results,
                                std::size_t figures) {
    std::vector<SeriesRow> series;
    std::vector<size_t> next(results.size(), 0);
    // The passes come sorted, so a cursor only moves forward and each replica's samples are walked
    // once over the whole series.
    for (const long pass : SamplePasses(results, settings)) {
        SeriesRow row;
        row.pass = pass;
        std::vector<const Sample*> samples;
        for (size_t i = 0; i < results.size(); ++i) {
            const ReplicaResult& r = results[i];
            while (next[i] < r.samples.size() && r.samples[next[i]].pass < pass) ++next[i];
            const Sample* at = nullptr;
            if (next[i] < r.samples.size() && r.samples[next[i]].pass == pass) {
                at = &r.samples[next[i]];
                ++row.running;
            } else if (CarriedForward(r, settings) && r.samples.back().pass < pass) {
                // With samples every 100 passes, a replica that finished at pass 250 is measured
                // at 200 and stands at 300 and later with its sample of 250. An incomplete replica
                // is not carried: it drops out of the rows after its last sample.
                at = &r.samples.back();
            }
            if (at) samples.push_back(at);
        }
        // Each row gets one estimate per figure, even from no values, so that the index in
        // row.figures stays the figure's index in the model.
        for (size_t f = 0; f < figures; ++f) {
            std::vector<double> values;
            for (const Sample* s : samples)
                if (f < s->figures.size()) values.push_back(s->figures[f]);
            row.figures.push_back(EstimateOf(values));
        }
        series.push_back(row);
    }
    return series;
}

// The final distributions: all chains and the theory's, per replica and
// pooled.
void AddFinalDistributions(const std::vector<ReplicaResult>& results, int minLength, Aggregate& a) {
    std::vector<std::vector<long>> finals, theoryChains;
    for (const ReplicaResult& r : results) {
        finals.push_back(r.finalCounts);
        theoryChains.push_back(ChainsFrom(r.finalCounts, minLength));
        AddHistogram(a.pooledFinalCounts, r.finalCounts);
    }
    // Filtering the sum gives the same as summing the filtered histograms, since a length is
    // either kept or zeroed for all replicas alike.
    a.pooledTheoryCounts = ChainsFrom(a.pooledFinalCounts, minLength);
    a.finalDistribution = DistributionOf(finals);
    a.finalTheoryChains = DistributionOf(theoryChains);
}

// The snapshot at conversion `target`, over the replicas that reached it.
SnapshotEstimate SnapshotOf(const std::vector<ReplicaResult>& results, double target, int minLength) {
    SnapshotEstimate se;
    se.target = target;
    std::vector<double> passes, conversions, xn, xw, pdi;
    std::vector<std::vector<long>> histograms, chosen;
    // Targets are matched by exact equality, so a snapshot must carry the very double that
    // settings.snapshotAt lists. A replica without that snapshot adds to none of the vectors.
    for (const ReplicaResult& r : results)
        for (const Snapshot& s : r.snapshots)
            if (s.target == target) {
                passes.push_back(static_cast<double>(s.pass));
                conversions.push_back(s.conversion);
                histograms.push_back(s.lengthCounts);
                chosen.push_back(ChainsFrom(s.lengthCounts, minLength));
                // The averages are taken within each replica and only then estimated across them.
                // They are NaN for a snapshot without a chain of minLength or more.
                const ChainLengthFigures f = FiguresOfLengths(s.lengthCounts, minLength);
                xn.push_back(f.numberAverage);
                xw.push_back(f.weightAverage);
                pdi.push_back(f.dispersity);
                AddHistogram(se.pooledTheoryCounts, chosen.back());
            }
    se.pass = EstimateOf(passes);
    se.conversion = EstimateOf(conversions);
    se.distribution = DistributionOf(histograms);
    se.theoryChains = DistributionOf(chosen);
    se.xn = EstimateOf(xn);
    se.xw = EstimateOf(xw);
    se.pdi = EstimateOf(pdi);
    return se;
}

}  // namespace

Aggregate AggregateReplicas(const LabModel& model, const LabSettings& settings,
                            const std::vector<ReplicaResult>& results) {
    Aggregate a;
    a.figureNames = model.figureNames;
    const size_t figures = model.figureNames.size();
    a.replicas = static_cast<long>(results.size());
    for (const ReplicaResult& r : results)
        if (r.complete) ++a.completeReplicas;
    // Both counts must match: a missing replica, an unfinished one or one more than requested each
    // leaves the aggregate incomplete.
    a.complete = a.completeReplicas == settings.replicas && a.replicas == settings.replicas;
    // Final figures: each replica's last sample.
    for (size_t f = 0; f < figures; ++f) a.finalFigures.push_back(EstimateOf(FinalValues(results, f)));
    a.series = SeriesOf(settings, results, figures);
    const int minLength = model.TheoryMinLength(settings);
    AddFinalDistributions(results, minLength, a);
    // A target that no replica reached still gets its entry, with no rows, so the snapshots stay
    // in step with settings.snapshotAt.
    for (double target : settings.snapshotAt) a.snapshots.push_back(SnapshotOf(results, target, minLength));
    return a;
}

bool CarriedForward(const ReplicaResult& result, const LabSettings& settings) {
    // The check for samples comes last but matters to SeriesOf, which calls samples.back() on the
    // strength of this answer.
    return result.complete && result.passes < settings.passes && !result.samples.empty();
}

std::vector<long> SamplePasses(const std::vector<ReplicaResult>& results, const LabSettings& settings) {
    std::vector<long> passes;
    // With sampleEvery 100 and 1050 passes the schedule is 0, 100, ..., 1000 and 1050; a last
    // sample at 730 is passed over. sampleEvery must not be 0, as it is the divisor.
    for (const ReplicaResult& r : results)
        for (const Sample& s : r.samples)
            if (s.pass % settings.sampleEvery == 0 || s.pass == settings.passes) passes.push_back(s.pass);
    std::sort(passes.begin(), passes.end());
    // std::unique drops only neighbouring duplicates, hence the sort before it. A pass sampled by
    // many replicas becomes one row.
    passes.erase(std::unique(passes.begin(), passes.end()), passes.end());
    return passes;
}

int FigureIndex(const Aggregate& aggregate, const std::string& name) {
    for (size_t i = 0; i < aggregate.figureNames.size(); ++i)
        if (aggregate.figureNames[i] == name) return static_cast<int>(i);
    return -1;
}
