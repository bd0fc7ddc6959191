/*
 * Checks how a run's tasks are split among shards, from the text k/K to the list of task numbers
 * each shard takes. Shards count from 1 and tasks from 0, so task t falls to shard t % K + 1.
 * Parsing is tested on accepted and refused texts; dealing is tested on hand-made lists, then by
 * counting the owners of each task.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "lab/core/Shard.hpp"
#include "tests/lab/support/TextRefusals.hpp"

namespace {

struct ShardText {
    std::string text;
    int index;
    int count;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ShardText; failures then show the text, not raw bytes.
void PrintTo(const ShardText& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class ShardParse : public testing::TestWithParam<ShardText> {};

TEST_P(ShardParse, ReadsKOfK) {
    const Shard shard = ParseShard(GetParam().text);
    EXPECT_EQ(shard.index, GetParam().index);
    EXPECT_EQ(shard.count, GetParam().count);
}

INSTANTIATE_TEST_SUITE_P(Texts, ShardParse,
                         testing::Values(ShardText{"1/1", 1, 1}, ShardText{"2/3", 2, 3}, ShardText{"7/7", 7, 7},
                                         ShardText{"12/100", 12, 100}));

class ShardRefused : public testing::TestWithParam<RefusalCase> {};

TEST_P(ShardRefused, NamesTheProblem) {
    const std::string message = RefusalMessage(ParseShard, GetParam().text);
    EXPECT_NE(message.find(GetParam().says), std::string::npos) << message;
}

// A sign or a fraction makes the text malformed, while 0/3 parses and fails on its range. For 0/0
// the message must be the one about the count.
INSTANTIATE_TEST_SUITE_P(Texts, ShardRefused,
                         testing::Values(RefusalCase{"3", "is not k/K"}, RefusalCase{"", "is not k/K"},
                                         RefusalCase{"1/", "is not k/K"}, RefusalCase{"a/3", "is not k/K"},
                                         RefusalCase{"-1/3", "is not k/K"}, RefusalCase{"1.5/3", "is not k/K"},
                                         RefusalCase{"1/3/4", "is not k/K"}, RefusalCase{"0/3", "from 1 to 3"},
                                         RefusalCase{"4/3", "from 1 to 3"}, RefusalCase{"0/0", "at least 1"}));

TEST(ShardTasks, DealsTasksInTurn) {
    // Ten tasks over three shards, worked out by hand.
    EXPECT_EQ(ShardTasks(Shard{1, 3}, 10), (std::vector<std::size_t>{0, 3, 6, 9}));
    EXPECT_EQ(ShardTasks(Shard{2, 3}, 10), (std::vector<std::size_t>{1, 4, 7}));
    EXPECT_EQ(ShardTasks(Shard{3, 3}, 10), (std::vector<std::size_t>{2, 5, 8}));
    EXPECT_EQ(ShardTasks(Shard{1, 1}, 4), (std::vector<std::size_t>{0, 1, 2, 3}));
    // Shard 5 would begin at task 4, but the last of four tasks is 3.
    EXPECT_TRUE(ShardTasks(Shard{5, 7}, 4).empty());
}

TEST(ShardTasks, TheShardsPartitionTheRunIntoEqualParts) {
    for (const std::size_t taskCount : {0u, 1u, 6u, 128u, 129u}) {
        for (const int count : {1, 2, 3, 7, 200}) {
            std::vector<int> owners(taskCount, 0);
            // Opposite extremes, so the first shard's size replaces both.
            std::size_t smallest = taskCount, largest = 0;
            for (int index = 1; index <= count; ++index) {
                const std::vector<std::size_t> tasks = ShardTasks(Shard{index, count}, taskCount);
                smallest = std::min(smallest, tasks.size());
                largest = std::max(largest, tasks.size());
                for (const std::size_t task : tasks) {
                    // Stops the test before a task out of range could index past owners.
                    ASSERT_LT(task, taskCount);
                    EXPECT_TRUE(Shard({index, count}).Owns(task));
                    ++owners[task];
                }
            }
            for (std::size_t task = 0; task < taskCount; ++task) {
                EXPECT_EQ(owners[task], 1) << "task " << task << " of " << taskCount << " over " << count;
            }
            // For example, 128 tasks over 3 shards give 43, 43 and 42; 129 over 200 give ones and
            // zeros.
            EXPECT_LE(largest - smallest, 1u) << taskCount << " tasks over " << count;
        }
    }
}

}  // namespace
