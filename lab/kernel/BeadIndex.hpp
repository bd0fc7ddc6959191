#pragma once

#include <utility>
#include <vector>

class Bead;

// The index of a bead in its world's `beads` from a pointer to it (a bond's
// next or prev), for a measurement that reads the world by index. Built
// once per world: when the beads lie side by side in index order (one
// placement's block), an index is a difference of addresses; otherwise a
// search in the sorted pointers.
class BeadIndex {
public:
    // Makes the index for these beads, unless it is already theirs.
    void Update(const std::vector<Bead*>& beads);
    // The bead's index, or -1 for null or a bead of no world indexed.
    int Of(const Bead* bead) const;

private:
    const Bead* first_ = nullptr;
    std::size_t count_ = 0;
    bool sideBySide_ = false;
    std::vector<std::pair<const Bead*, int>> sorted_;
};
