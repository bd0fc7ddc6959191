/*
 * Seeds the global twister for a test and replays its draws on private engines for comparison.
 */
#include "tests/sim/RandomDraws.hpp"

#include "sim/RandomHelper.hpp"
#include "tests/sim/PlainPolarNormal.hpp"

void SeedRandom(unsigned seed) {
    twister.seed(seed);
    // A kept second normal value survives reseeding and would come out as the first draw.
    normal.reset();
    uniform.reset();
}

namespace {

// The first `count` values of `draw` on a fresh twister seeded with `seed`.
template <class Distribution>
std::vector<double> DrawsFrom(Distribution draw, unsigned seed, int count) {
    std::mt19937 engine(seed);
    std::vector<double> values;
    for (int i = 0; i < count; ++i) values.push_back(draw(engine));
    return values;
}

}  // namespace

std::vector<double> NormalDraws(unsigned seed, int count) { return DrawsFrom(PlainPolarNormal(), seed, count); }

std::vector<double> UniformDraws(unsigned seed, int count) {
    return DrawsFrom(std::uniform_real_distribution<double>(0.0, 1.0), seed, count);
}

std::mt19937 EngineAfterNormalDraws(unsigned seed, int count) {
    std::mt19937 engine(seed);
    PlainPolarNormal draw;
    // Values are made in pairs, so counts 3 and 4 leave the engine in the same state.
    for (int i = 0; i < count; ++i) draw(engine);
    return engine;
}

int UniformDrawsTaken(unsigned seed, int limit) {
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> draw(0.0, 1.0);
    // Compares before each draw, so an untouched twister gives 0 and limit itself can be returned.
    for (int taken = 0; taken <= limit; ++taken) {
        if (engine == twister) return taken;
        draw(engine);
    }
    return -1;
}
