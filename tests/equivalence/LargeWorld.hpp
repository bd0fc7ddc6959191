#pragma once

#include <cmath>
#include <ostream>
#include <vector>

// A world of the size where the reaction passes switch to the cell lists of
// large worlds (10,000 beads), at the programs' density (300 beads in
// 60 x 60), in a square box or in a thin one `across` box units wide.
class LargeWorld {
public:
    const char* name;
    int beads;
    double across;  // 0: square
    unsigned seed;

    double Area() const { return beads * 3600.0 / 300; }
    double SizeX() const { return across > 0 ? across : std::sqrt(Area()); }
    double SizeY() const { return across > 0 ? Area() / across : std::sqrt(Area()); }
};

inline void PrintTo(const LargeWorld& world, std::ostream* out) { *out << world.name; }

// Around the threshold, and thin boxes of three, two and one cells across
// (the last two scan every bead instead).
inline std::vector<LargeWorld> LargeWorlds() {
    return {{"Below", 9999, 0, 1},
            {"AtThreshold", 10000, 0, 2},
            {"Above", 12000, 0, 3},
            {"ThreeCellsAcross", 10000, 6.5, 4},
            {"TwoCellsAcross", 10000, 4.5, 5},
            {"OneCellAcross", 10000, 3, 6}};
}
