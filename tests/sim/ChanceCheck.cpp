// The reaction chances for every setting the lab can reach: chance_check
// [THREADS] runs SetProbabilities' expressions, pow(2.718281828459045, y) in
// double stored as float, for every float energy E from 0 to 1137
// (y = E / -10.86; from 1137 on the chance is below half the smallest float)
// and every float unbonding setting U in (0, 100] (y = (U - 100) / 10.86, U -
// 100 in single precision), against long double's powl. The float is
// certain wherever the true power lies more than 1.6 units in the last place
// of a double from a float's rounding boundary (a double, halfway between
// two floats): then every double within an ulp of it, the C library's pow
// and the correctly rounded one alike, rounds to the same float. Each input
// where it does not, or where pow and powl differ by an ulp or more, is
// printed ("energy E" or "unbonding U", the float's bits and y in
// hexadecimal) for scripts/chance_check.py to decide with 300-bit values.
// Prints the counts to stderr; exits 1 if pow and powl differ by an ulp or
// more anywhere, 2 on a usage error.
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr double euler = 2.718281828459045;
constexpr double energyScale = 10.86;

float FloatOf(std::uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

std::uint32_t BitsOf(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

class Tally {
public:
    std::atomic<long long> checked{0};
    std::atomic<long long> nearBoundary{0};
    std::atomic<long long> farFromPowl{0};
    std::mutex print;
};

// Whether the float of pow(e, y) is certain, as above; counts and prints
// the inputs that need the 300-bit values.
void Check(const char* kind, float setting, double y, Tally& tally) {
    const double d = std::pow(euler, y);
    const long double q = powl(static_cast<long double>(euler), static_cast<long double>(y));
    tally.checked.fetch_add(1, std::memory_order_relaxed);
    if (d == 0 && q < 0x1p-1075L) return;  // below every double: 0 in every library
    const double ulp = std::nextafter(std::fabs(d), INFINITY) - std::fabs(d);
    const bool far = std::fabs(static_cast<long double>(d) - q) >= static_cast<long double>(ulp);
    // The float boundaries around d: the midpoints between the two floats
    // that hold it and their neighbours.
    const float f = static_cast<float>(d);
    bool near = false;
    for (const float g : {std::nextafter(f, -INFINITY), f, std::nextafter(f, INFINITY)}) {
        const long double midpoint =
            (static_cast<long double>(g) + static_cast<long double>(std::nextafter(g, INFINITY))) / 2;
        if (std::fabs(q - midpoint) <= 1.6L * static_cast<long double>(ulp)) near = true;
    }
    if (!far && !near) return;
    (far ? tally.farFromPowl : tally.nearBoundary).fetch_add(1);
    std::lock_guard<std::mutex> lock(tally.print);
    std::printf("%s %a 0x%08x %a\n", kind, static_cast<double>(setting), BitsOf(static_cast<float>(d)), y);
}

}  // namespace

int main(int argc, char** argv) {
    int threads = 8;
    if (argc > 2 || (argc == 2 && (threads = std::atoi(argv[1])) <= 0)) {
        std::fprintf(stderr, "usage: chance_check [THREADS]  (THREADS > 0, default 8)\n");
        return 2;
    }
    const std::uint32_t lastEnergy = BitsOf(1137.0f);
    const std::uint32_t lastUnbonding = BitsOf(100.0f);
    Tally tally;
    std::vector<std::thread> workers;
    for (int w = 0; w < threads; ++w)
        workers.emplace_back([&, w] {
            for (std::uint32_t bits = static_cast<std::uint32_t>(w); bits <= lastEnergy; bits += static_cast<std::uint32_t>(threads)) {
                const float energy = FloatOf(bits);
                Check("energy", energy, static_cast<double>(energy) / -energyScale, tally);
            }
            for (std::uint32_t bits = 1 + static_cast<std::uint32_t>(w); bits <= lastUnbonding; bits += static_cast<std::uint32_t>(threads)) {
                const float setting = FloatOf(bits);
                const float t = setting - 100.0f;
                Check("unbonding", setting, static_cast<double>(t) / energyScale, tally);
            }
        });
    for (std::thread& t : workers) t.join();
    std::fprintf(stderr,
                 "chance_check: %lld settings; %lld near a float's rounding boundary, %lld where pow and powl "
                 "differ by an ulp or more\n",
                 tally.checked.load(), tally.nearBoundary.load(), tally.farFromPowl.load());
    return tally.farFromPowl.load() == 0 ? 0 : 1;
}
