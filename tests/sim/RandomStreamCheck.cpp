// The program's random stream against its plain reference over many values:
// random_stream_check [VALUES] (default 10^7) compares VALUES values in all,
// from five seeds (four integers and a seed sequence), each seed's share a
// third 32-bit words, a third uniform doubles and a third normal values
// (fills of Step's sizes, odd fills and single calls), with the standard
// library's std::mt19937 and uniform distribution and the plain polar method
// (PlainPolarNormal.hpp) as the reference. The kernels are those the program
// would choose; TAVIR_KERNEL forces one (scripts/stream_check.sh runs each).
// Prints the kernels, its progress and a line of result to stderr; exits 1
// at the first value that differs, 2 on a usage error.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <random>
#include <string>

#include "sim/BlockTwister.hpp"
#include "sim/KernelChoice.hpp"
#include "sim/PolarKernel.hpp"
#include "sim/PolarNormal.hpp"
#include "sim/TwistKernel.hpp"
#include "tests/sim/PlainPolarNormal.hpp"

namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class Mismatch {
public:
    std::string what;
};

// Compares `count` values of each kind, in rounds that mix the kinds.
void Compare(std::mt19937& engine, BlockTwister& source, long long count) {
    PlainPolarNormal plainNormal;
    std::uniform_real_distribution<double> standardUniform(0.0, 1.0);
    PolarNormal fast(0.0, 1.0);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    // The fill sizes of a round: Step's blocks of 64 beads and the last block
    // of 300, then odd ones; 0 is one single call.
    const int fills[] = {128, 128, 44, 1, 7, 0, 127, 0};
    double out[128];
    long long words = 0;
    long long uniforms = 0;
    long long normals = 0;
    while (words < count || uniforms < count || normals < count) {
        for (const int n : fills) {
            if (n == 0) {
                if (!SameBits(fast(source), plainNormal(engine)))
                    throw Mismatch{"normal value " + std::to_string(normals)};
                ++normals;
                continue;
            }
            fast.Fill(source, out, n);
            for (int i = 0; i < n; ++i)
                if (!SameBits(out[i], plainNormal(engine)))
                    throw Mismatch{"normal value " + std::to_string(normals + i)};
            normals += n;
        }
        for (int i = 0; i < 200; ++i, ++uniforms)
            if (!SameBits(uniform(source), standardUniform(engine)))
                throw Mismatch{"uniform value " + std::to_string(uniforms)};
        for (int i = 0; i < 400; ++i, ++words)
            if (source() != engine()) throw Mismatch{"word " + std::to_string(words)};
    }
    if (!(engine == source)) throw Mismatch{"engine state at the end"};
}

}  // namespace

int main(int argc, char** argv) {
    long long values = 10000000;
    if (argc > 2 || (argc == 2 && (values = std::atoll(argv[1])) <= 0)) {
        std::cerr << "usage: random_stream_check [VALUES]  (VALUES > 0, default 10000000)\n";
        return 2;
    }
    if (*KernelRequestProblem()) {
        std::cerr << "random_stream_check: " << KernelRequestProblem() << "\n";
        return 2;
    }
    std::cerr << "random_stream_check: twist kernel " << ChosenTwistKernel().name << ", polar kernel "
              << ChosenPolarKernel().name << "\n";
    const std::uint32_t seeds[] = {1u, 5489u, 0xffffffffu, 20240501u};
    const long long perKind = values / 15 + 1;  // 5 seeds, 3 kinds
    try {
        for (const std::uint32_t seed : seeds) {
            std::mt19937 engine(seed);
            BlockTwister source(seed);
            Compare(engine, source, perKind);
            std::cerr << "random_stream_check: seed " << seed << ": " << 3 * perKind << " values the same\n";
        }
        std::seed_seq a{7u, 0u, 3u};
        std::seed_seq b{7u, 0u, 3u};
        std::mt19937 engine(a);
        BlockTwister source;
        source.seed(b);
        Compare(engine, source, perKind);
        std::cerr << "random_stream_check: seed sequence {7, 0, 3}: " << 3 * perKind << " values the same\n";
    } catch (const Mismatch& m) {
        std::cerr << "random_stream_check: differs from the reference at " << m.what << "\n";
        return 1;
    }
    std::cerr << "random_stream_check: " << 15 * perKind << " values, all the reference's\n";
    return 0;
}
