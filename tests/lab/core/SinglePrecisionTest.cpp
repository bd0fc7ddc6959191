// Figures held in single precision: written in the float's shortest form,
// read back as the same float.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "lab/core/SinglePrecision.hpp"
#include "tests/support/CaseName.hpp"

namespace {

struct FloatTextCase {
    std::string name;
    float value;
    std::string text;
};

class FloatTextOf : public ::testing::TestWithParam<FloatTextCase> {};

// The shortest decimals by hand: 1/15 as a float is 0.0666666701436..., and
// 0.06666667 is the shortest decimal nearer to it than to its neighbours.
TEST_P(FloatTextOf, IsTheFloatsShortestForm) {
    const FloatTextCase& c = GetParam();
    EXPECT_EQ(FloatText(static_cast<double>(c.value)), c.text);
    EXPECT_EQ(FloatShortest(static_cast<double>(c.value)), std::stod(c.text));
}

INSTANTIATE_TEST_SUITE_P(Floats, FloatTextOf,
                         ::testing::Values(FloatTextCase{"AFifteenth", 1.0f / 15, "0.06666667"},
                                           FloatTextCase{"ATenth", 0.1f, "0.1"},
                                           FloatTextCase{"AQuarter", 0.25f, "0.25"},
                                           FloatTextCase{"SixtyNineOf300", 69.0f / 300, "0.23"},
                                           FloatTextCase{"Whole", 1.0f, "1"}, FloatTextCase{"Zero", 0.0f, "0"},
                                           FloatTextCase{"Tiny", 1e-30f, "1e-30"}),
                         CaseName());

TEST(SinglePrecision, NotANumberIsAnEmptyField) {
    EXPECT_EQ(FloatText(std::nan("")), "");
    EXPECT_TRUE(std::isnan(FloatShortest(std::nan(""))));
    EXPECT_TRUE(std::isnan(FloatOf(std::nan(""))));
}

TEST(SinglePrecision, OnlyTheConversionIsHeldInSinglePrecision) {
    EXPECT_TRUE(IsSinglePrecisionFigure(0));
    for (std::size_t f = 1; f < 16; ++f) EXPECT_FALSE(IsSinglePrecisionFigure(f)) << f;
}

// Every float comes back: each conversion k/N a box of up to 2000 beads
// shows, and random float bit patterns (fixed seed).
TEST(SinglePrecision, EveryFloatComesBackFromItsShortestForm) {
    const auto comesBack = [](float value) {
        const double x = static_cast<double>(value);
        return FloatOf(FloatShortest(x)) == x;
    };
    for (int beads = 1; beads <= 2000; ++beads)
        for (int reacted = 0; reacted <= beads; ++reacted) {
            const float conversion = static_cast<float>(reacted) / static_cast<float>(beads);
            ASSERT_TRUE(comesBack(conversion)) << reacted << "/" << beads;
        }
    std::mt19937 bits(1226);
    for (int i = 0; i < 1000000; ++i) {
        const std::uint32_t word = bits();
        float value = 0;
        std::memcpy(&value, &word, sizeof value);
        if (std::isfinite(value)) {
            ASSERT_TRUE(comesBack(value)) << value;
        }
    }
}

}  // namespace
