#pragma once

#include <gtest/gtest.h>

#include "sim/Simulation.hpp"

// Expects two worlds to be the same bit for bit: bead coordinates, bonds (by
// bead index), reactivity and chain numbers.
inline void ExpectSameWorld(const Simulation& a, const Simulation& b) {
    ASSERT_EQ(a.nBeads, b.nBeads);
    ASSERT_EQ(a.beads.size(), b.beads.size());
    auto indexOf = [](const Simulation& s, const Bead* bead) -> long {
        if (!bead) return -1;
        for (size_t i = 0; i < s.beads.size(); ++i)
            if (s.beads[i] == bead) return static_cast<long>(i);
        return -2;
    };
    for (size_t i = 0; i < a.beads.size(); ++i) {
        const Bead& p = *a.beads[i];
        const Bead& q = *b.beads[i];
        ASSERT_EQ(p.x, q.x) << "bead " << i;
        ASSERT_EQ(p.y, q.y) << "bead " << i;
        ASSERT_EQ(indexOf(a, p.next), indexOf(b, q.next)) << "bead " << i;
        ASSERT_EQ(indexOf(a, p.prev), indexOf(b, q.prev)) << "bead " << i;
        ASSERT_EQ(p.active, q.active) << "bead " << i;
        ASSERT_EQ(p.chainID, q.chainID) << "bead " << i;
    }
}
