#pragma once

#include <cstdint>
#include <random>
#include <vector>

// A slow, plain reference for the well-mixed step growth: at every pass each
// pair of beads is tried once by a uniform draw for contact, then the box's
// TryBonding runs on that contact relation as its rules read, bead by bead
// and candidate by candidate (every bead scanned, the ring test by walking
// next from the candidate). N^2 draws a pass: for tests only.
class PlainStepGrowthReactor {
public:
    PlainStepGrowthReactor(int beads, double contactChance, double unbonding, std::uint64_t seed)
        : n_(beads),
          unbonding_(unbonding),
          next_(static_cast<std::size_t>(beads), -1),
          prev_(static_cast<std::size_t>(beads), -1),
          contact_(static_cast<std::size_t>(beads) * static_cast<std::size_t>(beads), 0),
          engine_(seed) {
        // A draw below the threshold, of 2^64 equally likely values, has the
        // contact chance (to 2^-64).
        threshold_ = contactChance < 1 ? static_cast<std::uint64_t>(contactChance * 18446744073709551616.0)
                                       : ~std::uint64_t{0};
    }

    void Pass() {
        for (int i = 0; i < n_; ++i)
            for (int j = i + 1; j < n_; ++j) {
                const char touching = engine_() < threshold_;
                contact_[Index(i, j)] = touching;
                contact_[Index(j, i)] = touching;
            }
        for (int b = 0; b < n_; ++b) {
            if (next_[Bead(b)] < 0) {
                for (int c = 0; c < n_; ++c) {
                    if (c == b || prev_[Bead(c)] >= 0 || !contact_[Index(b, c)]) continue;
                    if (ClosesRing(c, b)) continue;
                    next_[Bead(b)] = c;
                    prev_[Bead(c)] = b;
                    break;
                }
                if (next_[Bead(b)] < 0) continue;
            }
            if (unbonding_ > 0 && Uniform() < unbonding_) {
                prev_[Bead(next_[Bead(b)])] = -1;
                next_[Bead(b)] = -1;
            }
        }
    }

    int Bonds() const {
        int bonds = 0;
        for (int b : next_) bonds += b >= 0;
        return bonds;
    }

private:
    static std::size_t Bead(int b) { return static_cast<std::size_t>(b); }
    std::size_t Index(int a, int b) const { return Bead(a) * static_cast<std::size_t>(n_) + Bead(b); }
    // Following next from `start` reaches `target`.
    bool ClosesRing(int start, int target) const {
        for (int p = next_[Bead(start)]; p >= 0; p = next_[Bead(p)])
            if (p == target) return true;
        return false;
    }
    double Uniform() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

    int n_;
    double unbonding_;
    std::uint64_t threshold_ = 0;
    std::vector<int> next_, prev_;
    std::vector<char> contact_;
    std::mt19937_64 engine_;
};
