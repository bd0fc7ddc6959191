// The single-precision first test of contact of the large worlds' cell
// lists: it must accept every pair in exact contact, at the contact limits
// and at coordinates up to its bound, and may refuse only pairs out of it.
#include <gtest/gtest.h>

#include <cmath>

#include "sim/BondGeometry.hpp"
#include "sim/ContactFilter.hpp"
#include "tests/support/CaseName.hpp"

namespace {

class FilterCase {
public:
    const char* name;
    double box;
    double x;  // the first bead; the second lies `distance` away along `angle`
    double y;
    double distance;
    double angle;
    bool inContact;  // by hand: |4 - d^2| < 0.16000001 (d in about (1.96, 2.04))
    bool mayTouch;
};

class ContactFilterTest : public testing::TestWithParam<FilterCase> {};

TEST_P(ContactFilterTest, AcceptsEveryPairInContact) {
    const FilterCase c = GetParam();
    double x2 = c.x + c.distance * std::cos(c.angle);
    double y2 = c.y + c.distance * std::sin(c.angle);
    ContactFilter filter;
    double largest = 0;
    ContactFilter::Include(largest, c.x, c.y);
    ContactFilter::Include(largest, x2, y2);
    ASSERT_TRUE(filter.Set(c.box, c.box, largest));
    const double d2 = geometry::SquaredDistance(c.x, c.y, x2, y2, c.box, c.box);
    ASSERT_EQ(geometry::InContact(d2), c.inContact);
    // Both ways: one position exact, the other rounded to single precision.
    EXPECT_EQ(filter.MayTouch(c.x, c.y, static_cast<float>(x2), static_cast<float>(y2)), c.mayTouch);
    EXPECT_EQ(filter.MayTouch(static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(x2),
                              static_cast<float>(y2)),
              c.mayTouch);
    // Without the image, for a pair whose second bead lies in the box too
    // (then no edge of the box lies between the two).
    if (x2 >= 0 && x2 < c.box && y2 >= 0 && y2 < c.box) {
        EXPECT_EQ(filter.MayTouchInBox(c.x, c.y, static_cast<float>(x2), static_cast<float>(y2)), c.mayTouch);
    }
}

// The contact limits on the distance, from the tolerance on its square.
const double lowLimit = std::sqrt(4 - 0.1600000113248825);
const double highLimit = std::sqrt(4 + 0.1600000113248825);

INSTANTIATE_TEST_SUITE_P(
    Pairs, ContactFilterTest,
    testing::Values(FilterCase{"AtTheBondLength", 60, 10.3, 20.7, 2, 0.4, true, true},
                    FilterCase{"JustInsideTheNearLimit", 1e6, 999998.3, 12345.6, lowLimit + 1e-6, 1.1, true, true},
                    FilterCase{"JustInsideTheFarLimit", 1e6, 999998.3, 654321.1, highLimit - 1e-6, 2.3, true, true},
                    FilterCase{"FarLimitAtTheBound", 2e6, 1048570.7, 1048570.2, highLimit - 1e-6, 0.77, true, true},
                    FilterCase{"AcrossTheEdge", 346, 345.2, 100.1, 2.01, 0, true, true},
                    FilterCase{"OverlappingBeads", 1e4, 5000.25, 7000.75, 1, 0.3, false, false},
                    FilterCase{"WellApart", 1e4, 5000.25, 7000.75, 2.5, 0.3, false, false},
                    // Rounding may let a pair just outside through, never one inside out.
                    FilterCase{"JustOutsideTheFarLimit", 1e6, 999998.3, 654321.1, highLimit + 1e-3, 2.3, false, true}),
    CaseName());

TEST(ContactFilterBound, RefusesCoordinatesBeyondItsBound) {
    ContactFilter filter;
    double largest = 0;
    ContactFilter::Include(largest, 3e6, 1);
    EXPECT_FALSE(filter.Set(1e7, 1e7, largest));
    // Coordinates that are not finite touch nothing and do not count.
    largest = 0;
    ContactFilter::Include(largest, INFINITY, NAN);
    EXPECT_TRUE(filter.Set(60, 60, largest));
}

}  // namespace
