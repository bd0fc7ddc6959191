// The project's arc cosine (sim/ArcCosine.hpp): within an ulp of the true
// value against long double, on each of its paths and their boundaries,
// and its special values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "sim/ArcCosine.hpp"

namespace {

// Measures the error in units of the spacing between doubles at the true value. Long double stands
// in for the truth, so the figure is only as good as that type's extra precision over double.
double ArcCosineUlpError(double value, double x) {
    const long double exact = acosl(static_cast<long double>(x));
    // At x = 1 the true value is 0 and has no spacing to scale by, so exactly 0 passes and
    // anything else counts as infinitely wrong.
    if (exact == 0) return value == 0 ? 0 : std::numeric_limits<double>::infinity();
    const double magnitude = std::fabs(static_cast<double>(exact));
    // Rounding to double can carry the true value up to a power of two, where the spacing doubles.
    // A value just under 1 would round to 1.0 and be judged by 2^-52 instead of 2^-53, halving its
    // error, so the step down picks the double at or below it.
    const double below = std::fabs(exact) < magnitude ? std::nextafter(magnitude, 0.0) : magnitude;
    const double ulp = std::nextafter(below, std::numeric_limits<double>::infinity()) - below;
    return static_cast<double>(std::fabs(static_cast<long double>(value) - exact) / ulp);
}

class ArcCosineInputs {
public:
    std::string name;
    std::vector<double> inputs;
};

void PrintTo(const ArcCosineInputs& f, std::ostream* os) { *os << f.name; }

std::vector<double> Uniform(double from, double to, int count, unsigned seed) {
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> draw(from, to);
    std::vector<double> xs;
    for (int i = 0; i < count; ++i) xs.push_back(draw(engine));
    return xs;
}

// 1 - d and -1 + d for d of every size down to the last ulps.
std::vector<double> NearOne(double sign) {
    std::mt19937_64 engine(9);
    std::vector<double> xs;
    for (int i = 0; i < 100000; ++i) {
        // The exponent runs from 0 to -52, so d lies between 2^-53 and 1; 2^-53 is the spacing of
        // doubles just below 1.
        const double d = std::ldexp(std::uniform_real_distribution<double>(0.5, 1.0)(engine), -static_cast<int>(engine() % 53));
        xs.push_back(sign * (1.0 - d));
    }
    // Adds 64 inputs to the 100000 drawn: 1.0 itself and the 63 doubles next below it, times the
    // sign.
    for (double x = 1.0; xs.size() < 100064; x = std::nextafter(x, 0.0)) xs.push_back(sign * x);
    return xs;
}

// Around +-1/2, where the method changes path.
std::vector<double> AroundHalf() {
    std::vector<double> xs;
    for (const double half : {0.5, -0.5}) {
        double x = half;
        for (int i = 0; i < 2000; ++i) x = std::nextafter(x, 0.0);
        // Starts 2000 doubles nearer zero and walks outward, as half * 4 is 2 or -2; entry 2000 is
        // the half itself.
        for (int i = 0; i < 4000; ++i, x = std::nextafter(x, half * 4)) xs.push_back(x);
    }
    return xs;
}

const std::vector<ArcCosineInputs>& ArcCosineFamilies() {
    static const std::vector<ArcCosineInputs> families = {
        {"Everywhere", Uniform(-1.0, 1.0, 300000, 1)},
        {"Middle", Uniform(-0.5, 0.5, 100000, 2)},
        {"NearOne", NearOne(1.0)},
        {"NearMinusOne", NearOne(-1.0)},
        {"AroundHalf", AroundHalf()},
    };
    return families;
}

class ArcCosineAccuracyTest : public testing::TestWithParam<ArcCosineInputs> {};

// 0.64 ulp the largest error measured over 1.2 x 10^7 inputs of these kinds.
TEST_P(ArcCosineAccuracyTest, IsWithinAnUlp) {
    double worst = 0;
    double worstInput = 0;
    for (const double x : GetParam().inputs) {
        const double error = ArcCosineUlpError(ArcCosine(x), x);
        if (error > worst) {
            worst = error;
            worstInput = x;
        }
    }
    EXPECT_LT(worst, 0.7) << "at " << std::hexfloat << worstInput;
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Inputs, ArcCosineAccuracyTest, testing::ValuesIn(ArcCosineFamilies()),
                         [](const testing::TestParamInfo<ArcCosineInputs>& caseInfo) { return caseInfo.param.name; });

// Comparing bits tells 0.0 from -0.0, which == would not.
std::uint64_t ArcCosineBits(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

class ArcCosineValue {
public:
    std::string name;
    double x;
    double expected;  // by hand: the nearest doubles to pi, pi/2, pi/3, 2 pi/3
};

void PrintTo(const ArcCosineValue& c, std::ostream* os) { *os << c.name; }

class ArcCosineValueTest : public testing::TestWithParam<ArcCosineValue> {};

TEST_P(ArcCosineValueTest, IsTheNearestDouble) {
    EXPECT_EQ(ArcCosineBits(ArcCosine(GetParam().x)), ArcCosineBits(GetParam().expected))
        << std::hexfloat << ArcCosine(GetParam().x);
}

// Doubling changes only the exponent, so pi and pi/2 share their digits here, as do 2 pi/3 and
// pi/3.
INSTANTIATE_TEST_SUITE_P(
    Values, ArcCosineValueTest,
    testing::Values(ArcCosineValue{"One", 1.0, 0.0}, ArcCosineValue{"MinusOne", -1.0, 0x1.921fb54442d18p+1},
                    ArcCosineValue{"Zero", 0.0, 0x1.921fb54442d18p+0},
                    ArcCosineValue{"NegativeZero", -0.0, 0x1.921fb54442d18p+0},
                    ArcCosineValue{"Half", 0.5, 0x1.0c152382d7366p+0},        // pi/3
                    ArcCosineValue{"MinusHalf", -0.5, 0x1.0c152382d7366p+1}),  // 2 pi/3
    [](const testing::TestParamInfo<ArcCosineValue>& caseInfo) { return caseInfo.param.name; });

// The first two inputs are the doubles next outside the range, so a check with any tolerance would
// fail here.
TEST(ArcCosineTest, OutsideMinusOneToOneAndNanGiveNan) {
    for (const double x : {std::nextafter(1.0, 2.0), std::nextafter(-1.0, -2.0), 2.0, -1e300,
                           std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()})
        EXPECT_TRUE(std::isnan(ArcCosine(x))) << x;
}

}  // namespace
