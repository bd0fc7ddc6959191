#pragma once

#include <cstddef>
#include <vector>

#include "sim/Bead.hpp"

// Storage for the beads that random placement makes many at a time: each
// placement's beads side by side in one block, 40 bytes a bead, instead of a
// heap allocation each (48 bytes with the allocator's header). A pass that
// reads every bead then reads one stream a sixth shorter, and a world of
// 100,000 beads keeps its beads and its cell lists in the processor's 8 MB
// cache more often. A bead made any other way (new Bead) is not in a block.
class BeadBlocks {
public:
    BeadBlocks() = default;
    ~BeadBlocks() { Clear(); }
    BeadBlocks(const BeadBlocks&) = delete;
    BeadBlocks& operator=(const BeadBlocks&) = delete;

    // Room for `count` more beads side by side, for the next calls of New.
    void Reserve(int count);
    // A bead at (x, y) in the room reserved; the room must not be used up.
    Bead* New(double x, double y);
    // Whether the bead lies in one of the blocks (a search among them).
    bool Holds(const Bead* bead) const;
    // Frees every block and the beads in them.
    void Clear();

private:
    class Block {
    public:
        Bead* first;
        std::size_t capacity;
        std::size_t used;
    };
    std::vector<Block> blocks;  // in address order
    std::size_t newest = 0;     // the block that New fills
};
