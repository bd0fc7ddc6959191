#pragma once

#include <algorithm>
#include <vector>

#include "Bead.hpp"
#include "ContactFilter.hpp"
#include "GridLayout.hpp"

// The cell list of the reaction passes for worlds too large for the
// processor's own cache (from some 10,000 beads on). It holds the same
// cells, in the same order, as ContactGrid - entries by cell, ascending index
// within a cell - but is built and stored for large worlds:
//
//   - Built by a sort in two steps instead of the counting sort's
//     increments and writes at random cells all over a grid of megabytes.
//     First the beads go into bands of at most 4096 cells in a row (by the
//     high bits of the cell number), which writes to at most 4096 places
//     that move forward. Then each band, a few kilobytes that stay in the
//     processor's first cache, is sorted by its cells with counts of its
//     own, which gives the cells' bounds too. Both steps keep the order of
//     equal keys, so a cell keeps its beads in ascending index.
//   - Entries of 16 bytes: the index, the cell and the position in single
//     precision. The position serves only as a first test (ContactFilter),
//     and the passes then run the exact test on the beads' own coordinates.
//
// Like ContactGrid it only proposes candidates, under the same two
// preconditions (see ContactGrid.hpp). Storage grows only when the box or the
// bead count changes.
class SortedContactGrid : public GridLayout {
public:
    int bandBits = 0;      // a band holds the cells of equal cell >> bandBits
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
    std::vector<int> bandStart;  // where each band's entries begin, then go next
    std::vector<int> cellNext;   // where each cell of a band goes next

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
    const int cells = cellsX * cellsY;
    const int bands = static_cast<int>(bandStart.size()) - 1;
    for (int& s : bandStart) s = 0;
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
        ++bandStart[(cell >> bandBits) + 1];
    }
    if (!filter.Set(sizeX, sizeY, largest)) return false;
    inBox = allInBox;
    for (int band = 0; band < bands; ++band) bandStart[band + 1] += bandStart[band];
    // Into entries by band, keeping index order; bandStart[band] moves on to
    // the next band's start.
    for (int k = 0; k < total; ++k) entries[bandStart[scratch[k].cell >> bandBits]++] = scratch[k];
    // Each band by its cells, back into scratch.
    int begin = 0;
    for (int band = 0; band < bands; ++band) {
        const int end = bandStart[band];
        const int first = band << bandBits;
        const int width = std::min(1 << bandBits, cells - first);
        for (int c = 0; c < width; ++c) cellNext[c] = 0;
        for (int k = begin; k < end; ++k) ++cellNext[entries[k].cell - first];
        for (int c = 0, at = begin; c < width; ++c) {
            const int count = cellNext[c];
            cellStart[first + c] = at;
            cellNext[c] = at;
            at += count;
        }
        for (int k = begin; k < end; ++k) scratch[cellNext[entries[k].cell - first]++] = entries[k];
        begin = end;
    }
    cellStart[cells] = total;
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
