/*
 * Compares a replica's record with the settings of its run and returns the first contradiction
 * found. The checks go from the index and the passes to the samples, then to the final histogram
 * and the snapshots. Later checks lean on earlier ones: the last sample is read only after the
 * list is known not to be empty, and snapshots are held against a pass count already found in
 * range.
 */
#include "lab/files/ReplicaCheck.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Weighs each count by its length: counts {0, 3, 2} stand for 3 x 1 + 2 x 2 = 7 beads, and that
// sum must lie within `beads`, both ends included. `what` opens the message.
std::string HistogramProblem(const std::vector<long>& counts, HistogramBeadRange beads, const std::string& what) {
    long total = 0;
    for (std::size_t x = 0; x < counts.size(); ++x) {
        if (counts[x] < 0) return what + " has a negative count at length " + std::to_string(x);
        total += counts[x] * static_cast<long>(x);
    }
    // Needs its own test, because chains of length 0 add nothing to the bead sum and would pass
    // unnoticed.
    if (!counts.empty() && counts[0] != 0) return what + " counts chains of length 0";
    if (total < beads.least || total > beads.most) {
        const std::string range = beads.least == beads.most ? "the run's " + std::to_string(beads.least)
                                                            : "from " + std::to_string(beads.least) + " to " +
                                                                  std::to_string(beads.most) + " in this run";
        return what + " counts " + std::to_string(total) + " beads, not " + range;
    }
    return "";
}

}  // namespace

std::string ReplicaProblem(const ReplicaResult& r, const LabSettings& s, std::size_t figureCount,
                           HistogramBeadRange beads) {
    if (r.replica < 0 || r.replica >= s.replicas)
        return "is replica " + std::to_string(r.replica) + ", outside the run's " + std::to_string(s.replicas);
    if (r.passes < 0 || r.passes > s.passes)
        return "ran " + std::to_string(r.passes) + " passes, more than the run's " + std::to_string(s.passes);
    if (r.samples.empty()) return "has no samples";
    // The first figure of a sample is read as its conversion. Without figures, -1 lies below any
    // target that is in force.
    const double lastConversion = r.samples.back().figures.empty() ? -1 : r.samples.back().figures.front();
    // A negative untilConversion means no target, so such a run can only be complete at its full
    // number of passes.
    const bool reachedTarget = s.untilConversion >= 0 && lastConversion >= s.untilConversion;
    if (r.complete && r.passes != s.passes && !reachedTarget)
        return "is complete after " + std::to_string(r.passes) + " passes, not the run's " + std::to_string(s.passes);
    for (std::size_t i = 0; i < r.samples.size(); ++i) {
        const Sample& sample = r.samples[i];
        const bool last = i + 1 == r.samples.size();
        // With a sample every 10 passes and an end at 25, passes 0, 10, 20, 25 are accepted; a
        // sample at 15 is refused, being neither a multiple of 10 nor the last. Passes must rise
        // strictly, so a repeated one is refused too.
        const bool onSchedule = i == 0 ? sample.pass == 0
                                       : sample.pass > r.samples[i - 1].pass &&
                                             (sample.pass % s.sampleEvery == 0 || (last && sample.pass == r.passes));
        if (!onSchedule)
            return "has a sample at pass " + std::to_string(sample.pass) + ", off the run's schedule (every " +
                   std::to_string(s.sampleEvery) + " passes from 0)";
        if (sample.figures.size() != figureCount)
            return "has " + std::to_string(sample.figures.size()) + " figures at pass " + std::to_string(sample.pass) +
                   ", not the model's " + std::to_string(figureCount);
    }
    // The loop lets the last sample fall on any multiple of sampleEvery, so whether it is the
    // replica's end is tested here.
    if (r.samples.back().pass != r.passes)
        return "ends at pass " + std::to_string(r.passes) + " without a sample there";
    const std::string final = HistogramProblem(r.finalCounts, beads, "its final histogram");
    if (!final.empty()) return final;
    for (const Snapshot& snapshot : r.snapshots) {
        // An exact comparison of the target with those asked for: a value that differs in its last
        // digit is not found.
        if (std::find(s.snapshotAt.begin(), s.snapshotAt.end(), snapshot.target) == s.snapshotAt.end())
            return "has a snapshot at " + std::to_string(snapshot.target) + ", which the run did not ask for";
        if (snapshot.pass < 0 || snapshot.pass > r.passes)
            return "has a snapshot at pass " + std::to_string(snapshot.pass) + ", after its end";
        const std::string problem = HistogramProblem(snapshot.lengthCounts, beads, "its snapshot's histogram");
        if (!problem.empty()) return problem;
    }
    return "";
}
