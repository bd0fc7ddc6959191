#include "sim/PolarNormal.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

#include "sim/Logarithm.hpp"
#include "sim/PolarKernel.hpp"
#include "sim/PolarMethod.hpp"

// Built with -ffp-contract=off (sim/CMakeLists.txt): x * x + y * y and the
// other sums of products round each product, as the standard library's own
// code does on a processor without fused multiply-add. Fast-math would let
// the compiler reorder; it is refused.
#ifdef __FAST_MATH__
#error "PolarNormal.cpp must be built without -ffast-math: its values must be the same on every processor"
#endif

namespace {

// A point of the polar method: its coordinates in [-1, 1) and squared radius.
class PolarPoint {
public:
    double x;
    double y;
    double r2;
};

// Draws points one word at a time until one is accepted.
PolarPoint DrawPoint(BlockTwister& source) {
    PolarPoint p;
    do {
        const std::uint32_t a = static_cast<std::uint32_t>(source());
        const std::uint32_t b = static_cast<std::uint32_t>(source());
        const std::uint32_t c = static_cast<std::uint32_t>(source());
        const std::uint32_t d = static_cast<std::uint32_t>(source());
        p.x = PolarCoordinate(a, b);
        p.y = PolarCoordinate(c, d);
        p.r2 = p.x * p.x + p.y * p.y;
    } while (!InsideUnitCircle(p.r2));
    return p;
}

// The most points one round of Fill accepts: 64 pairs, the draws of a block
// of Simulation::Step.
constexpr int batch = 64;
// The candidates a round tests for `wanted` points: a point is accepted with
// probability pi / 4, so 1.5 times as many and 4 more (100 for 64) fall short
// of 64 in about 3 rounds of 10,000; a round that falls short takes another.
constexpr int CandidatesFor(int wanted) { return wanted + wanted / 2 + 4; }

}  // namespace

double PolarNormal::operator()(BlockTwister& source) {
    double value;
    if (savedAvailable) {
        savedAvailable = false;
        value = saved;
    } else {
        const PolarPoint p = DrawPoint(source);
        const double f = PolarFactor(Logarithm(p.r2), p.r2);
        saved = p.x * f;
        savedAvailable = true;
        value = p.y * f;
    }
    return value * parameters.stddev() + parameters.mean();
}

void PolarNormal::Fill(BlockTwister& source, double* out, int count) {
    const PolarKernel& kernel = ChosenPolarKernel();
    const double sd = parameters.stddev();
    const double mu = parameters.mean();
    int k = 0;
    if (count > 0 && savedAvailable) {
        savedAvailable = false;
        out[k++] = saved * sd + mu;
    }
    // The kept points, and room for the 3 more a kernel may write.
    double keptX[batch + 3];
    double keptY[batch + 3];
    double keptR2[batch + 3];
    double f[batch];
    while (k < count) {
        const int wanted = std::min(batch, (count - k + 1) / 2);
        const int available = BlockTwister::stateSize - source.next;
        if (available == 0) {
            source.Twist();
            continue;
        }
        int accepted = 0;
        if (available < 4) {
            const PolarPoint p = DrawPoint(source);  // its words run into the next block
            keptX[0] = p.x;
            keptY[0] = p.y;
            keptR2[0] = p.r2;
            accepted = 1;
        } else {
            // Tests points ahead of the stream; only the words up to the last
            // point kept are used up, the rest stay for the next draws.
            const int candidates = std::min(available / 4, CandidatesFor(wanted));
            const int tested =
                kernel.points(source.tempered + source.next, candidates, wanted, keptX, keptY, keptR2, accepted);
            source.next += 4 * tested;
        }
        kernel.factors(keptR2, accepted, f);
        for (int i = 0; i < accepted; ++i) {
            out[k++] = keptY[i] * f[i] * sd + mu;
            if (k < count) {
                out[k++] = keptX[i] * f[i] * sd + mu;
            } else {
                saved = keptX[i] * f[i];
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
