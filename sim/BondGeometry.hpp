#pragma once

#include <cmath>

#include "sim/ArcCosine.hpp"
#include "sim/SimulationConstants.hpp"

// The box geometry of beads and bonds: minimum-image distances, the bond
// length and contact tests, and the bend angle, in the forms Step and the
// reaction passes run them. Each quick test decides only the cases that lie clearly on one side of its limit,
// with margins far wider than any rounding, and leaves the rest to the exact
// computation (the square roots, the law of cosines, the arc cosine, and the
// comparison in single precision), so every move gets the outcome of the
// exact form. The arc cosine is the project's own (ArcCosine.hpp), the same
// on every processor; the quick tests' thresholds come from the C library's
// cos, whose last bits cannot change a verdict (AngleLimit).
namespace geometry {

// A single correction: a component is reduced only if it lies within
// 1.5 box lengths, and exactly half a box length is left unchanged.
inline void MinimumImage(double& component, double length) {
    if (component > 0.5 * length)
        component -= length;
    else if (component < -0.5 * length)
        component += length;
}

inline double SquaredDistance(double fromX, double fromY, double toX, double toY, double sizeX, double sizeY) {
    double dx = toX - fromX;
    double dy = toY - fromY;
    MinimumImage(dx, sizeX);
    MinimumImage(dy, sizeY);
    return dx * dx + dy * dy;
}

// Contact of two beads at the bond distance, for the reaction passes:
// |4 - d2| < 0.1600000113248825, strict, in double; NaN fails.
inline bool InContact(double squaredDistance) {
    return std::fabs(constants::contactDistanceSquared - squaredDistance) < constants::contactTolerance;
}

// |sqrt(d2) - 2| < 0.4000000059604645, in double; NaN fails.
inline bool BondLengthExact(double squaredDistance) {
    const double d = std::sqrt(squaredDistance);
    return std::fabs(d - constants::bondLength) < constants::bondTolerance;
}

// The same outcome. Lengths pass on (1.59999999404, 2.40000000596):
//   d2 in (2.56, 5.76)                  pass  (length within (1.6, 2.4))
//   d2 < 2.5599999 or d2 > 5.7600001    fail  (length off by 3e-8 or more)
//   between, or NaN                     exact
inline bool BondLengthAcceptable(double d2) {
    if (d2 > 2.56 && d2 < 5.76) return true;
    if (d2 < 2.5599999 || d2 > 5.7600001) return false;
    return BondLengthExact(d2);
}

// The bend at P of the chain X-P-Q, from the three side lengths.
inline float BendAngle(double u2, double v2, double w2) {
    const double u = std::sqrt(u2);
    const double v = std::sqrt(v2);
    const double w = std::sqrt(w2);
    const double cosTheta = (u * u + v * v - w * w) / (2 * v * u);
    return static_cast<float>((constants::pi - ArcCosine(cosTheta)) * constants::degreesPerRadian);
}

// Cosine thresholds of the angle X-P-Q for one maxAngle. A move bends the
// chain by beta = pi - theta; with cos theta estimated as
// (u2 + v2 - w2) / (2 sqrt(u2 v2)), which lies within 1e-13 of the exact form:
//   cos theta <= passCos                       beta <= maxAngle - 1e-4 deg: pass
//                                              (a cosine below -1 gives NaN: pass too)
//   refuseCos <= cos theta <= 1 - 1e-6         beta >= maxAngle + 1e-4 deg: refuse
//   otherwise, or maxAngle outside [1, 179]    exact
// The margin of 1e-4 degrees is over six single-precision steps at 180, and
// at least 3e-8 in the cosine for maxAngle in [1, 179]: a cos whose last
// bits differ (glibc's versions, other libraries) moves the thresholds by
// 1e-16 and changes no verdict (tests/sim/AngleLimitTest.cpp moves them by
// 1e-12).
class AngleLimit {
public:
    float maxAngle = 0;
    bool quick = false;
    double passCos = 0;
    double refuseCos = 0;
    double passFactor = 0;    // 4 passCos^2
    double refuseFactor = 0;  // 4 refuseCos^2
    double foldFactor = 0;    // 4 (1 - 1e-6)^2

    void Set(float limit) {
        maxAngle = limit;
        const double m = static_cast<double>(limit);
        quick = m >= 1 && m <= 179;
        if (!quick) return;
        const double margin = 1e-4;
        passCos = -std::cos((m - margin) / constants::degreesPerRadian);
        refuseCos = -std::cos((m + margin) / constants::degreesPerRadian);
        passFactor = 4 * passCos * passCos;
        refuseFactor = 4 * refuseCos * refuseCos;
        foldFactor = 4 * (1 - 1e-6) * (1 - 1e-6);
    }

    // Whether n / (2 sqrt(m)) <= k, with nn = n * n and f = 4 k^2, for m > 0.
    static bool AtMost(double n, double nn, double m, double k, double f) {
        return k >= 0 ? (n <= 0 || nn <= f * m) : (n < 0 && nn >= f * m);
    }
    // Whether n / (2 sqrt(m)) >= k.
    static bool AtLeast(double n, double nn, double m, double k, double f) {
        return k >= 0 ? (n >= 0 && nn >= f * m) : (n >= 0 || nn <= f * m);
    }

    // Whether the bend refuses the move: |beta| > maxAngle in single
    // precision, NaN passing. u2 = |PX|^2, v2 = |PQ|^2, w2 = |QX|^2.
    bool Refuses(double u2, double v2, double w2) const {
        if (quick && u2 >= 1 && u2 <= 16 && v2 >= 1 && v2 <= 16) {
            const double n = u2 + v2 - w2;
            const double nn = n * n;
            const double m = u2 * v2;
            if (AtMost(n, nn, m, passCos, passFactor)) return false;
            if (AtLeast(n, nn, m, refuseCos, refuseFactor) && AtMost(n, nn, m, 1 - 1e-6, foldFactor)) return true;
        }
        return std::fabs(BendAngle(u2, v2, w2)) > maxAngle;
    }
};

}  // namespace geometry
