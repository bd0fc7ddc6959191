#pragma once

#include <cmath>
#include <limits>

#include "sim/BondGeometry.hpp"
#include "sim/SimulationConstants.hpp"

// A first test of contact on positions rounded to single precision, for cell
// lists whose entries keep positions in 8 bytes instead of 16. It accepts
// every pair that the exact test (geometry::InContact on the coordinates in
// double) accepts, so a pass that runs the exact test on what it accepts
// finds the same beads.
//
// Up to 2^20 a coordinate rounds to single precision by at most 2^-24 of
// itself, so a component of a distance between two rounded positions (or a
// rounded one and an exact one) moves by at most e = 2^-23 of the largest
// coordinate. For a pair in contact each component is below 2.04 after the
// minimum image, more than a box unit from the half box length (at least
// 3.15 in a box of 3 cells of 2.1), so both forms take the same image, and
// the squared distance moves by at most 2 (2.04 + 2.04) e + 2 e^2 < 9 e. The
// margin is 16 e, and 1e-9 for the rounding of the double forms.
class ContactFilter {
public:
    double sizeX = 0;
    double sizeY = 0;
    double margin = 0;

    // For rounded positions of coordinates up to `largest` in size (the
    // coordinates that are not finite are in contact with nothing in either
    // form and do not count). False when they are too large for the test.
    bool Set(double boxX, double boxY, double largest) {
        constexpr double largestFiltered = 1048576;  // 2^20
        sizeX = boxX;
        sizeY = boxY;
        margin = 16 * std::ldexp(largest, -23) + 1e-9;
        return largest <= largestFiltered;
    }

    // Widens `largest` to cover (x, y).
    static void Include(double& largest, double x, double y) {
        const double ax = std::fabs(x);
        const double ay = std::fabs(y);
        constexpr double infinite = std::numeric_limits<double>::infinity();
        if (ax > largest && ax < infinite) largest = ax;
        if (ay > largest && ay < infinite) largest = ay;
    }

    // Whether a bead at (x, y) and one at the rounded (fx, fy) may be in
    // contact.
    bool MayTouch(double x, double y, float fx, float fy) const {
        return Accepts(geometry::SquaredDistance(x, y, static_cast<double>(fx), static_cast<double>(fy), sizeX, sizeY));
    }

    // MayTouch without the minimum image, for a pair whose direct distance
    // is the one that counts: two points inside the box, in cells at most one
    // apart on each axis with no wrap around its edges. Each component is
    // then below two cells, which is either at most half the box (and left as
    // it is by the image) or more than 1.5 cells, so that both forms refuse
    // the pair: the image's component would be more than a cell of 2.1, and
    // a pair in contact has both below 2.04.
    bool MayTouchInBox(double x, double y, float fx, float fy) const {
        const double dx = static_cast<double>(fx) - x;
        const double dy = static_cast<double>(fy) - y;
        return Accepts(dx * dx + dy * dy);
    }

private:
    // The contact test on a squared distance, widened by the margin.
    bool Accepts(double squaredDistance) const {
        return std::fabs(constants::contactDistanceSquared - squaredDistance) < constants::contactTolerance + margin;
    }
};
