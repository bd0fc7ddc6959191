#pragma once

#include <string>

// When a comparison may give a verdict, and what it says when it finds
// nothing: every test names its level, and one that finds nothing says what
// it would have seen (its power), or that it cannot tell at this size.

// Below this many box replicas no comparison gives a verdict: the box's
// standard error from fewer is itself too uncertain (from 2 replicas a gap
// of 12.7 standard errors is within the 95 % level of Student's t).
constexpr long verdictMinimumReplicas = 8;

// The normal quantile of 80 %: a test whose statistic is its level plus
// this many of its own spreads is passed 80 % of the time.
constexpr double powerShift = 0.8416212335729143;

// A distance between weight-fraction distributions that a test would not
// see 80 % of the time above this tells no law from another: Flory's
// distribution and one of PDI 1.5 with the same X_n lie 0.11 to 0.16 apart
// (X_n 5 to 50). Such a test "cannot tell at this size".
constexpr double largestUsefulDetectableDistance = 0.15;

enum class VerdictKind {
    Beyond,          // the statistic exceeds its level
    Within,          // it does not, and the test would see a difference that matters
    CannotTell,      // it does not, and the test has no power at this size
    TooFewReplicas,  // fewer than verdictMinimumReplicas box replicas
    NotMeasured,     // no statistic or no level
};

// For a gap in standard errors against its 95 % level.
VerdictKind GapVerdict(double gap, double level95, long boxReplicas);
// For a distance against its 95 % level, with the smallest difference the
// test sees 80 % of the time.
VerdictKind DistanceVerdict(double distance, double level95, double detectable, long boxReplicas);

// The difference, in the figure's units, that a gap test with this level
// and box standard error sees 80 % of the time: (level + 0.84) x se.
double DetectableDifference(double level95, double boxStandardError);
// The distance a test sees 80 % of the time: its level plus 0.84 of the
// spread of its null draws.
double DetectableDistance(double level95, double nullSpread);

// "no verdict from 2 box replicas: a verdict needs 8 or more (--replicas 8)".
std::string TooFewReplicasText(long boxReplicas);
