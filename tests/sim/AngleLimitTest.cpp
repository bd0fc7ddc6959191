// The quick verdicts of the angle test take their thresholds from the C
// library's cos (AngleLimit::Set), whose last bits differ between libraries
// and between glibc's versions. They cannot change a verdict: the thresholds
// stand 10^-4 degrees inside the limit on either side, a margin of at least
// 3 x 10^-8 in the cosine for limits from 1 to 179 degrees, and a cosine one
// ulp off moves them by 10^-16. With both thresholds moved by 10^-12, ten
// thousand times that, every verdict near every limit is still the exact
// form's (BendAngle, in single precision against maxAngle).
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "sim/BondGeometry.hpp"

namespace {

// u2, v2, w2 of a chain X-P-Q bent by `bend` degrees at P, with |PX| = u and
// |PQ| = v.
struct BendSides {
    double u2;
    double v2;
    double w2;
};

BendSides Bent(double bendDegrees, double u, double v) {
    const double theta = (180.0 - bendDegrees) / 57.29577951308232;  // the angle X-P-Q
    const double px = 30.0;
    const double py = 30.0;
    const double qx = px + v;
    const double qy = py;
    const double x = px + u * std::cos(theta);
    const double y = py + u * std::sin(theta);
    return {(x - px) * (x - px) + (y - py) * (y - py), (qx - px) * (qx - px), (x - qx) * (x - qx) + (y - qy) * (y - qy)};
}

geometry::AngleLimit Moved(const geometry::AngleLimit& limit, double by) {
    geometry::AngleLimit moved = limit;
    moved.passCos += by;
    moved.refuseCos += by;
    moved.passFactor = 4 * moved.passCos * moved.passCos;
    moved.refuseFactor = 4 * moved.refuseCos * moved.refuseCos;
    return moved;
}

class AngleLimitMarginTest : public testing::TestWithParam<float> {};

TEST_P(AngleLimitMarginTest, VerdictsDoNotDependOnTheLastBitsOfCos) {
    const float maxAngle = GetParam();
    geometry::AngleLimit limit;
    limit.Set(maxAngle);
    ASSERT_TRUE(limit.quick);
    const geometry::AngleLimit lower = Moved(limit, -1e-12);
    const geometry::AngleLimit higher = Moved(limit, 1e-12);
    std::mt19937 engine(static_cast<unsigned>(maxAngle * 100.0f));
    std::uniform_real_distribution<double> length(1.6, 2.4);
    const double offsets[] = {0, 1e-7, 1e-6, 1e-5, 5e-5, 9e-5, 1e-4, 1.1e-4, 2e-4, 1e-3, 1e-2, 1};
    int refused = 0;
    int cases = 0;
    for (int round = 0; round < 200; ++round)
        for (const double offset : offsets)
            for (const double sign : {-1.0, 1.0}) {
                const double bend = static_cast<double>(maxAngle) + sign * offset;
                const double u = length(engine);
                const double v = length(engine);
                const BendSides s = Bent(bend, u, v);
                const bool exact = std::fabs(geometry::BendAngle(s.u2, s.v2, s.w2)) > maxAngle;
                ASSERT_EQ(limit.Refuses(s.u2, s.v2, s.w2), exact) << "offset " << sign * offset;
                ASSERT_EQ(lower.Refuses(s.u2, s.v2, s.w2), exact) << "thresholds lowered, offset " << sign * offset;
                ASSERT_EQ(higher.Refuses(s.u2, s.v2, s.w2), exact) << "thresholds raised, offset " << sign * offset;
                refused += exact ? 1 : 0;
                ++cases;
            }
    // Both verdicts were met.
    EXPECT_GT(refused, cases / 4);
    EXPECT_LT(refused, 3 * cases / 4);
}

INSTANTIATE_TEST_SUITE_P(Limits, AngleLimitMarginTest,
                         testing::Values(1.0f, 10.0f, 30.0f, 60.0f, 90.0f, 90.5f, 120.0f, 150.0f, 170.0f, 179.0f));

}  // namespace
