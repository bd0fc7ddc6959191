// The contact ring's area and the chance of a contact per pass.
#include <gtest/gtest.h>

#include <cmath>

#include "lab/well_mixed/ContactChance.hpp"

namespace {

TEST(ContactChanceTest, RingAreaIsTheCaptureAnnulus) {
    // Capture at centre distances from 1.96 to 2.04 (|d^2 - 4| < 0.16).
    const double pi = std::acos(-1.0);
    EXPECT_NEAR(ContactRingArea(), pi * (2.04 * 2.04 - 1.96 * 1.96), 1e-6);
}

TEST(ContactChanceTest, ChancePerPassOfOneBead) {
    // 1 - e^(-1/2) = 0.39346934; 1 - e^(-x) = x - x^2/2 + x^3/6 = 2.7773920110e-4 at x = 1/3600.
    EXPECT_NEAR(ContactChancePerPass(1.0, 2.0), 0.39346934028736658, 1e-15);
    EXPECT_NEAR(ContactChancePerPass(1.0, 3600.0), 2.7773920110e-4, 1e-13);
}

}  // namespace
