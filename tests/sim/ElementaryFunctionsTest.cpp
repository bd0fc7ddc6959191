// The project's exponential and its kin (sim/ElementaryFunctions.hpp): each
// within its stated error of the true value, against long double, on each of
// its paths and their boundaries, its special values, and the identity that
// the well-mixed model's geometric skips rely on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "sim/ElementaryFunctions.hpp"
#include "sim/Logarithm.hpp"

namespace {

constexpr double elementaryInfinity = std::numeric_limits<double>::infinity();

// |value - exact| in units of the last place of the double nearest `exact`
// (the smallest subnormal's below the normal range).
double UlpsOff(double value, long double exact) {
    const double nearest = static_cast<double>(exact);
    if (std::isinf(nearest)) return value == nearest ? 0 : elementaryInfinity;
    int exponent = 0;
    std::frexp(nearest, &exponent);
    const long double ulp = std::ldexp(1.0L, std::max(exponent - 53, -1074));
    return static_cast<double>(std::fabs(static_cast<long double>(value) - exact) / ulp);
}

std::vector<double> ElementaryUniform(double from, double to, int count, unsigned seed) {
    std::mt19937_64 engine(seed);
    std::uniform_real_distribution<double> draw(from, to);
    std::vector<double> xs;
    for (int i = 0; i < count; ++i) xs.push_back(draw(engine));
    return xs;
}

// 2^-k m for k of every size from 1 to `deepest`, both signs.
std::vector<double> EverySmallSize(int deepest, unsigned seed) {
    std::mt19937_64 engine(seed);
    std::uniform_real_distribution<double> mantissa(1.0, 2.0);
    std::vector<double> xs;
    for (int k = 1; k <= deepest; ++k)
        for (int i = 0; i < 200; ++i) xs.push_back((i % 2 ? -1 : 1) * std::ldexp(mantissa(engine), -k));
    return xs;
}

// The 2000 doubles on either side of each of `points`.
std::vector<double> ElementaryAround(const std::vector<double>& points) {
    std::vector<double> xs;
    for (const double point : points) {
        double x = point;
        for (int i = 0; i < 2000; ++i) x = std::nextafter(x, -elementaryInfinity);
        for (int i = 0; i < 4001; ++i, x = std::nextafter(x, elementaryInfinity)) xs.push_back(x);
    }
    return xs;
}

class ElementaryAccuracyCase {
public:
    std::string name;
    std::function<double(double)> error;  // the measured error at x
    std::vector<double> inputs;
    double bound;  // the largest error measured, rounded up a little
};

void PrintTo(const ElementaryAccuracyCase& a, std::ostream* os) { *os << a.name; }

double ExponentialError(double x) { return UlpsOff(Exponential(x), expl(static_cast<long double>(x))); }
double MinusOneError(double x) { return UlpsOff(ExponentialMinusOne(x), expm1l(static_cast<long double>(x))); }
double OnePlusError(double x) { return UlpsOff(LogarithmOnePlus(x), log1pl(static_cast<long double>(x))); }
// Against the larger of 1 and the value, where it is 0 at 1 and 2.
double LogGammaError(double x) {
    const long double exact = lgammal(static_cast<long double>(x));
    return static_cast<double>(std::fabs(static_cast<long double>(LogGamma(x)) - exact) /
                               std::fmax(1.0L, std::fabs(exact)));
}
// x^y for y drawn with x from the seed: in ulps per (1 + |y log x|).
std::function<double(double)> PowerError(double y) {
    return [y](double x) {
        const long double exact = powl(static_cast<long double>(x), static_cast<long double>(y));
        return UlpsOff(Power(x, y), exact) / (1 + std::fabs(y * std::log(x)));
    };
}

const std::vector<ElementaryAccuracyCase>& ElementaryFamilies() {
    static const std::vector<ElementaryAccuracyCase> families = {
        // Every argument whose exponential is a normal double or a subnormal.
        {"ExponentialEverywhere", ExponentialError, ElementaryUniform(-745.13, 709.78, 300000, 1), 1.0},
        {"ExponentialSmall", ExponentialError, EverySmallSize(60, 2), 1.0},
        // Where k, the multiple of ln 2, changes: at odd multiples of ln 2 / 2.
        {"ExponentialAtHalfLn2", ExponentialError, ElementaryAround({0.34657359027997264, -0.34657359027997264, 1.0397207708399179,
                                                           -708.0457728266765, 709.0854935974782}), 1.0},
        {"ExponentialSubnormal", ExponentialError, ElementaryUniform(-745.13, -708.4, 100000, 3), 1.0},
        {"MinusOneSeries", MinusOneError, ElementaryUniform(-0.5, 0.5, 200000, 4), 2.0},
        {"MinusOneSmall", MinusOneError, EverySmallSize(1000, 5), 2.0},
        {"MinusOneBeyondHalf", MinusOneError, ElementaryUniform(-40, 40, 200000, 6), 2.0},
        {"MinusOneAtHalf", MinusOneError, ElementaryAround({0.5, -0.5}), 2.0},
        {"OnePlusNearZero", OnePlusError, EverySmallSize(1000, 7), 2.5},
        {"OnePlusNearMinusOne", OnePlusError, ElementaryUniform(-1.0, -0.5, 200000, 8), 2.5},
        {"OnePlusLarge", OnePlusError, ElementaryUniform(-0.5, 1e6, 200000, 9), 2.5},
        {"LogGammaBelowTen", LogGammaError, ElementaryUniform(1e-6, 10, 300000, 10), 7.5e-15},
        {"LogGammaAroundTen", LogGammaError, ElementaryAround({10.0}), 7.5e-15},
        {"LogGammaLarge", LogGammaError, ElementaryUniform(10, 1e7, 200000, 11), 7.5e-15},
        {"PowerNearOne", PowerError(-3.7e3), ElementaryUniform(0.9, 1.0, 100000, 12), 2.0},
        {"PowerSquareRoot", PowerError(0.5), ElementaryUniform(1e-300, 1e300, 100000, 13), 2.0},
        {"PowerThird", PowerError(-1.0 / 3), ElementaryUniform(1, 1e6, 100000, 14), 2.0},
    };
    return families;
}

class ElementaryAccuracyTest : public testing::TestWithParam<ElementaryAccuracyCase> {};

TEST_P(ElementaryAccuracyTest, IsWithinItsBound) {
    double worst = 0;
    double worstInput = 0;
    for (const double x : GetParam().inputs) {
        const double error = GetParam().error(x);
        if (!(error <= worst)) {
            worst = error;
            worstInput = x;
        }
    }
    EXPECT_LE(worst, GetParam().bound) << "at " << std::hexfloat << worstInput;
}

INSTANTIATE_TEST_SUITE_P(Inputs, ElementaryAccuracyTest, testing::ValuesIn(ElementaryFamilies()),
                         [](const testing::TestParamInfo<ElementaryAccuracyCase>& caseInfo) { return caseInfo.param.name; });

std::uint64_t ElementaryBits(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

class ElementaryExactCase {
public:
    std::string name;
    double value;
    double expected;  // by hand, or the function's limit
};

void PrintTo(const ElementaryExactCase& e, std::ostream* os) { *os << e.name; }

class ElementaryValueTest : public testing::TestWithParam<ElementaryExactCase> {};

TEST_P(ElementaryValueTest, IsTheExpectedDouble) {
    const double value = GetParam().value, expected = GetParam().expected;
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(value)) << value;
    } else {
        EXPECT_EQ(ElementaryBits(value), ElementaryBits(expected)) << std::hexfloat << value;
    }
}

