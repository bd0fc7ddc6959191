// The program's random stream (BlockTwister, PolarNormal, and the standard
// uniform distribution on top of it) against the standard library's engine
// and uniform distribution and the plain polar method (PlainPolarNormal.hpp):
// seeding, every twist and polar kernel, the canonical doubles, the normal
// values with their kept second value, conversions, and mixed sequences of
// draws of every kind, compared value for value; and the normal values
// against the standard's own std::normal_distribution, which differ only
// where the C library's logarithm does.
#include <gtest/gtest.h>

#include <cstdint>
#include <cmath>
#include <cstring>
#include <iostream>
#include <utility>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "sim/BlockTwister.hpp"
#include "sim/CanonicalDouble.hpp"
#include "sim/KernelChoice.hpp"
#include "sim/Logarithm.hpp"
#include "sim/PolarKernel.hpp"
#include "sim/PolarNormal.hpp"
#include "sim/TwistKernel.hpp"
#include "tests/sim/PlainPolarNormal.hpp"

namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The first `count` outputs of both engines agree; returns the first index
// that differs, or -1.
template <class Engine>
long FirstDifferentWord(Engine& standard, BlockTwister& fast, long count) {
    for (long i = 0; i < count; ++i)
        if (standard() != fast()) return i;
    return -1;
}

class IntegerSeedTest : public testing::TestWithParam<std::uint32_t> {};

// Three blocks and a bit, from seeds at the edges of the 32-bit range and the
// default one.
TEST_P(IntegerSeedTest, OutputsAreThoseOfTheStandardEngine) {
    std::mt19937 standard(GetParam());
    BlockTwister fast(GetParam());
    EXPECT_EQ(FirstDifferentWord(standard, fast, 3 * 624 + 5), -1);
    EXPECT_TRUE(standard == static_cast<std::mt19937>(fast));
}

INSTANTIATE_TEST_SUITE_P(Seeds, IntegerSeedTest, testing::Values(0u, 1u, 5489u, 12345u, 0x7fffffffu, 0xffffffffu));

TEST(BlockTwisterTest, DefaultSeedAndReseedAreThoseOfTheStandardEngine) {
    std::mt19937 standard;
    BlockTwister fast;
    EXPECT_EQ(FirstDifferentWord(standard, fast, 700), -1);
    standard.seed(99);
    fast.seed(99);  // in the middle of a block: the block made ahead is dropped
    EXPECT_EQ(FirstDifferentWord(standard, fast, 700), -1);
    standard.seed();
    fast.seed();
    EXPECT_EQ(FirstDifferentWord(standard, fast, 10), -1);
}

// A sequence that hands out fixed words, to reach the standard's rule for a
// state that is zero but for the bits that do not count.
class FixedSequence {
public:
    using result_type = std::uint_least32_t;
    std::vector<std::uint32_t> words;  // the first words; the rest are 0

    template <class It>
    void generate(It begin, It end) {
        for (std::size_t i = 0; begin != end; ++begin, ++i) *begin = i < words.size() ? words[i] : 0u;
    }
};

class SequenceSeedCase {
public:
    std::string name;
    std::vector<std::uint32_t> words;
};

void PrintTo(const SequenceSeedCase& c, std::ostream* os) { *os << c.name; }

class SequenceSeedTest : public testing::TestWithParam<SequenceSeedCase> {};

