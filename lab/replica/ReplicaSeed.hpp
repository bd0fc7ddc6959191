#pragma once

#include <cstdint>

// Seeds the program-wide random source for replica `replica` of a run with
// seed `seed`, from (seed, replica) alone, and forgets what the
// distributions kept from earlier draws.
void SeedReplica(std::uint64_t seed, int replica);
