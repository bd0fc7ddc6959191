/*
 * Turns the text k/K into a shard and lists the task numbers it owns. ShardTasks relies on the
 * range ParseShard enforces: k - 1 is the first task and K the stride, so a K of 0 would keep its
 * loop from advancing.
 */
#include "lab/core/Shard.hpp"

#include <cstdlib>
#include <stdexcept>

namespace {

// A whole number written in decimal digits only, or -1.
long ReadCount(const std::string& text) {
    // Nine digits stay below 10^9, so neither strtol nor the later casts to int overflow; signs
    // and spaces, which strtol accepts, are refused here.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::strtol(text.c_str(), nullptr, 10);
}

}  // namespace

Shard ParseShard(const std::string& text) {
    const std::size_t slash = text.find('/');
    const long k = slash == std::string::npos ? -1 : ReadCount(text.substr(0, slash));
    const long count = slash == std::string::npos ? -1 : ReadCount(text.substr(slash + 1));
    if (k < 0 || count < 0) throw std::invalid_argument("--shard: '" + text + "' is not k/K with whole numbers");
    if (count < 1) throw std::invalid_argument("--shard: K in '" + text + "' must be at least 1");
    if (k < 1 || k > count)
        throw std::invalid_argument("--shard: k in '" + text + "' must be from 1 to " + std::to_string(count));
    return Shard{static_cast<int>(k), static_cast<int>(count)};
}

std::vector<std::size_t> ShardTasks(const Shard& shard, std::size_t taskCount) {
    std::vector<std::size_t> tasks;
    // Shard 2/3 of 8 tasks gets 1, 4 and 7; a shard starting past the last task gets none.
    for (std::size_t task = static_cast<std::size_t>(shard.index - 1); task < taskCount;
         task += static_cast<std::size_t>(shard.count)) {
        tasks.push_back(task);
    }
    return tasks;
}
