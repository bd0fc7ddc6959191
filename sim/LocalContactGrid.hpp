#pragma once

#include <vector>

#include "sim/Bead.hpp"
#include "sim/ContactFilter.hpp"
#include "sim/GridLayout.hpp"

// A cell list of the free beads around the searching beads only, for the
// chain-growth pass of a large world, where a few reactive ends search among
// many free beads. The pass marks the cells around its searchers first
// (MarkAround), then reads every bead once and lists the free ones of the
// marked cells alone (Listing), instead of sorting every free bead into the
// grid. Cells are laid out by GridLayout (at least 2.1 wide), so a search
// reads the 3 x 3 cells around its bead; it may do so only when those cells
// are marked (Covers). A pass that meets a search outside the marked cells
// lists the free beads again with every cell marked, once (MarkAll), which
// keeps the pass linear and the answer exact.
//
// Each marked cell's beads form a chain through the list, the one listed
// last first; a search takes the lowest index in contact, so the order within
// a cell does not matter, and no sort is needed. Positions are kept in single
// precision for a first test (ContactFilter); the pass runs the exact test on
// the beads themselves. The lists hold the beads free at the start of the
// pass: a bead captured since stays listed at its old place and the search
// skips it, since it is no longer free; a free bead does not move during a
// pass. Storage grows only when the box or the bead count changes.
class LocalContactGrid : public GridLayout {
public:
    class Listed {
    public:
        int index;
        float x;
        float y;
        int next;  // the cell's next listed bead, or -1
    };
    std::vector<Listed> listed;  // the free beads of the marked cells
    int listedCount = 0;
    double largest = 0;  // the largest coordinate of a free bead
    ContactFilter filter;
    std::vector<unsigned long long> marked;  // a bit for each cell
    bool allMarked = false;
    std::vector<int> head;  // a marked cell's first listed bead, or -1

    // Lays the cells out (GridLayout::Relayout); false when the box has
    // fewer than 3 cells on an axis.
    bool Prepare(double boxX, double boxY, int beadCount, double cellsPerBead);

    // Starts a pass: no cell marked, no bead listed.
    void Clear();
    // Marks the (2 reach + 1)^2 cells around `cell`, counted around the box.
    void MarkAround(int cell, int reach);
    // Marks every cell.
    void MarkAll();
    // The listing of the free beads, started after the marks: empties the
    // marked cells' chains.
    class Listing;
    Listing StartListing();
    // Whether the first test may run on the listed beads, after a listing;
    // false when a coordinate is too large for it: then the pass uses
    // ContactGrid.
    bool Finish() { return filter.Set(sizeX, sizeY, largest); }
    // Whether the 3 x 3 cells around `cell` are marked.
    bool Covers(int cell) const;

    // Calls visit(entry) for every listed bead in the 3 x 3 cells around
    // `cell`. Requires Covers(cell).
    template <class Visit>
    void ForEachNear(int cell, Visit visit) const;

private:
    // The mark of `cell` among the bits `marked`, as 0 or 1.
    static int MarkOf(const unsigned long long* marks, int cell) { return marks[cell >> 6] >> (cell & 63) & 1; }
    bool IsMarked(int cell) const { return MarkOf(marked.data(), cell); }
    // Empties the marked cells' chains.
    void EmptyMarked();
    void Mark(int cell) { marked[cell >> 6] |= 1ULL << (cell & 63); }
    // Marks the cells first to last, side by side in a row.
    void MarkRun(int first, int last);
};

// Lists free beads (Record, in ascending index) in their cells if these are
// marked, with the grid's fields that this reads and writes copied into the
// listing. Its stores into the list are of ints and floats, which the
// compiler must assume may change the grid's own int fields, and so would
// reload them after each bead of the pass's loop over every bead; a local
// object's copies stay in registers. End() writes them back.
class LocalContactGrid::Listing {
public:
    // After EmptyMarked.
    explicit Listing(LocalContactGrid& owner)
        : grid(owner),
          layout(owner),
          marked(owner.marked.data()),
          head(owner.head.data()),
          listed(owner.listed.data()),
          count(owner.listedCount),
          largest(owner.largest) {}

    void Record(int index, double x, double y) {
        ContactFilter::Include(largest, x, y);
        // Without a branch, which would follow the marks at random: a bead
        // of an unmarked cell is written where the next one goes, and its
        // cell's head, which no search reads, keeps its value.
        const int cell = layout.CellOf(x, y);
        const int keep = MarkOf(marked, cell);
        const int first = head[cell];
        listed[count] = Listed{index, static_cast<float>(x), static_cast<float>(y), first};
        head[cell] = (count & -keep) | (first & (keep - 1));
        count += keep;
    }

    void End() {
        grid.listedCount = count;
        grid.largest = largest;
    }

private:
    LocalContactGrid& grid;
    const GridLayout layout;
    const unsigned long long* marked;
    int* head;
    Listed* listed;
    int count;
    double largest;
};

inline LocalContactGrid::Listing LocalContactGrid::StartListing() {
    EmptyMarked();
    return Listing(*this);
}

template <class Visit>
void LocalContactGrid::ForEachNear(int cell, Visit visit) const {
    ForEachRunAround(cell, [&](int first, int last) {
        for (int c = first; c <= last; ++c)
            for (int e = head[c]; e >= 0; e = listed[e].next) visit(listed[e]);
    });
}