TEST_P(SequenceSeedTest, StateIsThatOfTheStandardEngine) {
    FixedSequence sequence{GetParam().words};
    std::mt19937 standard;
    standard.seed(sequence);
    BlockTwister fast;
    fast.seed(sequence);
    EXPECT_TRUE(standard == static_cast<std::mt19937>(fast));
    EXPECT_EQ(FirstDifferentWord(standard, fast, 1300), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, SequenceSeedTest,
    testing::Values(SequenceSeedCase{"AllZero", {}},                    // replaced by the top bit alone
                    SequenceSeedCase{"OnlyLowBitsOfFirst", {0x7fffffffu}},  // still counts as zero
                    SequenceSeedCase{"TopBitOfFirst", {0x80000000u}},
                    SequenceSeedCase{"SecondWord", {0u, 1u}}),
    [](const testing::TestParamInfo<SequenceSeedCase>& caseInfo) { return caseInfo.param.name; });

// The lab's seeding: a seed sequence of the seed's halves and the replica.
TEST(BlockTwisterTest, SeedSequenceGivesTheStandardEngine) {
    for (std::uint32_t replica = 0; replica < 3; ++replica) {
        std::seed_seq a{20240501u, 0u, replica};
        std::seed_seq b{20240501u, 0u, replica};
        std::mt19937 standard(a);
        BlockTwister fast;
        fast.seed(b);
        EXPECT_EQ(FirstDifferentWord(standard, fast, 2000), -1) << "replica " << replica;
    }
}

TEST(BlockTwisterTest, DiscardSkipsAsTheStandardEngineDoes) {
    for (const unsigned long long skip : {0ull, 1ull, 623ull, 624ull, 625ull, 5000ull}) {
        std::mt19937 standard(7);
        BlockTwister fast(7);
        standard();
        fast();
        standard.discard(skip);
        fast.discard(skip);
        EXPECT_EQ(FirstDifferentWord(standard, fast, 1000), -1) << "skip " << skip;
    }
}

// A copy either way, at every kind of position in a block: fresh (no block
// yet), at its start, in its middle, at its last word, used up.
TEST(BlockTwisterTest, ConvertsToAndFromTheStandardEngineAnywhereInABlock) {
    for (const int taken : {0, 1, 300, 623, 624, 625}) {
        std::mt19937 standard(31);
        for (int i = 0; i < taken; ++i) standard();
        BlockTwister fast;
        fast = standard;
        EXPECT_EQ(fast.next, taken == 0 ? 624 : (taken - 1) % 624 + 1) << "taken " << taken;
        std::mt19937 back = fast;
        EXPECT_TRUE(back == standard) << "taken " << taken;
        EXPECT_EQ(FirstDifferentWord(standard, fast, 700), -1) << "taken " << taken;
        EXPECT_TRUE(standard == fast) << "taken " << taken;
        EXPECT_FALSE(back == fast) << "taken " << taken;
    }
}

class TwistKernelTest : public testing::TestWithParam<int> {};

// Each kernel, from a seeded state and then from states of random words,
// makes the block the standard engine makes, word for word and tempered.
TEST_P(TwistKernelTest, MakesTheStandardBlock) {
    const TwistKernel& kernel = twistKernels[GetParam()];
    if (!kernel.runsHere()) GTEST_SKIP() << kernel.name << " does not run on this processor";
    std::mt19937 standard(2718);
    BlockTwister words(2718);
    for (int block = 0; block < 5; ++block) {
        kernel.twist(words.state, words.tempered);
        for (int i = 0; i < BlockTwister::stateSize; ++i) {
            const std::uint32_t expected = static_cast<std::uint32_t>(standard());
            ASSERT_EQ(words.tempered[i], expected) << kernel.name << ", block " << block << ", word " << i;
        }
    }
    const std::mt19937 copy = words;  // every word of the last block used up
    EXPECT_TRUE(copy == standard);
}

INSTANTIATE_TEST_SUITE_P(Kernels, TwistKernelTest, testing::Range(0, twistKernelCount),
                         [](const testing::TestParamInfo<int>& caseInfo) {
                             return std::string(twistKernels[caseInfo.param].name);
                         });

// The kernel in use runs here, and is the widest that does, or the one that
// TAVIR_KERNEL names (the tests run under each).
template <class Kernel>
void ExpectChosenKernel(const Kernel& chosen, const Kernel* kernels, int count) {
    EXPECT_TRUE(chosen.runsHere());
    int widest = 0;
    for (int i = 0; i < count; ++i)
        if (kernels[i].runsHere()) widest = i;
    const char* requested = RequestedKernel();
    EXPECT_STREQ(chosen.name, requested ? requested : kernels[widest].name);
}

TEST(TwistKernelTest, TheChosenKernelIsTheWidestThatRunsHereOrTheOneRequested) {
    ExpectChosenKernel(ChosenTwistKernel(), twistKernels, twistKernelCount);
}

TEST(PolarKernelTest, TheChosenKernelIsTheWidestThatRunsHereOrTheOneRequested) {
    ExpectChosenKernel(ChosenPolarKernel(), polarKernels, polarKernelCount);
}

class PolarKernelTest : public testing::TestWithParam<int> {};

// Each kernel keeps the points, and tests the number of them, that the
// polar method's loop gives, its expressions written out one by one: on
// words from an engine, with the words whose canonical doubles round up to 1
// (replaced) or give the centre among them, for counts and wanted numbers
// around the kernel's width; and its factors are those of the scalar
// logarithm, for counts that fill its lanes or leave some empty.
TEST_P(PolarKernelTest, KeepsTheStandardPointsAndGivesItsFactors) {
    const PolarKernel& kernel = polarKernels[GetParam()];
    if (!kernel.runsHere()) GTEST_SKIP() << kernel.name << " does not run on this processor";
    std::mt19937 engine(61);
    std::vector<std::uint32_t> words(4 * 203);
    for (std::uint32_t& w : words) w = static_cast<std::uint32_t>(engine());
    for (int i = 0; i < 8; ++i) words[static_cast<std::size_t>(40 + i)] = 0xffffffffu;  // u = 1 - 2^-53
    for (int i = 0; i < 4; ++i) words[static_cast<std::size_t>(60 + i)] = 0u;            // x = y = -1
    for (int i = 0; i < 4; ++i) words[static_cast<std::size_t>(80 + i)] = i % 2 ? 0x80000000u : 0u;  // the centre
    // The standard's points, in order, and whether each is accepted.
    std::vector<double> ex, ey, er2;
    std::vector<bool> accepted;
    for (std::size_t c = 0; 4 * c < words.size(); ++c) {
        const double x = 2.0 * CanonicalDouble(words[4 * c], words[4 * c + 1]) - 1.0;
        const double y = 2.0 * CanonicalDouble(words[4 * c + 2], words[4 * c + 3]) - 1.0;
        const double x2 = x * x;
        const double y2 = y * y;
        const double r2 = x2 + y2;
        ex.push_back(x);
        ey.push_back(y);
        er2.push_back(r2);
        accepted.push_back(!(r2 > 1.0 || r2 == 0.0));
    }
    ASSERT_FALSE(accepted[20]) << "the centre";
    for (const int count : {0, 1, 3, 4, 5, 7, 8, 9, 203})
        for (const int wanted : {1, 2, 3, 4, 5, 64}) {
            const std::string where = std::string(kernel.name) + ", count " + std::to_string(count) + ", wanted " +
                                      std::to_string(wanted);
            std::vector<double> x(static_cast<std::size_t>(wanted + 3)), y(x), r2(x);
            int kept = 0;
            const int tested = kernel.points(words.data(), count, wanted, x.data(), y.data(), r2.data(), kept);
            int expectedKept = 0;
            int expectedTested = 0;
            for (; expectedTested < count && expectedKept < wanted; ++expectedTested) {
                const std::size_t c = static_cast<std::size_t>(expectedTested);
                if (!accepted[c]) continue;
                const std::size_t i = static_cast<std::size_t>(expectedKept++);
                ASSERT_TRUE(SameBits(x[i], ex[c]) && SameBits(y[i], ey[c]) && SameBits(r2[i], er2[c]))
                    << where << ", point " << c;
            }
            EXPECT_EQ(kept, expectedKept) << where;
            EXPECT_EQ(tested, expectedTested) << where;
        }
    std::vector<double> f(er2.size());
    for (const int count : {0, 1, 3, 4, 5, 203}) {
        kernel.factors(er2.data(), count, f.data());
        for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
            const double quotient = -2 * Logarithm(er2[i]) / er2[i];
            ASSERT_TRUE(SameBits(f[i], std::sqrt(quotient))) << kernel.name << ", factor " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kernels, PolarKernelTest, testing::Range(0, polarKernelCount),
                         [](const testing::TestParamInfo<int>& caseInfo) {
                             return std::string(polarKernels[caseInfo.param].name);
                         });

// An engine that gives fixed words, for the standard's generate_canonical.
class WordsEngine {
public:
    using result_type = std::uint32_t;
    std::uint32_t words[2];
    int at = 0;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0xffffffffu; }
    result_type operator()() { return words[at++]; }
};

class CanonicalCase {
public:
    std::uint32_t low;
    std::uint32_t high;
    double expected;  // by hand: (low + high * 2^32) rounded to 53 bits, / 2^64
};

class CanonicalDoubleTest : public testing::TestWithParam<CanonicalCase> {};

TEST_P(CanonicalDoubleTest, IsTheStandardCanonicalDouble) {
    const CanonicalCase& c = GetParam();
    WordsEngine engine{{c.low, c.high}};
    const double standard = std::generate_canonical<double, 53>(engine);
    EXPECT_TRUE(SameBits(standard, c.expected)) << standard;
    EXPECT_TRUE(SameBits(CanonicalDouble(c.low, c.high), c.expected)) << CanonicalDouble(c.low, c.high);
}

constexpr double twoToMinus64 = 1.0 / 18446744073709551616.0;
constexpr double twoToMinus53 = 1.0 / 9007199254740992.0;

INSTANTIATE_TEST_SUITE_P(
    Words, CanonicalDoubleTest,
    testing::Values(CanonicalCase{0u, 0u, 0.0},                                // the smallest
                    CanonicalCase{1u, 0u, twoToMinus64},                       // exact below 2^53
                    CanonicalCase{0u, 1u, 4294967296.0 * twoToMinus64},        // 2^-32
                    CanonicalCase{0u, 0x80000000u, 0.5},                       // exact
                    CanonicalCase{0x400u, 0x80000000u, 0.5},                   // 2^63 + 2^10: halfway, to even
                    CanonicalCase{0x401u, 0x80000000u, 0.5 + twoToMinus53},  // just above halfway
                    CanonicalCase{0xfffff7ffu, 0xffffffffu, 1.0 - twoToMinus53},     // rounds down below 1
                    CanonicalCase{0xffffffffu, 0xffffffffu, 1.0 - twoToMinus53}));   // rounds to 1, replaced

// The values kept between calls by both.
void ExpectSameNormalState(const PlainPolarNormal& plain, const PolarNormal& fast, const std::string& where) {
    EXPECT_EQ(plain.hasKept, fast.savedAvailable) << where;
    if (plain.hasKept && fast.savedAvailable) {
        EXPECT_TRUE(SameBits(plain.kept, fast.saved)) << where;
    }
}

class FillCase {
public:
    std::string name;
    std::vector<int> counts;  // the sizes of successive fills; 0 is one call of operator()
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class NormalFillTest : public testing::TestWithParam<FillCase> {};

// Fills of every size, with calls between them, reach across block ends and
// leave the kept value exactly where the plain method's calls leave it.
TEST_P(NormalFillTest, ValuesAndKeptValueAreThoseOfThePlainCalls) {
    std::mt19937 engine(5);
    PlainPolarNormal standard;
    BlockTwister source(5);
    PolarNormal fast(0.0, 1.0);
    std::vector<double> out;
    long compared = 0;
    for (int round = 0; round < 40; ++round)
        for (const int count : GetParam().counts) {
            const std::string where = "round " + std::to_string(round) + ", fill of " + std::to_string(count);
            if (count == 0) {
                const double expected = standard(engine);
                ASSERT_TRUE(SameBits(fast(source), expected)) << where;
                ++compared;
                continue;
            }
            out.assign(static_cast<std::size_t>(count), 0.0);
            fast.Fill(source, out.data(), count);
            for (int i = 0; i < count; ++i) {
                const double expected = standard(engine);
                ASSERT_TRUE(SameBits(out[static_cast<std::size_t>(i)], expected)) << where << ", value " << i;
            }
            compared += count;
            ASSERT_TRUE(engine == source) << where;
            ExpectSameNormalState(standard, fast, where);
        }
    EXPECT_GT(compared, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, NormalFillTest,
    testing::Values(FillCase{"StepBlocks", {128, 128, 88}},  // 300 beads
                    FillCase{"OddFills", {1, 3, 127, 129}},  // each leaves a kept value or takes one
                    FillCase{"CallsBetween", {0, 128, 0, 0, 7, 0}},
                    FillCase{"LongerThanABlock", {1001, 2}},  // more points than a batch, and than a block
                    FillCase{"Empty", {0, 0, 5, 2, 0}}),
    [](const testing::TestParamInfo<FillCase>& caseInfo) { return caseInfo.param.name; });

TEST(PolarNormalTest, MeanAndStandardDeviationApplyAsInThePlainMethod) {
    std::mt19937 engine(8);
    PlainPolarNormal standard(nullptr, 3.5, 0.25);
    BlockTwister source(8);
    PolarNormal fast(3.5, 0.25);
    double out[9];
    fast.Fill(source, out, 9);
    for (const double value : out) EXPECT_TRUE(SameBits(value, standard(engine)));
    fast.param(PolarNormal::param_type(-1.0, 1e-12));
    standard.mean = -1.0;
    standard.stddev = 1e-12;
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(SameBits(fast(source), standard(engine)));
    EXPECT_EQ(fast.mean(), -1.0);
    EXPECT_EQ(fast.stddev(), 1e-12);
}

// A kept value survives reseeding the engine, as the standard's does, and
// reset() drops it.
TEST(PolarNormalTest, KeptValueSurvivesReseedingAndResetDropsIt) {
    std::mt19937 engine(9);
    PlainPolarNormal standard;
    BlockTwister source(9);
    PolarNormal fast;
    EXPECT_TRUE(SameBits(fast(source), standard(engine)));
    ASSERT_TRUE(fast.savedAvailable);
    ExpectSameNormalState(standard, fast, "after one call");
    engine.seed(10);
    source.seed(10);
    EXPECT_TRUE(SameBits(fast(source), standard(engine)));  // the kept value, from the old seed
    EXPECT_TRUE(SameBits(fast(source), standard(engine)));
    standard.reset();
    fast.reset();
    EXPECT_TRUE(SameBits(fast(source), standard(engine)));
    EXPECT_TRUE(engine == source);
}

// The conversions carry the parameters and the kept value through the
// standard's text form, both ways.
TEST(PolarNormalTest, ConvertsToAndFromTheStandardDistributionWithItsKeptValue) {
    std::mt19937 engine(9);
    std::normal_distribution<double> standard(2.0, 0.5);
    standard(engine);  // keeps the pair's second value
    PolarNormal copy;
    copy = standard;
    EXPECT_TRUE(copy.savedAvailable);
    EXPECT_EQ(copy.mean(), 2.0);
    EXPECT_EQ(copy.stddev(), 0.5);
    std::normal_distribution<double> back = copy;
    EXPECT_TRUE(back == standard);
    EXPECT_TRUE(SameBits(back(engine), standard(engine)));  // the kept value, returned by both
    EXPECT_FALSE(static_cast<std::normal_distribution<double>>(copy) == standard) << "a kept value, and none";
    copy.reset();
    EXPECT_TRUE(static_cast<std::normal_distribution<double>>(copy) == standard);
}

// What the model's operations do to the stream, in arbitrary order: fills of
// Step's sizes, single normal draws, uniform draws of passes and placement,
// raw words, resets and reseeds by integer and by sequence.
enum class Draw { Fill128, Fill7, Normal, Uniform, Word, Reset, Seed, SeedSequence };

TEST(RandomStreamTest, MixedDrawsAreThoseOfTheStandardEngineAndThePlainMethod) {
    std::mt19937 engine(77);
    PlainPolarNormal standardNormal;
    std::uniform_real_distribution<double> standardUniform(0.0, 1.0);
    BlockTwister source(77);
    PolarNormal fast(0.0, 1.0);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    std::mt19937 chooser(4);  // picks the draws; not part of either stream
    std::uniform_int_distribution<int> pick(0, 99);
    double out[128];
    long compared = 0;
    for (int op = 0; op < 20000; ++op) {
        const int p = pick(chooser);
        const Draw d = p < 30   ? Draw::Fill128
                       : p < 40 ? Draw::Fill7
                       : p < 55 ? Draw::Normal
                       : p < 85 ? Draw::Uniform
                       : p < 96 ? Draw::Word
                       : p < 98 ? Draw::Reset
                       : p < 99 ? Draw::Seed
                                : Draw::SeedSequence;
        const std::string where = "operation " + std::to_string(op);
        switch (d) {
        case Draw::Fill128:
        case Draw::Fill7: {
            const int count = d == Draw::Fill128 ? 128 : 7;
            fast.Fill(source, out, count);
            for (int i = 0; i < count; ++i) ASSERT_TRUE(SameBits(out[i], standardNormal(engine))) << where;
            compared += count;
            break;
        }
        case Draw::Normal:
            ASSERT_TRUE(SameBits(fast(source), standardNormal(engine))) << where;
            ++compared;
            break;
        case Draw::Uniform:
            ASSERT_TRUE(SameBits(uniform(source), standardUniform(engine))) << where;
            ++compared;
            break;
        case Draw::Word:
            ASSERT_EQ(source(), engine()) << where;
            ++compared;
            break;
        case Draw::Reset:
            fast.reset();
            standardNormal.reset();
            break;
        case Draw::Seed:
            source.seed(static_cast<BlockTwister::result_type>(op));
            engine.seed(static_cast<std::mt19937::result_type>(op));
            break;
        case Draw::SeedSequence: {
            std::seed_seq a{static_cast<unsigned>(op), 1u};
            std::seed_seq b{static_cast<unsigned>(op), 1u};
            source.seed(a);
            engine.seed(b);
            break;
        }
        }
    }
    EXPECT_TRUE(engine == source);
    ExpectSameNormalState(standardNormal, fast, "at the end");
    EXPECT_GT(compared, 100000);
}

// The plain method given the C library's log is the standard library's
// std::normal_distribution<double>, value for value: the reference is the
// standard's method, its order of draws and its kept second value.
TEST(PlainPolarNormalTest, WithTheCLibraryLogIsTheStandardDistribution) {
    std::mt19937 a(123);
    std::mt19937 b(123);
    std::normal_distribution<double> standard(0.0, 1.0);
    PlainPolarNormal plain([](double s) { return std::log(s); });
    for (int i = 0; i < 200000; ++i) ASSERT_TRUE(SameBits(plain(a), standard(b))) << "value " << i;
    EXPECT_TRUE(a == b);
}

// The program's values against the standard's: the same words make the same
// points, so the two streams stay side by side; a pair differs only where
// the C library's log of its s differs from the project's, and then by a few
// units in the last place at most (each log within an ulp of the true value).
TEST(RandomStreamTest, DiffersFromTheStandardDistributionOnlyWhereTheLogarithmsDo) {
    std::mt19937 engine(31);
    std::mt19937 mirror(31);
    std::normal_distribution<double> standard(0.0, 1.0);
    PlainPolarNormal plain;
    BlockTwister source(31);
    PolarNormal fast;
    constexpr int pairs = 500000;
    std::vector<double> out(2 * pairs);
    fast.Fill(source, out.data(), 2 * pairs);
    int differingLogs = 0;
    int differingPairs = 0;
    for (int i = 0; i < pairs; ++i) {
        const double y = standard(engine);
        const double x = standard(engine);
        ASSERT_TRUE(SameBits(plain(mirror), out[2 * i]) && SameBits(plain(mirror), out[2 * i + 1])) << "pair " << i;
        const bool sameLog = SameBits(std::log(plain.lastS), Logarithm(plain.lastS));
        const bool samePair = SameBits(y, out[2 * i]) && SameBits(x, out[2 * i + 1]);
        // A log one ulp off may still give the same factor, after the
        // division and the square root; never the other way round.
        ASSERT_TRUE(samePair || !sameLog) << "pair " << i << ", s = " << plain.lastS;
        differingLogs += sameLog ? 0 : 1;
        if (samePair) continue;
        ++differingPairs;
        for (const auto& [standardValue, value] : {std::pair<double, double>{y, out[2 * i]}, {x, out[2 * i + 1]}})
            ASSERT_LE(std::fabs(standardValue - value), 4 * (std::nextafter(std::fabs(value), 1e300) - std::fabs(value)))
                << "pair " << i;
    }
    EXPECT_TRUE(engine == source);
    // The counts depend on the C library and the processor (docs/deviations.md);
    // they are printed for the record, not held to a figure.
    std::cout << "of " << pairs << " pairs, " << differingLogs << " have a logarithm that differs from the C library's, "
              << differingPairs << " whose values differ from the standard's\n";
}

}  // namespace
