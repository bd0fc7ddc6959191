/*
 * Decides whether a replica's record, or a well-mixed task's, could have come from a run with the
 * given settings, and bounds how long the lists of such records can be. Each check returns the
 * first problem it meets as text, or an empty string. ReplicaProblem takes the replica number and
 * pass count first, then the samples, the final histogram and the snapshots. WellMixedTaskProblem
 * ties a task to its box replica and then puts each well-mixed replica through ReplicaProblem. The
 * order matters, since later steps read what earlier ones have established, such as a last sample.
 */
#include "lab/core/ReplicaCheck.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "lab/core/RateTally.hpp"
#include "lab/well_mixed/ContactKernel.hpp"
#include "lab/well_mixed/ConversionStages.hpp"
#include "lab/well_mixed/SizeBins.hpp"

namespace {

// A figure computed in doubles may stray past a bound by a rounding: a PDI
// of an even distribution comes out as 1 or a hair below.
constexpr double figureRounding = 1e-9;

// The size test must come first: with a shorter name the unsigned subtraction would wrap and
// compare would throw.
bool EndsWith(const std::string& name, const std::string& end) {
    return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
}

// A value as a message names it: 6 significant digits, null for NaN.
std::string Text(double value) {
    if (std::isnan(value)) return "null";
    std::ostringstream out;
    out << value;
    return out.str();
}

// The beads of a histogram, summed without overflow: a crafted count of 2^62
// must not wrap the total back to the run's beads. Counts are checked to be
// non-negative first.
std::string HistogramProblem(const std::vector<long>& counts, HistogramBeadRange beads, const std::string& what) {
    // Lengths run from 0, so at most 300 beads allow 301 entries. The bound also limits x in the
    // sum below.
    if (counts.size() > static_cast<std::size_t>(beads.most) + 1)
        return what + " has " + std::to_string(counts.size()) + " lengths, more than chains of at most " +
               std::to_string(beads.most) + " beads have";
    // Each product stays below 2^63 x 2^31 and there are at most 2^31 of them, so the sum stays
    // within 2^125. Counts of 100 at lengths 1 and 2 give 100 + 200 = 300 beads.
    unsigned __int128 total = 0;
    for (std::size_t x = 0; x < counts.size(); ++x) {
        if (counts[x] < 0) return what + " has a negative count at length " + std::to_string(x);
        total += static_cast<unsigned __int128>(counts[x]) * x;
    }
    if (!counts.empty() && counts[0] != 0) return what + " counts chains of length 0";
    if (total < static_cast<unsigned __int128>(beads.least) || total > static_cast<unsigned __int128>(beads.most)) {
        const std::string range = beads.least == beads.most ? "the run's " + std::to_string(beads.least)
                                                            : "from " + std::to_string(beads.least) + " to " +
                                                                  std::to_string(beads.most) + " in this run";
        // A total beyond long is described rather than cast, as the cast would print a wrong
        // number.
        const std::string counted = total > static_cast<unsigned __int128>(std::numeric_limits<long>::max())
                                        ? "more than " + std::to_string(std::numeric_limits<long>::max())
                                        : std::to_string(static_cast<long>(total));
        return what + " counts " + counted + " beads, not " + range;
    }
    return "";
}

// Needs at least one sample and a sampleEvery above 0, because it reads the last sample and
// divides by the interval. ReplicaProblem rules out the empty list before calling.
std::string SamplesProblem(const ReplicaResult& r, const LabSettings& s, const LabModel& model) {
    const std::size_t figureCount = model.figureNames.size();
    for (std::size_t i = 0; i < r.samples.size(); ++i) {
        const Sample& sample = r.samples[i];
        const bool last = i + 1 == r.samples.size();
        // The first sample is at pass 0 and later ones must increase. Only the last may fall off
        // the interval, and then only at the replica's end: with sampleEvery 10 and 47 passes, a
        // sample at 47 is accepted as the last one, but one at 45 is not.
        const bool onSchedule = i == 0 ? sample.pass == 0
                                       : sample.pass > r.samples[i - 1].pass &&
                                             (sample.pass % s.sampleEvery == 0 || (last && sample.pass == r.passes));
        if (!onSchedule)
            return "has a sample at pass " + std::to_string(sample.pass) + ", off the run's schedule (every " +
                   std::to_string(s.sampleEvery) + " passes from 0)";
        if (sample.figures.size() != figureCount)
            return "has " + std::to_string(sample.figures.size()) + " figures at pass " + std::to_string(sample.pass) +
                   ", not the model's " + std::to_string(figureCount);
        for (std::size_t f = 0; f < figureCount; ++f) {
            const std::string& name = model.figureNames[f];
            const double value = sample.figures[f];
            const std::string problem = FigureProblem(name, value, f == 0, s.beads);
            const std::string at = " at pass " + std::to_string(sample.pass);
            // FigureProblem's word "missing" is a signal here, since there is no value to print;
            // changing it there means changing it here.
            if (problem == "missing") return "has no " + name + at;
            if (!problem.empty()) return "has " + name + " " + Text(value) + at + ", " + problem;
        }
    }
    if (r.samples.back().pass != r.passes)
        return "ends at pass " + std::to_string(r.passes) + " without a sample there";
    return "";
}

std::string SnapshotsProblem(const ReplicaResult& r, const LabSettings& s, HistogramBeadRange beads) {
    for (std::size_t i = 0; i < r.snapshots.size(); ++i) {
        const Snapshot& snapshot = r.snapshots[i];
        const std::string at = std::to_string(snapshot.target);
        // Targets are matched exactly, without a tolerance, so the recorded target must be the
        // very double the settings hold.
        if (std::find(s.snapshotAt.begin(), s.snapshotAt.end(), snapshot.target) == s.snapshotAt.end())
            return "has a snapshot at " + at + ", which the run did not ask for";
        for (std::size_t j = 0; j < i; ++j)
            if (r.snapshots[j].target == snapshot.target) return "has the snapshot at " + at + " twice";
        if (snapshot.pass < 0 || snapshot.pass > r.passes)
            return "has a snapshot at pass " + std::to_string(snapshot.pass) + ", after its end";
        // A pass can carry the conversion past its target, so 0.52 is fine for a target of 0.5 and
        // 0.49 is not. Written as a negation, the test also refuses NaN.
        if (!(snapshot.conversion >= snapshot.target && snapshot.conversion <= 1))
            return "has the snapshot at " + at + " taken at conversion " + Text(snapshot.conversion) +
                   ", not from its target to 1";
        const std::string problem = HistogramProblem(snapshot.lengthCounts, beads, "its snapshot's histogram");
        if (!problem.empty()) return problem;
    }
    return "";
}

std::string TallyProblem(const RateTally& tally, const std::string& what) {
    // An empty tally is valid: it is one to which no pass was added.
    if (!tally.ends.empty() && tally.ends.size() != static_cast<std::size_t>(rateBins))
        return what + " has " + std::to_string(tally.ends.size()) + " bins, not " + std::to_string(rateBins);
    for (std::size_t b = 0; b < tally.ends.size(); ++b) {
        // Ends are a count and cannot be negative. Reactions are differences between two counts,
        // so they need only be finite.
        if (!(std::isfinite(tally.ends[b]) && tally.ends[b] >= 0 && std::isfinite(tally.reactions[b])))
            return what + " has an impossible count in bin " + std::to_string(b);
    }
    return "";
}

}  // namespace

