#pragma once

#include <cstdint>
#include <vector>

#include "lab/well_mixed/WellMixedRandom.hpp"

// A well-mixed run: one replica of a model's reaction rules without space,
// advanced one reaction pass at a time and observed between passes. Each
// model's counterpart (WellMixedChainGrowth, WellMixedStepGrowth) derives from
// it; a caller that only advances and observes needs nothing else:
//
//   WellMixedStepGrowth run(setup);
//   for (int pass = 0; pass < 500; ++pass) run.Pass();
//   std::vector<long> counts;
//   run.CountLengths(counts);  // counts[x]: molecules of x beads
//
// Nothing here reads or writes files, and nothing draws from the box's
// program-wide random source.

// What a run is set up from: the box's counts, area and probabilities per
// pass (as the box's SetProbabilities makes them from the panel's units), the
// contact ring's area, and the (seed, replica) of its own random stream.
struct WellMixedSetup {
    int beads = 0;
    int initiators = 0;     // chain growth: beads 0..initiators-1
    double area = 0;        // the box's area, box units^2
    double k = 0;           // contact ring area, box units^2 (ContactRingArea)
    float probBond = 0;     // chain growth: an initiator's chance to start at a pass
    float probUnbond = 0;   // chain growth: termination; step growth: unbonding, per pass
    std::uint64_t seed = 1;
    int replica = 0;
    std::uint32_t stream = WellMixedRandom::wellMixedStream;  // the random stream's own word
};

// The reactions so far, counted alike in the box and in a well-mixed run, so
// that their rates per searching end can be compared.
struct ReactionCount {
    double conversion = 0;   // as the panel shows it, in single precision as the panel computes it
    // Ends that search at the next pass and still have a candidate (chain
    // growth: growing ends while a free bead is left; step growth: every
    // molecule's end while there are two molecules or more).
    long searchingEnds = 0;
    long reacted = 0;        // reactions of those ends so far (step growth: bonds standing)
};

class WellMixedRun {
public:
    virtual ~WellMixedRun() = default;
    // One reaction pass, as the box's TryBonding.
    virtual void Pass() = 0;
    // The chain (molecule) length histogram, as the lab counts the box's:
    // counts[x] chains of x beads, counts[0] = 0, no trailing zeros beyond
    // the longest; `counts` is reused.
    virtual void CountLengths(std::vector<long>& counts) const = 0;
    virtual ReactionCount Reactions() const = 0;
    long passes = 0;  // passes done
};
