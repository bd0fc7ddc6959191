// The project's logarithm (Logarithm.hpp): its accuracy against long double
// (64-bit significand) on every path of the method, its special values, its
// table checked against long double on its own, and each polar kernel's
// lanes against the scalar form, bit for bit, at the boundaries of every
// path and for every count of lanes left over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "sim/Logarithm.hpp"
#include "sim/LogarithmTable.hpp"
#include "sim/PolarKernel.hpp"

namespace {

bool BitIdentical(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

double FromBits(std::uint64_t bits) {
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

std::uint64_t BitsOf(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

// The error of `value` as a logarithm of x, in units in the last place of
// the true value, against logl.
double UlpError(double value, double x) {
    const long double exact = logl(static_cast<long double>(x));
    if (exact == 0) return value == 0 ? 0 : std::numeric_limits<double>::infinity();
    const double rounded = static_cast<double>(exact);
    const double magnitude = std::fabs(rounded);
    // The ulp of the true value: that of the double below it in magnitude
    // when it rounds up to a power of 2.
    const double below = std::fabs(exact) < magnitude ? std::nextafter(magnitude, 0.0) : magnitude;
    const double ulp = std::nextafter(below, std::numeric_limits<double>::infinity()) - below;
    return static_cast<double>(std::fabs(static_cast<long double>(value) - exact) / ulp);
}

// The bits of x = 2^k m at the first and the last m of interval j (as the
// method cuts them: 1 lies half an interval into interval 0 of its binade).
constexpr int intervals = 1 << logarithm::indexBits;
constexpr std::uint64_t intervalStart = 0x3feff80000000000ULL;
constexpr std::uint64_t intervalWidth = 1ULL << (52 - logarithm::indexBits);

std::uint64_t FirstOfInterval(int k, int j) {
    return intervalStart + (static_cast<std::uint64_t>(static_cast<std::int64_t>(k)) << 52) +
           static_cast<std::uint64_t>(j) * intervalWidth;
}

// Inputs at the ends of every interval, and one ulp inside and outside, at
// exponents from the smallest normals to the largest and around 1.
std::vector<double> BoundaryInputs() {
    std::vector<double> inputs;
    for (const int k : {-1021, -500, -2, -1, 0, 1, 2, 700, 1023})
        for (int j = 0; j < intervals; ++j) {
            const std::uint64_t first = FirstOfInterval(k, j);
            for (const std::uint64_t bits : {first - 1, first, first + 1, first + intervalWidth - 2})
                inputs.push_back(FromBits(bits));
        }
    // Around 1, where the result is r itself, and around 2.
    for (int i = -40; i <= 40; ++i) inputs.push_back(FromBits(BitsOf(1.0) + static_cast<std::uint64_t>(i)));
    for (int i = -4; i <= 4; ++i) inputs.push_back(FromBits(BitsOf(2.0) + static_cast<std::uint64_t>(i)));
    return inputs;
}

std::vector<double> SubnormalInputs() {
    std::vector<double> inputs;
    for (std::uint64_t bits = 1; bits < 64; ++bits) inputs.push_back(FromBits(bits));
    for (int shift = 6; shift < 52; shift += 3) inputs.push_back(FromBits((1ULL << shift) + 12345));
    inputs.push_back(FromBits(0x000fffffffffffffULL));  // the largest subnormal
    return inputs;
}

class InputFamily {
public:
    std::string name;
    std::vector<double> inputs;
};

void PrintTo(const InputFamily& f, std::ostream* os) { *os << f.name; }

// Squared radii as the polar method makes them: x^2 + y^2 of two uniform
// doubles in [-1, 1), those in (0, 1].
std::vector<double> PolarRadii(int count) {
    std::mt19937 engine(2024);
    std::uniform_real_distribution<double> coordinate(-1.0, 1.0);
    std::vector<double> r2;
    while (static_cast<int>(r2.size()) < count) {
        const double x = coordinate(engine);
        const double y = coordinate(engine);
        const double s = x * x + y * y;
        if (s <= 1.0 && s != 0.0) r2.push_back(s);
    }
    return r2;
}

// Positive finite doubles from random bits: every binade alike.
std::vector<double> EveryBinade(int count) {
    std::mt19937_64 engine(77);
    std::vector<double> inputs;
    while (static_cast<int>(inputs.size()) < count) {
        const double x = FromBits(engine() >> 1);
        if (x > 0 && std::isfinite(x)) inputs.push_back(x);
    }
    return inputs;
}

std::vector<double> NearOne(int count) {
    std::mt19937 engine(5);
    std::uniform_real_distribution<double> around(1.0 - 1.0 / 64, 1.0 + 1.0 / 64);
    std::vector<double> inputs;
    for (int i = 0; i < count; ++i) inputs.push_back(around(engine));
    return inputs;
}

const std::vector<InputFamily>& Families() {
    static const std::vector<InputFamily> families = {
        {"PolarRadii", PolarRadii(300000)},  {"EveryBinade", EveryBinade(300000)},
        {"NearOne", NearOne(100000)},        {"IntervalEnds", BoundaryInputs()},
        {"Subnormals", SubnormalInputs()},
    };
    return families;
}

class LogarithmAccuracyTest : public testing::TestWithParam<InputFamily> {};

// At most half an ulp and a little: the rounding of the last addition, and
// a few thousandths of an ulp from the rest (0.504 the largest measured).
TEST_P(LogarithmAccuracyTest, IsWithinAnUlpOfTheTrueValue) {
    double worst = 0;
    double worstInput = 0;
    for (const double x : GetParam().inputs) {
        const double error = UlpError(Logarithm(x), x);
        if (error > worst) {
            worst = error;
            worstInput = x;
        }
    }
    EXPECT_LT(worst, 0.51) << "at " << std::hexfloat << worstInput;
}

INSTANTIATE_TEST_SUITE_P(Inputs, LogarithmAccuracyTest, testing::ValuesIn(Families()),
                         [](const testing::TestParamInfo<InputFamily>& caseInfo) { return caseInfo.param.name; });

class SpecialCase {
public:
    std::string name;
    double x;
    std::uint64_t expectedBits;
};

void PrintTo(const SpecialCase& c, std::ostream* os) { *os << c.name; }

class LogarithmSpecialTest : public testing::TestWithParam<SpecialCase> {};

TEST_P(LogarithmSpecialTest, GivesTheIeeeValue) {
    const double value = Logarithm(GetParam().x);
    EXPECT_EQ(BitsOf(value), GetParam().expectedBits) << std::hexfloat << value;
}

const double infinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Values, LogarithmSpecialTest,
    testing::Values(SpecialCase{"Zero", 0.0, 0xfff0000000000000ULL},       // -infinity
                    SpecialCase{"NegativeZero", -0.0, 0xfff0000000000000ULL},
                    SpecialCase{"One", 1.0, 0},                             // +0
                    SpecialCase{"Infinity", infinity, 0x7ff0000000000000ULL},
                    SpecialCase{"MinusOne", -1.0, 0x7ff8000000000000ULL},   // the quiet NaN
                    SpecialCase{"MinusInfinity", -infinity, 0x7ff8000000000000ULL},
                    SpecialCase{"SmallestNegative", -FromBits(1), 0x7ff8000000000000ULL},
                    SpecialCase{"QuietNan", FromBits(0x7ff8000000000123ULL), 0x7ff8000000000123ULL},
                    SpecialCase{"SignallingNanQuieted", FromBits(0x7ff0000000000123ULL), 0x7ff8000000000123ULL},
                    // ln 2 = 0.6931471805599453094..., correctly rounded.
                    SpecialCase{"Two", 2.0, BitsOf(0x1.62e42fefa39efp-1)},
                    SpecialCase{"Half", 0.5, BitsOf(-0x1.62e42fefa39efp-1)},
                    // 1024 ln 2 = 709.782712893383996732..., correctly rounded:
                    // the largest double's logarithm rounds to it as well.
                    SpecialCase{"Largest", std::numeric_limits<double>::max(), BitsOf(0x1.62e42fefa39efp+9)},
                    // -1074 ln 2 = -744.440071921381262315...
                    SpecialCase{"SmallestSubnormal", FromBits(1), BitsOf(-0x1.74385446d71c3p+9)}),
    [](const testing::TestParamInfo<SpecialCase>& caseInfo) { return caseInfo.param.name; });

// The table, against long double: the scales are multiples of 2^-9 (1 for
// the interval around 1), each keeps r below 2^-8 over its interval, the
// high parts are multiples of 2^-42 and the two parts add up to log(1 / c).
TEST(LogarithmTableTest, HoldsTheScalesAndTheirLogarithms) {
    using namespace logarithm;
    EXPECT_EQ(scale[0], 1.0);
    EXPECT_EQ(offsetHigh[0], 0.0);
    EXPECT_EQ(offsetLow[0], 0.0);
    for (int j = 0; j < intervals; ++j) {
        const std::string where = "interval " + std::to_string(j);
        EXPECT_EQ(std::ldexp(scale[j], 9), std::nearbyint(std::ldexp(scale[j], 9))) << where;
        EXPECT_EQ(std::ldexp(offsetHigh[j], 42), std::nearbyint(std::ldexp(offsetHigh[j], 42))) << where;
        EXPECT_LE(std::fabs(offsetLow[j]), 0x1p-43) << where;
        const long double exact = -logl(static_cast<long double>(scale[j]));
        const long double sum = static_cast<long double>(offsetHigh[j]) + static_cast<long double>(offsetLow[j]);
        EXPECT_LE(std::fabs(static_cast<double>(sum - exact)), 0x1p-62 * std::fabs(static_cast<double>(exact)) + 0x1p-96)
            << where;
        if (j == 0) continue;
        // The interval's ends: 1 + (j -+ 1/2) / 256.
        for (const double end : {1 + (j - 0.5) / intervals, 1 + (j + 0.5) / intervals})
            EXPECT_LT(std::fabs(end * scale[j] - 1), 0x1p-8) << where;
    }
    EXPECT_EQ(std::ldexp(ln2High, 42), std::nearbyint(std::ldexp(ln2High, 42)));
    const long double ln2 = logl(2.0L);
    EXPECT_LE(std::fabs(static_cast<double>(static_cast<long double>(ln2High) + ln2Low - ln2)), 0x1p-96);
}

// Every kernel's lanes give the scalar values, bit for bit, on every path:
// the ends of every interval, subnormals, the special values, and squared
// radii; in groups of every size, so that short groups fill their last lanes.
TEST(LogarithmKernelTest, EveryKernelGivesTheScalarValues) {
    std::vector<double> inputs = BoundaryInputs();
    for (const double x : SubnormalInputs()) inputs.push_back(x);
    for (const double x : PolarRadii(4000)) inputs.push_back(x);
    for (const double x : EveryBinade(4000)) inputs.push_back(x);
    for (const double x : {0.0, -0.0, -1.0, infinity, -infinity, FromBits(0x7ff8000000000123ULL),
                           FromBits(0x7ff0000000000123ULL), FromBits(0xfff8000000000000ULL), 1.0, 2.0})
        inputs.push_back(x);
    std::vector<double> expected;
    for (const double x : inputs) expected.push_back(Logarithm(x));
    for (int k = 0; k < polarKernelCount; ++k) {
        const PolarKernel& kernel = polarKernels[k];
        if (!kernel.runsHere()) continue;
        for (const int group : {1, 2, 3, 4, 5, 7, 64}) {
            std::vector<double> out(inputs.size());
            for (std::size_t at = 0; at < inputs.size(); at += static_cast<std::size_t>(group)) {
                const int count = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(group), inputs.size() - at));
                kernel.logarithms(inputs.data() + at, count, out.data() + at);
            }
            for (std::size_t i = 0; i < inputs.size(); ++i)
                ASSERT_TRUE(BitIdentical(out[i], expected[i]))
                    << kernel.name << ", groups of " << group << ", input " << std::hexfloat << inputs[i] << ": "
                    << out[i] << " against " << expected[i];
        }
    }
}

}  // namespace
