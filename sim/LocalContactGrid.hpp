#pragma once

#include <vector>

#include "Bead.hpp"
#include "CellBands.hpp"
#include "ContactFilter.hpp"
#include "GridLayout.hpp"

// A cell list of the free beads around the searching beads only, for the
// chain-growth pass of a large world, where a few reactive ends search among
// many free beads. The pass reads every bead once, recording the free ones
// (AddFree), marks the cells around its searchers (MarkAround) and lists the
// recorded beads of those cells alone (Fill), instead of sorting every free
// bead into the grid. Cells are laid out by GridLayout (at least 2.1
// wide), so a search reads the 3 x 3 cells around its bead; it may do so only
// when those cells are marked (Covers). A pass that meets a search outside
// the marked cells records the free beads again and marks every cell, once
// (MarkAll), which keeps the pass linear and the answer exact.
//
// The marked cells are listed in cell order (sorted through CellBands), each
// in ascending index, with positions in single precision for a first test
// (ContactFilter); the pass
// runs the exact test on the beads themselves. The lists hold the beads free
// at the start of the pass: a bead captured since stays listed at its old
// place and the search skips it, since it is no longer free; a free bead does
// not move during a pass. Storage grows only when the box or the bead count
// changes.
class LocalContactGrid : public GridLayout {
public:
    class Recorded {
    public:
        int index;
        int cell;
        float x;
        float y;
    };
    class Listed {
    public:
        int index;
        float x;
        float y;
    };
    std::vector<Recorded> recorded;  // the free beads of this pass, in index order
    int recordedCount = 0;
    double largest = 0;  // the largest coordinate recorded
    ContactFilter filter;
    std::vector<unsigned long long> marked;  // a bit for each cell
    bool allMarked = false;
    CellBands bands;
    std::vector<Recorded> banded;  // the sort's other buffer
    // The listed beads of cell c: [cellStart[c], cellStart[c + 1]) in listed,
    // none in a cell not marked.
    std::vector<int> cellStart;
    std::vector<Listed> listed;

    // Lays the cells out (GridLayout::Relayout); false when the box has
    // fewer than 3 cells on an axis.
    bool Prepare(double boxX, double boxY, int beadCount, double cellsPerBead);

    // Starts a pass: no cell marked, no bead recorded.
    void Clear();
    // Records a free bead; called in ascending index.
    void AddFree(int index, double x, double y) {
        ContactFilter::Include(largest, x, y);
        recorded[recordedCount++] = Recorded{index, CellOf(x, y), static_cast<float>(x), static_cast<float>(y)};
    }
    // Marks the (2 reach + 1)^2 cells around `cell`, counted around the box.
    void MarkAround(int cell, int reach);
    // Marks every cell.
    void MarkAll();
    // Lists the recorded beads of the marked cells, and forgets the others.
    // False when a coordinate is too large for the first test: then the pass
    // uses ContactGrid.
    bool Fill();
    // Whether the 3 x 3 cells around `cell` are marked.
    bool Covers(int cell) const;

    // Calls visit(entry) for every listed bead in the 3 x 3 cells around
    // `cell`. Requires Covers(cell).
    template <class Visit>
    void ForEachNear(int cell, Visit visit) const;

private:
    bool IsMarked(int cell) const { return marked[cell >> 6] >> (cell & 63) & 1; }
    void Mark(int cell) { marked[cell >> 6] |= 1ULL << (cell & 63); }
    // Marks the cells first to last, side by side in a row.
    void MarkRun(int first, int last);
};

template <class Visit>
void LocalContactGrid::ForEachNear(int cell, Visit visit) const {
    // Marked cells side by side follow each other in the list.
    ForEachRunAround(cell, [&](int first, int last) {
        const int end = cellStart[last + 1];
        for (int e = cellStart[first]; e < end; ++e) visit(listed[e]);
    });
}