const double elementaryNan = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Values, ElementaryValueTest,
    testing::Values(ElementaryExactCase{"ExpZero", Exponential(0.0), 1.0},
                    ElementaryExactCase{"ExpLn2", Exponential(0x1.62e42fefa39efp-1), 2.0},
                    ElementaryExactCase{"ExpOverflow", Exponential(709.79), elementaryInfinity}, ElementaryExactCase{"ExpInfinity", Exponential(elementaryInfinity), elementaryInfinity},
                    ElementaryExactCase{"ExpUnderflow", Exponential(-745.14), 0.0}, ElementaryExactCase{"ExpMinusInfinity", Exponential(-elementaryInfinity), 0.0},
                    ElementaryExactCase{"ExpNan", Exponential(elementaryNan), elementaryNan}, ElementaryExactCase{"MinusOneZero", ExponentialMinusOne(0.0), 0.0},
                    ElementaryExactCase{"MinusOneNegativeZero", ExponentialMinusOne(-0.0), -0.0},
                    ElementaryExactCase{"MinusOneFarBelow", ExponentialMinusOne(-800.0), -1.0},
                    ElementaryExactCase{"MinusOneTiny", ExponentialMinusOne(1e-300), 1e-300},
                    ElementaryExactCase{"MinusOneNan", ExponentialMinusOne(elementaryNan), elementaryNan}, ElementaryExactCase{"OnePlusZero", LogarithmOnePlus(0.0), 0.0},
                    ElementaryExactCase{"OnePlusNegativeZero", LogarithmOnePlus(-0.0), -0.0},
                    ElementaryExactCase{"OnePlusTiny", LogarithmOnePlus(-1e-300), -1e-300},
                    ElementaryExactCase{"OnePlusOne", LogarithmOnePlus(1.0), 0x1.62e42fefa39efp-1},
                    ElementaryExactCase{"OnePlusMinusOne", LogarithmOnePlus(-1.0), -elementaryInfinity},
                    ElementaryExactCase{"OnePlusBelowMinusOne", LogarithmOnePlus(-1.5), elementaryNan},
                    ElementaryExactCase{"OnePlusInfinity", LogarithmOnePlus(elementaryInfinity), elementaryInfinity},
                    ElementaryExactCase{"OnePlusNan", LogarithmOnePlus(elementaryNan), elementaryNan}, ElementaryExactCase{"LogGammaOne", LogGamma(1.0), 0.0},
                    ElementaryExactCase{"LogGammaTwo", LogGamma(2.0), 0.0}, ElementaryExactCase{"LogGammaZero", LogGamma(0.0), elementaryNan},
                    ElementaryExactCase{"LogGammaNegative", LogGamma(-2.5), elementaryNan}, ElementaryExactCase{"LogGammaInfinity", LogGamma(elementaryInfinity), elementaryInfinity},
                    ElementaryExactCase{"PowerZeroExponent", Power(3.5, 0.0), 1.0}, ElementaryExactCase{"PowerOne", Power(0.3, 1.0), 0.3},
                    ElementaryExactCase{"PowerTwo", Power(0.3, 2.0), 0.3 * 0.3}, ElementaryExactCase{"PowerOfZero", Power(0.0, 2.5), 0.0},
                    ElementaryExactCase{"PowerOfNegative", Power(-2.0, 0.5), elementaryNan}),
    [](const testing::TestParamInfo<ElementaryExactCase>& caseInfo) { return caseInfo.param.name; });

// log((n - 1)!) summed by hand in long double, for the whole numbers the
// binomial and Poisson laws take.
TEST(LogGammaTest, WholeNumbersAreLogFactorials) {
    long double logFactorial = 0;  // log((n - 1)!)
    for (int n = 1; n <= 5000; ++n) {
        if (n > 1) logFactorial += logl(static_cast<long double>(n - 1));
        EXPECT_LE(std::fabs(static_cast<long double>(LogGamma(n)) - logFactorial), 7.5e-15L * std::fmax(1.0L, logFactorial))
            << n;
    }
}

// The well-mixed model's skip draws -log(1 - u) for u = m 2^-53: there 1 - u
// is exact, and the result is the project's logarithm of it, bit for bit.
TEST(LogarithmOnePlusTest, OfAUniformDrawIsTheLogarithmOfOneLess) {
    std::mt19937_64 engine(21);
    for (int i = 0; i < 200000; ++i) {
        const double u = static_cast<double>(engine() >> 11) * 0x1.0p-53;
        EXPECT_EQ(ElementaryBits(LogarithmOnePlus(-u)), ElementaryBits(Logarithm(1.0 - u))) << std::hexfloat << u;
    }
}

}  // namespace
