#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Which part of a run one process does. A run is the list of its tasks
// (setting, replica), setting by setting; shard k of K takes every K-th task
// starting from the k-th, so the parts differ in size by at most one task and
// each holds a fair mix of cheap and costly settings.
struct Shard {
    int index = 1;  // k, from 1
    int count = 1;  // K

    bool Whole() const { return count == 1; }
    bool Owns(std::size_t task) const { return static_cast<int>(task % static_cast<std::size_t>(count)) == index - 1; }
    std::string Text() const { return std::to_string(index) + "/" + std::to_string(count); }
};

// Parses "k/K" with 1 <= k <= K; throws std::invalid_argument with a one-line
// message otherwise.
Shard ParseShard(const std::string& text);

// The tasks of a run of `taskCount` tasks that the shard owns, in order.
std::vector<std::size_t> ShardTasks(const Shard& shard, std::size_t taskCount);
