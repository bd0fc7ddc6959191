#include "PolarNormal.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

#include "CanonicalDouble.hpp"

// Built with -ffp-contract=off (sim/CMakeLists.txt): x * x + y * y and the
// other sums of products round each product, as the standard library's own
// code does on a processor without fused multiply-add. Fast-math would let
// the compiler reorder, or replace the C library's log; it is refused.
#ifdef __FAST_MATH__
#error "PolarNormal.cpp must be built without -ffast-math: its values must be those of the standard library"
#endif

namespace {

// A point of the polar method: its coordinates in [-1, 1) and squared radius.
class PolarPoint {
public:
    double x;
    double y;
    double r2;
};

inline double Coordinate(std::uint32_t low, std::uint32_t high) { return 2.0 * CanonicalDouble(low, high) - 1.0; }

// Inside the unit circle and not its centre.
inline bool Accepted(double r2) { return !(r2 > 1.0 || r2 == 0.0); }

// Draws points one word at a time until one is accepted.
PolarPoint DrawPoint(BlockTwister& source) {
    PolarPoint p;
    do {
        const std::uint32_t a = static_cast<std::uint32_t>(source());
        const std::uint32_t b = static_cast<std::uint32_t>(source());
        const std::uint32_t c = static_cast<std::uint32_t>(source());
        const std::uint32_t d = static_cast<std::uint32_t>(source());
        p.x = Coordinate(a, b);
        p.y = Coordinate(c, d);
        p.r2 = p.x * p.x + p.y * p.y;
    } while (!Accepted(p.r2));
    return p;
}

inline double Factor(double logR2, double r2) { return std::sqrt(-2 * logR2 / r2); }

// The most points one pass of Fill accepts: 64 pairs, the draws of a block
// of Simulation::Step.
constexpr int batch = 64;

// The points that `candidates` points, 4 words each from `words`, give, up to
// `wanted` of them, into `kept`; `used` becomes the words their tests read.
int AcceptPoints(const std::uint32_t* words, int candidates, int wanted, PolarPoint* kept, int& used) {
    int accepted = 0;
    int c = 0;
    for (; c < candidates && accepted < wanted; ++c) {
        const std::uint32_t* w = words + 4 * c;
        PolarPoint& p = kept[accepted];
        p.x = Coordinate(w[0], w[1]);
        p.y = Coordinate(w[2], w[3]);
        p.r2 = p.x * p.x + p.y * p.y;
        accepted += Accepted(p.r2) ? 1 : 0;
    }
    used = 4 * c;
    return accepted;
}

}  // namespace

double PolarNormal::operator()(BlockTwister& source) {
    double value;
    if (savedAvailable) {
        savedAvailable = false;
        value = saved;
    } else {
        const PolarPoint p = DrawPoint(source);
        const double f = Factor(std::log(p.r2), p.r2);
        saved = p.x * f;
        savedAvailable = true;
        value = p.y * f;
    }
    return value * parameters.stddev() + parameters.mean();
}

void PolarNormal::Fill(BlockTwister& source, double* out, int count) {
    const double sd = parameters.stddev();
    const double mu = parameters.mean();
    int k = 0;
    if (count > 0 && savedAvailable) {
        savedAvailable = false;
        out[k++] = saved * sd + mu;
    }
    PolarPoint points[batch];
    double logs[batch];
    while (k < count) {
        const int wanted = std::min(batch, (count - k + 1) / 2);
        const int available = BlockTwister::stateSize - source.next;
        int accepted;
        if (available == 0) {
            source.Twist();
            continue;
        }
        if (available < 4) {
            points[0] = DrawPoint(source);  // its words run into the next block
            accepted = 1;
        } else {
            int used;
            accepted = AcceptPoints(source.tempered + source.next, available / 4, wanted, points, used);
            source.next += used;
        }
        for (int i = 0; i < accepted; ++i) logs[i] = std::log(points[i].r2);
        for (int i = 0; i < accepted; ++i) {
            const double f = Factor(logs[i], points[i].r2);
            out[k++] = points[i].y * f * sd + mu;
            if (k < count) {
                out[k++] = points[i].x * f * sd + mu;
            } else {
                saved = points[i].x * f;
                savedAvailable = true;
            }
        }
    }
}

PolarNormal& PolarNormal::operator=(const std::normal_distribution<double>& other) {
    parameters = other.param();
    std::stringstream text;
    text << other;
    double ignoredMean;
    double ignoredStddev;
    text >> ignoredMean >> ignoredStddev >> savedAvailable;
    if (savedAvailable) text >> saved;
    return *this;
}

PolarNormal::operator std::normal_distribution<double>() const {
    std::normal_distribution<double> copy(parameters);
    if (savedAvailable) {
        std::stringstream text;
        text.precision(std::numeric_limits<double>::max_digits10);
        text << std::scientific << mean() << ' ' << stddev() << ' ' << 1 << ' ' << saved;
        text >> copy;
    }
    return copy;
}