// A model without the function gets a range whose two ends are equal, which makes the histogram
// check demand exactly the run's beads.
HistogramBeadRange HistogramBeadsOf(const LabModel& model, const LabSettings& settings) {
    return model.HistogramBeads ? model.HistogramBeads(settings) : HistogramBeadRange{settings.beads, settings.beads};
}

std::size_t LongestRecordList(const LabModel& model, const LabSettings& settings) {
    // Counts the sample at pass 0 and a possible last one off the interval: 1005 passes sampled
    // every 10 give 100 + 2 = 102. The floor of 1 prevents a division by zero.
    const long samples = settings.passes / std::max(settings.sampleEvery, 1L) + 2;
    std::size_t longest = static_cast<std::size_t>(HistogramBeadsOf(model, settings).most) + 1;
    longest = std::max(longest, static_cast<std::size_t>(samples));
    longest = std::max(longest, model.figureNames.size());
    longest = std::max(longest, settings.snapshotAt.size());
    longest = std::max(longest, static_cast<std::size_t>(settings.WellMixedReplicas()));
    // A kernel tally's table of size bins by size bins.
    const std::size_t bins = static_cast<std::size_t>(SizeBinsUpTo(settings.beads));
    longest = std::max(longest, bins * bins);
    return std::max(longest, static_cast<std::size_t>(rateBins));
}

// Extends LongestRecordList, which covers a single size-by-size table, to a table with one such
// layer for each conversion stage.
std::size_t LongestTaskList(const LabModel& model, const LabSettings& settings) {
    // The box's kernel tally by conversion stage (its cells with a count) and
    // by the passes since a break.
    const std::size_t bins = static_cast<std::size_t>(SizeBinsUpTo(settings.beads));
    const std::size_t staged = static_cast<std::size_t>(conversionStages) * bins * bins;
    return std::max({LongestRecordList(model, settings), staged, static_cast<std::size_t>(rejoinLags)});
}

