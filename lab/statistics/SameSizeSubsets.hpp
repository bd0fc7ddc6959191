#pragma once

#include <cstdint>
#include <random>
#include <vector>

// The null draws behind the lab's levels: subsets of the well-mixed replicas,
// as many as the box's, each held against the other well-mixed replicas as
// the box is held against them all. Under the null (the box a well-mixed
// reactor) the box's statistic is one of these draws, so 95 % of the draws'
// statistics lie at or below the level.

// The generator of the subsets: its own, never the model's, from the run's
// seed, so the levels repeat with the run.
constexpr std::uint32_t subsetStream = 0x53554253u;  // "SUBS"

// Puts `size` distinct indices of `order` first, uniformly among all
// subsets: the first `size` steps of a shuffle.
void DrawSubset(std::vector<std::size_t>& order, long size, std::mt19937& engine);
