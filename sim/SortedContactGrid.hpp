#pragma once

#include <vector>

#include "sim/Bead.hpp"
#include "sim/CellBands.hpp"
#include "sim/ContactFilter.hpp"
#include "sim/GridLayout.hpp"

// The cell list of the reaction passes for worlds too large for the
// processor's own cache (from some 10,000 beads on). It holds the same
// cells, in the same order, as ContactGrid - entries by cell, ascending index
// within a cell - but is built and stored for large worlds:
//
//   - Sorted by cell through bands of cells (CellBands) instead of the
//     counting sort's increments and writes at random cells all over a grid
//     of megabytes.
//   - Entries of 16 bytes: the index, the cell and the position in single
//     precision. The position serves only as a first test (ContactFilter),
//     and the passes then run the exact test on the beads' own coordinates.
//
// Like ContactGrid it only proposes candidates, under the same two
// preconditions (see ContactGrid.hpp). Storage grows only when the box or the
// bead count changes.
class SortedContactGrid : public GridLayout {
public:
    CellBands bands;
    ContactFilter filter;  // for the coordinates of the last build
    bool inBox = false;    // whether every coordinate of the last build lies in the box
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

    // Whether the 3 x 3 cells around column cx and row cy hold only points
    // whose direct distance to one in the middle cell is the one that counts
    // (ContactFilter::MayTouchInBox): no wrap around the box's edges, and no
    // point outside the box.
    bool NeedsNoImageAround(int cx, int cy) const {
        return inBox && cx > 0 && cx < cellsX - 1 && cy > 0 && cy < cellsY - 1;
    }

    // Calls visit(entry) for every entry in the 3 x 3 cells around `cell`,
    // or around the cell at column cx and row cy.
    template <class Visit>
    void ForEachNearCell(int cell, Visit visit) const {
        ForEachNearCell(cell % cellsX, cell / cellsX, visit);
    }
    template <class Visit>
    void ForEachNearCell(int cx, int cy, Visit visit) const;
};

template <class Include>
bool SortedContactGrid::Build(const std::vector<Bead*>& beads, Include include) {
    const int n = static_cast<int>(beads.size());
    bands.Clear();
    // The beads in index order into scratch, counting the bands.
    double largest = 0;
    bool allInBox = true;
    int total = 0;
    for (int i = 0; i < n; ++i) {
        const Bead* b = beads[i];
        if (!include(i, *b)) continue;
        const int cell = CellOf(b->x, b->y);
        ContactFilter::Include(largest, b->x, b->y);
        allInBox &= (b->x >= 0) & (b->x < sizeX) & (b->y >= 0) & (b->y < sizeY);
        scratch[total++] = Entry{i, cell, static_cast<float>(b->x), static_cast<float>(b->y)};
        bands.Count(cell);
    }
    if (!filter.Set(sizeX, sizeY, largest)) return false;
    inBox = allInBox;
    bands.Sort(scratch.data(), total, entries.data(), scratch.data(), cellStart.data());
    entries.swap(scratch);
    return true;
}

template <class Visit>
void SortedContactGrid::ForEachNearCell(int cx, int cy, Visit visit) const {
    // Cells side by side lie side by side in the entries.
    ForEachRunAround(cx, cy, [&](int first, int last) {
        const int end = cellStart[last + 1];
        for (int e = cellStart[first]; e < end; ++e) visit(entries[e]);
    });
}