// Picks the allowed range from the figure's name: 0 to 1 for fractions, 0 to the beads for counts,
// 1 to the beads for the rest. A new figure whose name has none of these endings therefore falls
// under the last range.
std::string FigureProblem(const std::string& name, double value, bool first, int beads) {
    const bool fraction = first || name == "conversion" || EndsWith(name, "_conversion") || EndsWith(name, "_fraction");
    const bool count = EndsWith(name, "chains") || EndsWith(name, "molecules");
    // NaN stands for an empty denominator, which the leading conversion and the counts cannot
    // have; other figures may be NaN.
    if (std::isnan(value)) return first || count ? "missing" : "";
    const double least = fraction || count ? 0 : 1;
    const double most = fraction ? 1 : beads;
    // The slack grows with the upper bound: 1e-9 for a fraction, 3e-7 for a figure of up to 300
    // beads.
    const double slack = figureRounding * std::max(1.0, most);
    if (!(value >= least - slack && value <= most + slack)) return "outside " + Text(least) + " to " + Text(most);
    return "";
}

std::string ReplicaProblem(const ReplicaResult& r, const LabSettings& s, const LabModel& model) {
    const HistogramBeadRange beads = HistogramBeadsOf(model, s);
    if (r.replica < 0 || r.replica >= s.replicas)
        return "is replica " + std::to_string(r.replica) + ", outside the run's " + std::to_string(s.replicas);
    if (r.passes < 0 || r.passes > s.passes)
        return "ran " + std::to_string(r.passes) + " passes, more than the run's " + std::to_string(s.passes);
    if (r.samples.empty()) return "has no samples";
    // With no figures, -1 keeps the target from counting as reached.
    const double lastConversion = r.samples.back().figures.empty() ? -1 : r.samples.back().figures.front();
    const bool reachedTarget = s.untilConversion >= 0 && lastConversion >= s.untilConversion;
    // A complete replica may stop early only by reaching its target: with 1000 passes and a target
    // of 0.9, ending at pass 420 is accepted at conversion 0.91 but not at 0.85.
    if (r.complete && r.passes != s.passes && !reachedTarget)
        return "is complete after " + std::to_string(r.passes) + " passes, not the run's " + std::to_string(s.passes);
    const std::string samples = SamplesProblem(r, s, model);
    if (!samples.empty()) return samples;
    const std::string final = HistogramProblem(r.finalCounts, beads, "its final histogram");
    if (!final.empty()) return final;
    return SnapshotsProblem(r, s, beads);
}

std::string WellMixedTaskProblem(const WellMixedTaskResult& task, const LabSettings& settings, const LabModel& model,
                                 const ReplicaResult& box, const std::vector<int>& replicas) {
    if (task.boxReplica != box.replica)
        return "belongs to box replica " + std::to_string(task.boxReplica) + ", not " + std::to_string(box.replica);
    const double target = box.samples.empty() || box.samples.back().figures.empty() ? std::nan("")
                                                                                    : box.samples.back().figures[0];
    // NaN never equals itself, so two missing targets need a test of their own to count as a
    // match.
    if (!(task.equalConversionTarget == target || (std::isnan(task.equalConversionTarget) && std::isnan(target))))
        return "aims at conversion " + Text(task.equalConversionTarget) + ", not box replica " +
               std::to_string(box.replica) + "'s final " + Text(target);
    std::string problem = TallyProblem(task.boxRates, "the box's reaction tally");
    if (!problem.empty()) return problem;
    if (task.replicas.size() != replicas.size())
        return "holds " + std::to_string(task.replicas.size()) + " well-mixed replicas, not the task's " +
               std::to_string(replicas.size());
    // ReplicaProblem checks the replica number against `replicas`, so the copy carries the
    // well-mixed count: 8 box replicas with 10 each make 80, and number 75 passes. The count comes
    // from the original settings; asked of the changed copy, it would be 800.
    LabSettings mixed = settings;
    mixed.replicas = settings.WellMixedReplicas();
    const HistogramBeadRange beads = HistogramBeadsOf(model, settings);
    for (std::size_t i = 0; i < replicas.size(); ++i) {
        const ReplicaResult& r = task.replicas[i];
        const std::string which = "well-mixed replica " + std::to_string(r.replica);
        // The order must match too, not just the set of numbers.
        if (r.replica != replicas[i])
            return "holds " + which + " where the task has well-mixed replica " + std::to_string(replicas[i]);
        // A box replica's record may be incomplete, but a task's well-mixed replicas may not.
        if (!r.complete) return which + " is incomplete";
        problem = ReplicaProblem(r, mixed, model);
        if (problem.empty()) problem = TallyProblem(task.rates[i], "its reaction tally");
        const long pass = task.equalConversionPasses[i];
        const std::vector<long>& counts = task.equalConversionCounts[i];
        // Pass -1 means the conversion was not reached, and it goes with an empty histogram; any
        // other pass needs a filled one. The later checks run only while `problem` is empty, so
        // the first one found is kept.
        if (problem.empty() && (pass < -1 || pass > 2 * settings.passes || (pass == -1) != counts.empty()))
            problem = "reached the box's conversion at pass " + std::to_string(pass) + ", which it cannot have";
        if (problem.empty() && !counts.empty())
            problem = HistogramProblem(counts, beads, "its histogram at equal conversion");
        if (!problem.empty()) return which + ": " + problem;
    }
    return "";
}
