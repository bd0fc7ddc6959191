// The project's logarithm over many inputs: logarithm_check [VALUES]
// (default 10^7) runs every polar kernel that runs on this processor on
// VALUES inputs and compares each value with the scalar Logarithm, bit for
// bit: a third squared radii as the polar method makes them, a third
// positive doubles of every binade (random bits, subnormals included), a
// third the ends of the method's intervals and the doubles a few ulps around
// them, at random exponents; in groups of 1 to 64, so that every count of
// lanes left over is met. On every 16th input it also measures the scalar
// value's error against long double, and counts the inputs where it differs
// from the C library's log. Prints a line per family to stderr; exits 1 at
// the first value that differs or an error of an ulp or more, 2 on a usage
// error.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "sim/Logarithm.hpp"
#include "sim/LogarithmTable.hpp"
#include "sim/PolarKernel.hpp"

namespace {

double FromBits(std::uint64_t bits) {
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

double UlpError(double value, double x) {
    const long double exact = logl(static_cast<long double>(x));
    if (exact == 0) return value == 0 ? 0 : std::numeric_limits<double>::infinity();
    const double magnitude = std::fabs(static_cast<double>(exact));
    const double below = std::fabs(exact) < magnitude ? std::nextafter(magnitude, 0.0) : magnitude;
    const double ulp = std::nextafter(below, std::numeric_limits<double>::infinity()) - below;
    return static_cast<double>(std::fabs(static_cast<long double>(value) - exact) / ulp);
}

class Family {
public:
    const char* name;
    long long values = 0;
    long long measured = 0;
    long long differFromC = 0;
    double worst = 0;
    double worstAt = 0;
};

class Failure {
public:
    std::string what;
};

// The next input of family f.
class Inputs {
public:
    std::mt19937 engine{20240501u};
    std::mt19937_64 bits{12345u};

    double Next(int family) {
        switch (family) {
        case 0: {  // the polar method's squared radii
            for (;;) {
                const double x = 2.0 * std::generate_canonical<double, 53>(engine) - 1.0;
                const double y = 2.0 * std::generate_canonical<double, 53>(engine) - 1.0;
                const double s = x * x + y * y;
                if (s <= 1.0 && s != 0.0) return s;
            }
        }
        case 1: {  // every binade
            for (;;) {
                const double x = FromBits(bits() >> 1);
                if (x > 0 && std::isfinite(x)) return x;
            }
        }
        default: {  // the ends of the intervals, a few ulps either side
            const std::uint64_t r = bits();
            const int j = static_cast<int>(r & 255u);
            const int k = static_cast<int>((r >> 8) % 2045u) - 1021;
            const std::int64_t offset = static_cast<std::int64_t>((r >> 20) % 9u) - 4;
            const std::uint64_t first = 0x3feff80000000000ULL + (static_cast<std::uint64_t>(static_cast<std::int64_t>(k)) << 52) +
                                        static_cast<std::uint64_t>(j) * (1ULL << (52 - logarithm::indexBits));
            const bool lastOfInterval = (r >> 30) & 1u;
            const std::uint64_t end = lastOfInterval ? first + (1ULL << (52 - logarithm::indexBits)) - 1 : first;
            return FromBits(end + static_cast<std::uint64_t>(offset));
        }
        }
    }
};

void Check(Family& family, int index, long long count, Inputs& inputs) {
    constexpr int round = 4096;
    std::vector<double> x(round);
    std::vector<double> expected(round);
    std::vector<double> out(round);
    int group = 1;
    while (family.values < count) {
        for (int i = 0; i < round; ++i) x[static_cast<std::size_t>(i)] = inputs.Next(index);
        for (int i = 0; i < round; ++i) {
            const double xi = x[static_cast<std::size_t>(i)];
            const double value = Logarithm(xi);
            expected[static_cast<std::size_t>(i)] = value;
            if (i % 16 != 0) continue;
            const double error = UlpError(value, xi);
            ++family.measured;
            if (error > family.worst) {
                family.worst = error;
                family.worstAt = xi;
            }
            if (!SameBits(value, std::log(xi))) ++family.differFromC;
        }
        for (int k = 0; k < polarKernelCount; ++k) {
            const PolarKernel& kernel = polarKernels[k];
            if (!kernel.runsHere()) continue;
            for (int at = 0; at < round;) {
                const int n = std::min(group, round - at);
                kernel.logarithms(x.data() + at, n, out.data() + at);
                at += n;
                group = group % 64 + 1;
            }
            for (int i = 0; i < round; ++i)
                if (!SameBits(out[static_cast<std::size_t>(i)], expected[static_cast<std::size_t>(i)]))
                    throw Failure{std::string(kernel.name) + " differs from the scalar form at input " +
                                  std::to_string(family.values + i)};
        }
        family.values += round;
    }
    if (family.worst >= 1) throw Failure{std::string(family.name) + ": an error of an ulp or more"};
}

}  // namespace

int main(int argc, char** argv) {
    long long values = 10000000;
    if (argc > 2 || (argc == 2 && (values = std::atoll(argv[1])) <= 0)) {
        std::cerr << "usage: logarithm_check [VALUES]  (VALUES > 0, default 10000000)\n";
        return 2;
    }
    std::string kernels;
    for (int k = 0; k < polarKernelCount; ++k)
        if (polarKernels[k].runsHere()) kernels += std::string(kernels.empty() ? "" : ", ") + polarKernels[k].name;
    std::cerr << "logarithm_check: kernels " << kernels << " against the scalar form\n";
    Family families[] = {{"squared radii"}, {"every binade"}, {"interval ends"}};
    Inputs inputs;
    long long total = 0;
    try {
        for (int f = 0; f < 3; ++f) {
            Family& family = families[f];
            Check(family, f, values / 3 + 1, inputs);
            total += family.values;
            std::cerr << "logarithm_check: " << family.name << ": " << family.values << " values the same in every kernel; "
                      << "largest error " << std::setprecision(4) << family.worst << " ulp (at " << std::hexfloat << family.worstAt
                      << std::defaultfloat << std::setprecision(3) << ") and "
                      << static_cast<double>(family.differFromC) / static_cast<double>(family.measured)
                      << " of the values other than the C library's log, on " << family.measured << " measured\n";
        }
    } catch (const Failure& failure) {
        std::cerr << "logarithm_check: " << failure.what << "\n";
        return 1;
    }
    std::cerr << "logarithm_check: " << total << " values, every kernel the scalar form's\n";
    return 0;
}
