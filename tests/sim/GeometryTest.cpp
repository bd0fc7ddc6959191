// Periodic geometry of the box: wrapping, minimum image, distances, and the
// single-precision constants the mechanics use as doubles.
#include <gtest/gtest.h>

#include "sim/Simulation.hpp"
#include "sim/SimulationConstants.hpp"
#include "tests/support/BoxTest.hpp"

namespace {

// A coordinate or displacement, the same on both axes, and what it becomes.
struct CoordinateCase {
    double in;
    double out;
};

void PrintTo(const CoordinateCase& c, std::ostream* out) { *out << c.in << " to " << c.out; }

class WrapTest : public BoxTable<CoordinateCase> {};

// Each value is wrapped on both axes; the result must be exact.
TEST_P(WrapTest, WrapsIntoTheBoxOnBothAxes) {
    double x = GetParam().in;
    double y = GetParam().in;
    sim.ApplyPeriodicity(x, y);
    EXPECT_EQ(x, GetParam().out);
    EXPECT_EQ(y, GetParam().out);
    EXPECT_GE(x, 0.0);
    EXPECT_LT(x, 60.0);
}

INSTANTIATE_TEST_SUITE_P(Box60, WrapTest,
                         testing::Values(CoordinateCase{-0.5, 59.5}, CoordinateCase{-61, 59}, CoordinateCase{60, 0},
                                         CoordinateCase{123, 3}, CoordinateCase{0, 0}, CoordinateCase{59.9, 59.9},
                                         CoordinateCase{-120.25, 59.75},
                                         // -1e-15 + 60 rounds to 60 in double; it must not stay 60.
                                         CoordinateCase{-1e-15, 0}));

TEST(WrapTest, EachAxisUsesItsOwnLength) {
    Simulation sim(60, 40);
    double x = -0.5;
    double y = -0.5;
    sim.ApplyPeriodicity(x, y);
    EXPECT_EQ(x, 59.5);
    EXPECT_EQ(y, 39.5);
}

class MinimumImageTest : public BoxTable<CoordinateCase> {};

TEST_P(MinimumImageTest, MakesOneCorrectionOnBothAxes) {
    double dx = GetParam().in;
    double dy = GetParam().in;
    sim.ApplyPeriodicityDisplacement(dx, dy);
    EXPECT_EQ(dx, GetParam().out);
    EXPECT_EQ(dy, GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Box60, MinimumImageTest,
                         testing::Values(CoordinateCase{30.5, -29.5}, CoordinateCase{-30.5, 29.5},
                                         CoordinateCase{30, 30}, CoordinateCase{-30, -30}, CoordinateCase{0, 0},
                                         CoordinateCase{-29.9, -29.9},
                                         // A single correction only, not a full reduction.
                                         CoordinateCase{100, 40}, CoordinateCase{-100, -40}));

TEST(MinimumImageTest, EachAxisUsesItsOwnLength) {
    Simulation sim(60, 40);
    double dx = 25;
    double dy = 25;
    sim.ApplyPeriodicityDisplacement(dx, dy);
    EXPECT_EQ(dx, 25);
    EXPECT_EQ(dy, -15);
}

class SquaredDistanceTest : public BoxTest {};

TEST_F(SquaredDistanceTest, UsesTheMinimumImageAcrossEdges) {
    EXPECT_EQ(sim.SquaredDistance(0.5, 10, 59.5, 10), 1.0);
    EXPECT_EQ(sim.SquaredDistance(59.5, 10, 0.5, 10), 1.0);
    EXPECT_EQ(sim.SquaredDistance(10, 0.5, 10, 59.5), 1.0);
    EXPECT_EQ(sim.SquaredDistance(0.5, 0.5, 59.5, 59.5), 2.0);
    EXPECT_EQ(sim.SquaredDistance(10, 10, 13, 14), 25.0);
}

// Constants written in single precision keep their float values as doubles.
TEST(ConstantsTest, SinglePrecisionValuesWidenedToDouble) {
    EXPECT_EQ(constants::stepScale, 0.10000000149011612);
    EXPECT_EQ(constants::bondTolerance, 0.4000000059604645);
    EXPECT_EQ(constants::contactTolerance, 0.1600000113248825);
}

}  // namespace
