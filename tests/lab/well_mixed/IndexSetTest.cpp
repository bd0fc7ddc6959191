// The ordered set of candidates: rank and selection against a hand-listed set.
#include <gtest/gtest.h>

#include <vector>

#include "lab/well_mixed/IndexSet.hpp"
#include "tests/support/CaseName.hpp"

namespace {

// Checks that selecting by rank and counting below an index undo each other. Each case fills a set
// from its list, disturbs it with an insertion and an erasure, then walks the ranks; the list must
// be ascending and free of duplicates, since its positions serve as the expected ranks.
struct IndexSetCase {
    const char* name;
    int size;
    std::vector<int> members;  // in index order
};

class IndexSetTest : public testing::TestWithParam<IndexSetCase> {};

TEST_P(IndexSetTest, SelectsAndCountsInIndexOrder) {
    const IndexSetCase& c = GetParam();
    IndexSet set;
    set.Reset(c.size);
    // Inserted out of order, with one extra member taken out again.
    for (auto it = c.members.rbegin(); it != c.members.rend(); ++it) set.Insert(*it);
    // Takes the lowest index that is not a member. A full set has none, so the value stays -1 and
    // the step is skipped.
    int outsider = -1;
    for (int i = 0; i < c.size && outsider < 0; ++i)
        if (!set.Contains(i)) outsider = i;
    if (outsider >= 0) {
        set.Insert(outsider);
        set.Erase(outsider);
    }
    ASSERT_EQ(set.Count(), static_cast<int>(c.members.size()));
    for (size_t r = 0; r < c.members.size(); ++r) {
        EXPECT_EQ(set.Select(static_cast<int>(r)), c.members[r]) << "rank " << r;
        // In {0, 63, 64, 99}, rank 2 selects 64, and two members lie below 64.
        EXPECT_EQ(set.CountBelow(c.members[r]), static_cast<int>(r));
    }
    // One past the last index is a valid bound and counts the whole set.
    EXPECT_EQ(set.CountBelow(c.size), static_cast<int>(c.members.size()));
}

INSTANTIATE_TEST_SUITE_P(Sets, IndexSetTest,
                         testing::Values(IndexSetCase{"one_of_one", 1, {0}},
                                         IndexSetCase{"last_of_seven", 7, {6}},
                                         IndexSetCase{"every_other_of_nine", 9, {1, 3, 5, 7}},
                                         IndexSetCase{"all_of_eight", 8, {0, 1, 2, 3, 4, 5, 6, 7}},
                                         IndexSetCase{"ends_of_a_hundred", 100, {0, 63, 64, 99}}),
                         CaseName());

}  // namespace
