/*
 * Checks how a Slurm job array's variables become a shard, and how many jobs may run on a given
 * number of processors. The tests set no real environment variable: Table wraps a map in a lookup
 * function, and that function is handed to SlurmArrayShard or JobsAllowed. Arrays that give a task
 * its place are compared by index and count, while the refused ones must throw
 * std::invalid_argument with a one-line message. The case types each have a PrintTo built on
 * Describe, so a failing case is shown by its variables.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <stdexcept>
#include <string>

#include "lab/processes/SlurmEnvironment.hpp"

namespace {

using Variables = std::map<std::string, std::string>;

// An environment that holds exactly `variables`, the array's names
// shortened to their last part (ID, MIN, MAX, COUNT, STEP).
Environment Table(const Variables& variables) {
    // Captures the map by value, so the returned function stays usable after the caller's map is
    // gone.
    return [variables](const std::string& name) -> std::optional<std::string> {
        const std::string arrayPrefix = "SLURM_ARRAY_TASK_";
        // rfind from position 0 can match only at the start, so this is a prefix test.
        // SLURM_ARRAY_TASK_ID is looked up as ID, while SLURM_CPUS_PER_TASK keeps its full name. A
        // case that spelled out an array name in full would therefore not be found.
        const std::string key = name.rfind(arrayPrefix, 0) == 0 ? name.substr(arrayPrefix.size()) : name;
        const auto found = variables.find(key);
        // nullopt means the variable is not set, which differs from one set to an empty string;
        // the Jobs cases use both.
        if (found == variables.end()) return std::nullopt;
        return found->second;
    };
}

// The map gives its entries in key order, not in the order a case writes them: ID=3, MIN=1,
// COUNT=4 comes out as "COUNT=4 ID=3 MIN=1".
std::string Describe(const Variables& variables) {
    std::string text;
    for (const auto& [name, value] : variables) text += (text.empty() ? "" : " ") + name + "=" + value;
    return text.empty() ? "(none)" : text;
}

// The expected index counts from 1 whatever the array starts at: task 0 of 0-7 has index 1.
struct ArrayCase {
    Variables variables;
    int index;
    int count;
};

// GoogleTest finds PrintTo through the argument's namespace, so it has to stay beside its type.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const ArrayCase& c, std::ostream* out) { *out << Describe(c.variables); }

class ArrayShard : public testing::TestWithParam<ArrayCase> {};

// The place is (ID - MIN) / STEP + 1 and the count (MAX - MIN) / STEP + 1. Task 9 of 1-15:2 is 8 /
// 2 + 1 = 5 of 14 / 2 + 1 = 8, and task 4 of 0-12:4 is 2 of 4. Cases without STEP expect a step of
// 1.
TEST_P(ArrayShard, IsTheTasksPlaceInTheArray) {
    const Shard shard = SlurmArrayShard(Table(GetParam().variables));
    EXPECT_EQ(shard.index, GetParam().index);
    EXPECT_EQ(shard.count, GetParam().count);
}

// What sbatch sets for --array=1-8, 0-7, 1-15:2 (tasks 1, 3, ..., 15) and 1,
// with the places worked out by hand; and arrays described by their count
// or their last task alone.
INSTANTIATE_TEST_SUITE_P(
    Arrays, ArrayShard,
    testing::Values(ArrayCase{{{"ID", "1"}, {"MIN", "1"}, {"MAX", "8"}, {"COUNT", "8"}, {"STEP", "1"}}, 1, 8},
                    ArrayCase{{{"ID", "8"}, {"MIN", "1"}, {"MAX", "8"}, {"COUNT", "8"}, {"STEP", "1"}}, 8, 8},
                    ArrayCase{{{"ID", "0"}, {"MIN", "0"}, {"MAX", "7"}, {"COUNT", "8"}, {"STEP", "1"}}, 1, 8},
                    ArrayCase{{{"ID", "7"}, {"MIN", "0"}, {"MAX", "7"}, {"COUNT", "8"}, {"STEP", "1"}}, 8, 8},
                    ArrayCase{{{"ID", "9"}, {"MIN", "1"}, {"MAX", "15"}, {"COUNT", "8"}, {"STEP", "2"}}, 5, 8},
                    ArrayCase{{{"ID", "1"}, {"MIN", "1"}, {"MAX", "1"}, {"COUNT", "1"}, {"STEP", "1"}}, 1, 1},
                    ArrayCase{{{"ID", "3"}, {"MIN", "1"}, {"COUNT", "4"}}, 3, 4},
                    ArrayCase{{{"ID", "3"}, {"MIN", "1"}, {"MAX", "4"}}, 3, 4},
                    ArrayCase{{{"ID", "4"}, {"MIN", "0"}, {"MAX", "12"}, {"STEP", "4"}}, 2, 4}));

// `says` is a piece of the message, not the whole of it.
struct RefusedArray {
    Variables variables;
    std::string says;
};

void PrintTo(const RefusedArray& c, std::ostream* out) { *out << Describe(c.variables); }

class ArrayShardRefused : public testing::TestWithParam<RefusedArray> {};

// Catches the exception by hand because its text is examined. A call that returns normally reaches
// ADD_FAILURE, and an exception of another type passes the catch and is reported by GoogleTest as
// a failure.
TEST_P(ArrayShardRefused, SaysWhy) {
    try {
        const Shard shard = SlurmArrayShard(Table(GetParam().variables));
        ADD_FAILURE() << "taken as shard " << shard.Text();
    } catch (const std::invalid_argument& error) {
        const std::string message = error.what();
        EXPECT_EQ(message.rfind("--shard auto: ", 0), 0u) << message;
        EXPECT_NE(message.find(GetParam().says), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
}

// The range 1 to 6 by 2 is refused because the distance 5 is no multiple of 2. Task 2 of 1-15:2
// lies within the bounds but falls between tasks 1 and 3.
INSTANTIATE_TEST_SUITE_P(
    Environments, ArrayShardRefused,
    testing::Values(
        // Outside an array: nothing set, or only the job's own variables.
        RefusedArray{{}, "not a task of a Slurm job array (SLURM_ARRAY_TASK_ID is not set)"},
        RefusedArray{{{"SLURM_JOB_ID", "12"}, {"SLURM_CPUS_PER_TASK", "4"}}, "SLURM_ARRAY_TASK_ID is not set"},
        RefusedArray{{{"ID", "x"}, {"MIN", "1"}, {"MAX", "3"}}, "SLURM_ARRAY_TASK_ID='x' is not a whole number"},
        RefusedArray{{{"ID", "-1"}, {"MIN", "1"}, {"MAX", "3"}}, "SLURM_ARRAY_TASK_ID='-1' is not a whole number"},
        RefusedArray{{{"ID", "2"}, {"MAX", "3"}, {"COUNT", "3"}}, "SLURM_ARRAY_TASK_MIN is not set"},
        RefusedArray{{{"ID", "2"}, {"MIN", "1"}}, "neither SLURM_ARRAY_TASK_COUNT nor SLURM_ARRAY_TASK_MAX"},
        RefusedArray{{{"ID", "2"}, {"MIN", "1"}, {"MAX", "3"}, {"STEP", "0"}}, "SLURM_ARRAY_TASK_STEP is 0"},
        RefusedArray{{{"ID", "2"}, {"MIN", "1"}, {"COUNT", "0"}}, "SLURM_ARRAY_TASK_COUNT is 0"},
        // --array=1,3,7: a list, not a range.
        RefusedArray{{{"ID", "3"}, {"MIN", "1"}, {"MAX", "7"}, {"COUNT", "3"}, {"STEP", "1"}}, "not evenly spaced"},
        RefusedArray{{{"ID", "3"}, {"MIN", "1"}, {"MAX", "6"}, {"STEP", "2"}}, "not evenly spaced"},
        // --array=5, as when one task of a larger array is run again.
        RefusedArray{{{"ID", "5"}, {"MIN", "5"}, {"MAX", "5"}, {"COUNT", "1"}, {"STEP", "1"}}, "start above 1"},
        RefusedArray{{{"ID", "9"}, {"MIN", "1"}, {"MAX", "8"}, {"COUNT", "8"}}, "task 9 is not one of"},
        RefusedArray{{{"ID", "2"}, {"MIN", "1"}, {"MAX", "15"}, {"COUNT", "8"}, {"STEP", "2"}},
                     "task 2 is not one of"}));

struct JobsCase {
    int processors;
    Variables variables;
    int jobs;
};

void PrintTo(const JobsCase& c, std::ostream* out) { *out << c.processors << " processors, " << Describe(c.variables); }

class Jobs : public testing::TestWithParam<JobsCase> {};

// The lower of the two numbers wins: 15 processors with 4 CPUs per task allow 4 jobs, but 2
// processors with the same setting allow 2.
TEST_P(Jobs, AreTheProcessorsOrFewerWhenSlurmSaysSo) {
    EXPECT_EQ(JobsAllowed(GetParam().processors, Table(GetParam().variables)), GetParam().jobs);
}

// A value of 0, a word or an empty string leaves the processor count as it is, and so does
// SLURM_CPUS_ON_NODE.
INSTANTIATE_TEST_SUITE_P(
    Environments, Jobs,
    testing::Values(JobsCase{15, {}, 15}, JobsCase{15, {{"SLURM_CPUS_PER_TASK", "4"}}, 4},
                    JobsCase{4, {{"SLURM_CPUS_PER_TASK", "4"}}, 4}, JobsCase{2, {{"SLURM_CPUS_PER_TASK", "4"}}, 2},
                    JobsCase{15, {{"SLURM_CPUS_PER_TASK", "1"}}, 1}, JobsCase{15, {{"SLURM_CPUS_PER_TASK", "0"}}, 15},
                    JobsCase{15, {{"SLURM_CPUS_PER_TASK", "four"}}, 15},
                    JobsCase{15, {{"SLURM_CPUS_PER_TASK", ""}}, 15}, JobsCase{15, {{"SLURM_CPUS_ON_NODE", "4"}}, 15}));

}  // namespace
