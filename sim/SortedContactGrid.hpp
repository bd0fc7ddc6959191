#pragma once

#include <vector>

#include "Bead.hpp"
#include "ContactFilter.hpp"
#include "GridLayout.hpp"

// The cell list of the reaction passes for worlds too large for the
// processor's own cache (from some 10,000 beads on). It holds the same
// cells, in the same order, as ContactGrid - entries by cell, ascending index
// within a cell - but is built and stored for large worlds:
//
//   - Built by a radix sort on the cell number in two passes of at most 12
//     bits each, so every pass writes to at most 4096 places that move
//     forward, instead of the counting sort's increments and writes at random
//     cells all over a grid of megabytes. The sort is stable, so a cell keeps
//     its beads in ascending index.
//   - Entries of 16 bytes: the index, the cell and the position in single
//     precision. The position serves only as a first test (ContactFilter),
//     and the passes then run the exact test on the beads' own coordinates.
//
// Like ContactGrid it only proposes candidates, under the same two
// preconditions (see ContactGrid.hpp). Storage grows only when the box or the
// bead count changes.
class SortedContactGrid : public GridLayout {
public:
    int lowBits = 0;       // bits of the first of the sort's two digits
    ContactFilter filter;  // for the coordinates of the last build
    class Entry {
    public:
        int index;
        int cell;
        float x;
        float y;
    };
    std::vector<int> cellStart;  // entries of cell c: [cellStart[c], cellStart[c + 1])
    std::vector<Entry> entries;  // by cell, ascending index within a cell
    std::vector<Entry> scratch;  // the sort's other buffer
    std::vector<int> lowStart;   // where each value of a digit goes next
    std::vector<int> highStart;

    // Lays the cells out (GridLayout::Relayout); false when the box has
    // fewer than 3 cells on an axis.
    bool Prepare(double boxX, double boxY, int beadCount, double cellsPerBead);

    // Fills the grid with the beads for which include(index, bead) holds,
    // visited in index order. False (and an unusable grid) when a coordinate
    // is too large for the single-precision pre-filter to be exact: then the
    // pass uses ContactGrid.
    template <class Include>
    bool Build(const std::vector<Bead*>& beads, Include include);

    // Whether a bead at (x, y) and an entry may be in contact: true for
    // every pair whose exact coordinates are. (x, y) is either a bead's own
    // position or another entry's.
    bool MayTouch(double x, double y, const Entry& e) const { return filter.MayTouch(x, y, e.x, e.y); }

    // Calls visit(entry) for every entry in the 3 x 3 cells around `cell`.
    template <class Visit>
    void ForEachNearCell(int cell, Visit visit) const;
};

template <class Include>
bool SortedContactGrid::Build(const std::vector<Bead*>& beads, Include include) {
    const int n = static_cast<int>(beads.size());
    const int cells = cellsX * cellsY;
    const int lowMask = (1 << lowBits) - 1;
    for (int& s : lowStart) s = 0;
    for (int& s : highStart) s = 0;
    // The beads in index order into scratch, counting both digits.
    double largest = 0;
    int total = 0;
    for (int i = 0; i < n; ++i) {
        const Bead* b = beads[i];
        if (!include(i, *b)) continue;
        const int cell = CellOf(b->x, b->y);
        ContactFilter::Include(largest, b->x, b->y);
        scratch[total++] = Entry{i, cell, static_cast<float>(b->x), static_cast<float>(b->y)};
        ++lowStart[cell & lowMask];
        ++highStart[cell >> lowBits];
    }
    if (!filter.Set(sizeX, sizeY, largest)) return false;
    for (int d = 0, sum = 0; d <= lowMask; ++d) {
        const int count = lowStart[d];
        lowStart[d] = sum;
        sum += count;
    }
    for (int d = 0, sum = 0, top = static_cast<int>(highStart.size()); d < top; ++d) {
        const int count = highStart[d];
        highStart[d] = sum;
        sum += count;
    }
    // Stable passes: by the low digit into entries, by the high one back.
    for (int k = 0; k < total; ++k) entries[lowStart[scratch[k].cell & lowMask]++] = scratch[k];
    for (int k = 0; k < total; ++k) scratch[highStart[entries[k].cell >> lowBits]++] = entries[k];
    entries.swap(scratch);
    // The bounds of the cells, in one forward pass over the sorted entries.
    int c = 0;
    for (int k = 0; k < total; ++k)
        while (c <= entries[k].cell) cellStart[c++] = k;
    while (c <= cells) cellStart[c++] = total;
    return true;
}

template <class Visit>
void SortedContactGrid::ForEachNearCell(int cell, Visit visit) const {
    // Cells side by side lie side by side in the entries.
    ForEachRunAround(cell, [&](int first, int last) {
        const int end = cellStart[last + 1];
        for (int e = cellStart[first]; e < end; ++e) visit(entries[e]);
    });
}
