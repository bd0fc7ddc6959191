// The contact finder against a plain search of every pair, on random beads
// of boxes whose cells wrap and of boxes too small for three cells a side.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "lab/kernel/ContactFinder.hpp"
#include "sim/BondGeometry.hpp"
#include "tests/support/CaseName.hpp"

namespace {

struct BoxCase {
    const char* name;
    double sizeX, sizeY;
    int beads;
};

class ContactFinderTest : public testing::TestWithParam<BoxCase> {};

TEST_P(ContactFinderTest, FindsThePairsEveryPairSearchFinds) {
    const BoxCase& t = GetParam();
    std::mt19937 engine(20250101);
    std::uniform_real_distribution<double> x(0, t.sizeX), y(0, t.sizeY);
    std::vector<double> xs, ys;
    for (int b = 0; b < t.beads; ++b) {
        xs.push_back(x(engine));
        ys.push_back(y(engine));
    }
    // Every third bead left out, and pairs placed on the ring on purpose,
    // across the box's edges too.
    std::vector<int> chosen;
    for (int b = 0; b < t.beads; ++b)
        if (b % 3 != 2) chosen.push_back(b);
    for (int b = 0; b + 1 < t.beads; b += 6) {
        xs[static_cast<std::size_t>(b + 1)] = xs[static_cast<std::size_t>(b)] + 2.01;
        ys[static_cast<std::size_t>(b + 1)] = ys[static_cast<std::size_t>(b)];
        if (xs[static_cast<std::size_t>(b + 1)] >= t.sizeX) xs[static_cast<std::size_t>(b + 1)] -= t.sizeX;
    }
    std::vector<std::pair<int, int>> expected;
    for (std::size_t a = 0; a < chosen.size(); ++a)
        for (std::size_t b = a + 1; b < chosen.size(); ++b) {
            const std::size_t i = static_cast<std::size_t>(chosen[a]), j = static_cast<std::size_t>(chosen[b]);
            if (geometry::InContact(geometry::SquaredDistance(xs[i], ys[i], xs[j], ys[j], t.sizeX, t.sizeY)))
                expected.emplace_back(chosen[a], chosen[b]);
        }
    ContactFinder finder;
    std::vector<std::pair<int, int>> found;
    finder.Find(xs, ys, chosen, t.sizeX, t.sizeY, found);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected);
    EXPECT_GT(expected.size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Boxes, ContactFinderTest,
                         testing::Values(BoxCase{"programs_box", 60, 60, 300}, BoxCase{"narrow_box", 6.5, 60, 120},
                                         BoxCase{"three_cells_a_side", 6.2, 6.2, 12},
                                         BoxCase{"two_cells_a_side", 5, 5, 10}),
                         CaseName());

}  // namespace
