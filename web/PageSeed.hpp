#pragma once

#include <cstdint>
#include <string>

// What the page's address asks of the random source. Without a seed the page
// runs as the desktop programs do, on a stream seeded from the browser's
// random source; with `?seed=N` its run is the run of the lab's replica 0 of
// `--seed N`, bit for bit.
class SeedRequest {
public:
    bool seeded = false;
    std::uint64_t seed = 0;
    std::string problem;  // why a given seed was refused; empty when none was, or it was taken
};

// The value of the address's `seed`, when there is one: a whole number from 0
// to 2^64 - 1 in decimal digits, as the lab's --seed takes it. Anything else
// is refused with a line for the page to show, and the run is unseeded.
SeedRequest ReadSeed(bool given, const std::string& text);

// Seeds the program-wide random source as the lab seeds replica `replica` of
// a run with seed `seed` (lab/run/ReplicaRunner.cpp): the engine from the seed
// sequence of the seed's two halves and the replica, and both distributions
// without a kept value.
void SeedAsLabReplica(std::uint64_t seed, int replica);
