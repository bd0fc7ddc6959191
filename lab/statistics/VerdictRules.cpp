/*
 * Turns a statistic, its 95 % level and the box's replica count into a verdict, and works out what
 * a test could have seen when it finds nothing. The replica count is checked first, so a small run
 * gets no verdict even from finite numbers.
 */
#include "lab/statistics/VerdictRules.hpp"

#include <cmath>

VerdictKind GapVerdict(double gap, double level95, long boxReplicas) {
    if (boxReplicas < verdictMinimumReplicas) return VerdictKind::TooFewReplicas;
    // A NaN level must stop here: any comparison with it is false, so it would come out as Within.
    if (!std::isfinite(gap) || std::isnan(level95)) return VerdictKind::NotMeasured;
    if (std::isinf(level95)) return VerdictKind::CannotTell;
    return std::fabs(gap) > level95 ? VerdictKind::Beyond : VerdictKind::Within;
}

VerdictKind DistanceVerdict(double distance, double level95, double detectable, long boxReplicas) {
    if (boxReplicas < verdictMinimumReplicas) return VerdictKind::TooFewReplicas;
    if (!std::isfinite(distance) || !std::isfinite(level95)) return VerdictKind::NotMeasured;
    if (distance > level95) return VerdictKind::Beyond;
    // A NaN detectable distance fails the comparison, so the second test is what sends it to
    // CannotTell.
    return detectable > largestUsefulDetectableDistance || !std::isfinite(detectable) ? VerdictKind::CannotTell
                                                                                       : VerdictKind::Within;
}

double DetectableDifference(double level95, double boxStandardError) {
    return (level95 + powerShift) * boxStandardError;
}

double DetectableDistance(double level95, double nullSpread) { return level95 + powerShift * nullSpread; }

std::string TooFewReplicasText(long boxReplicas) {
    return "no verdict from " + std::to_string(boxReplicas) + " box replica" + (boxReplicas == 1 ? "" : "s") +
           ": a verdict needs " + std::to_string(verdictMinimumReplicas) + " or more (--replicas " +
           std::to_string(verdictMinimumReplicas) + ")";
}
