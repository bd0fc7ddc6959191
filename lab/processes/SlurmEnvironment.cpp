/*
 * Works out from Slurm's variables which shard a task runs and how many workers it may use.
 * Variables are read through a function that is passed in, so the logic does not depend on the
 * real environment. For the shard, a malformed value or an array that does not add up is refused
 * with an exception, and the task's place is computed only after these checks. For the workers, an
 * unusable value is passed over.
 */
#include "lab/processes/SlurmEnvironment.hpp"

#include <cstdlib>
#include <stdexcept>

namespace {

// A whole number written in decimal digits only (at most 9 of them, so it
// fits an int), or -1.
long ReadWhole(const std::string& text) {
    // The digit test also refuses signs and spaces, which strtol would accept. The largest value
    // let through is 999999999.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::strtol(text.c_str(), nullptr, 10);
}

const std::string prefix = "--shard auto: ";

// The variable NAME as a whole number; -1 when it is not set; throws when it
// is set to something else.
long Whole(const Environment& environment, const std::string& name) {
    const std::optional<std::string> text = environment(name);
    if (!text) return -1;
    const long value = ReadWhole(*text);
    if (value < 0) throw std::invalid_argument(prefix + name + "='" + *text + "' is not a whole number");
    return value;
}

}  // namespace

Environment ProcessEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        // Copied into a string at once, since a later change to the environment may overwrite what
        // getenv points to.
        const char* value = std::getenv(name.c_str());
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    };
}

// For example, MIN 0, MAX 6 and STEP 2 without a count give 6 / 2 + 1 = 4 shards, and task 4 is
// shard 4 / 2 + 1 = 3.
Shard SlurmArrayShard(const Environment& environment) {
    const long id = Whole(environment, "SLURM_ARRAY_TASK_ID");
    if (id < 0) {
        throw std::invalid_argument(prefix +
                                    "this is not a task of a Slurm job array (SLURM_ARRAY_TASK_ID is not set); "
                                    "give --shard k/K");
    }
    const long first = Whole(environment, "SLURM_ARRAY_TASK_MIN");
    if (first < 0) throw std::invalid_argument(prefix + "SLURM_ARRAY_TASK_MIN is not set");
    const long last = Whole(environment, "SLURM_ARRAY_TASK_MAX");
    long step = Whole(environment, "SLURM_ARRAY_TASK_STEP");
    // Refused before the step is used as a divisor below.
    if (step == 0) throw std::invalid_argument(prefix + "SLURM_ARRAY_TASK_STEP is 0");
    if (step < 0) step = 1;
    long count = Whole(environment, "SLURM_ARRAY_TASK_COUNT");
    if (count == 0) throw std::invalid_argument(prefix + "SLURM_ARRAY_TASK_COUNT is 0");
    const std::string range = "the array's tasks (" + std::to_string(first) + " to " +
                              (last < 0 ? "?" : std::to_string(last)) +
                              (count < 0 ? "" : ", " + std::to_string(count) + " of them") +
                              (step == 1 ? "" : ", step " + std::to_string(step)) + ")";
    if (count < 0) {
        if (last < 0) {
            throw std::invalid_argument(prefix + "neither SLURM_ARRAY_TASK_COUNT nor SLURM_ARRAY_TASK_MAX is set");
        }
        if (last < first || (last - first) % step != 0) {
            throw std::invalid_argument(prefix + range + " are not evenly spaced; give --shard k/K");
        }
        count = (last - first) / step + 1;
    } else if (last >= 0 && last != first + (count - 1) * step) {
        // The list 1,2,5 has count 3 and step 1, so even spacing would end at 1 + 2 * 1 = 3, not
        // at 5.
        throw std::invalid_argument(prefix + range + " are not evenly spaced; give --shard k/K");
    }
    // An array numbered from above 1 is most likely some tasks of a larger
    // one run again: their places in the whole are not known here.
    if (first > 1) {
        throw std::invalid_argument(prefix + range + " start above 1, so the array does not hold every shard; " +
                                    "number them from 1 or 0, or give --shard k/K");
    }
    const long offset = id - first;
    if (offset < 0 || offset % step != 0 || offset / step >= count) {
        throw std::invalid_argument(prefix + "task " + std::to_string(id) + " is not one of " + range);
    }
    // The check above keeps the shard number from 1 to the count.
    return Shard{static_cast<int>(offset / step + 1), static_cast<int>(count)};
}

int JobsAllowed(int processors, const Environment& environment) {
    const std::optional<std::string> text = environment("SLURM_CPUS_PER_TASK");
    // Unset and malformed both become -1, which falls back to the processors. A larger value never
    // raises the number: with 64 processors, 8 gives 8 and 128 gives 64.
    const long given = text ? ReadWhole(*text) : -1;
    if (given >= 1 && given < processors) return static_cast<int>(given);
    return processors;
}
