#pragma once

#include <vector>

#include "sim/Bead.hpp"
#include "sim/GridLayout.hpp"

// A cell list for the contact searches of the reaction passes, on the cells
// of its GridLayout. The grid only proposes candidates: the passes
// still run the exact contact test on each, and pick the lowest qualifying
// index, so the outcome is that of a scan of all beads in index order.
//
// The entries keep the positions the beads had at the build, side by side, so
// a search reads no bead it does not need. That is exact for the passes under
// two preconditions, which the public operations guarantee and the tests'
// invariant checker verifies after every pass:
//   - every active bead carries a chain number (chainID >= 0): Initialize
//     numbers the initiators and a capture hands the captor's number on, so a
//     captured bead is never free again;
//   - a candidate's position does not change during a pass: a chain-growth
//     capture moves only the bead it captures, which is then no longer free,
//     and a step-growth pass moves no bead.
// A hand-made world that breaks them (an active bead with chainID -1, whose
// captures would stay free at their new positions) is outside the model; the
// grid path may then differ from a scan of all beads.
//
// Storage grows only when the box or the bead count changes; a pass that
// rebuilds the grid for the same world allocates nothing.
class ContactGrid : public GridLayout {
public:
    std::vector<int> cellStart;  // entries of cell c: [cellStart[c], cellStart[c + 1])
    // A bead as the grid holds it: its index and its position at the build.
    class Entry {
    public:
        int index;
        double x;
        double y;
    };
    std::vector<Entry> entries;  // by cell, ascending index within a cell
    std::vector<int> beadCell;   // cell of each bead at the last build, -1 if left out

    // False when the box has fewer than 3 cells on an axis: then the passes
    // scan all beads instead.
    // At most about cellsPerBead cells for each bead: fewer, wider cells
    // keep the cell bounds in the cache while the grid is built, at the cost
    // of more candidates per search.
    bool Prepare(double boxX, double boxY, int beadCount, double cellsPerBead = 2);

    // Fills the grid with the beads whose flag in `include` is set (index order).
    template <class Include>
    void Build(const std::vector<Bead*>& beads, Include include);

    // Calls visit(entry) for every entry in the 3 x 3 cells around (x, y).
    template <class Visit>
    void ForEachNear(double x, double y, Visit visit) const;

    // The three columns and the three rows around the cell of (x, y).
    Around CellsAroundPoint(double x, double y) const {
        const int cx = Axis(x, sizeX, cellsPerUnitX, cellsX);
        const int cy = Axis(y, sizeY, cellsPerUnitY, cellsY);
        return CellsAround(cx, cy);
    }

    // Calls visitCell(cell) for each of the 3 x 3 cells around (x, y), row
    // by row.
    template <class VisitCell>
    void ForEachCellNear(double x, double y, VisitCell visitCell) const;

    // Hints to the processor that a search around (x, y) will follow: first
    // the cell bounds it reads, then (once those are in the cache) the
    // entries. A pass goes through the beads in index order, at positions
    // all over the box, so without the hints each search waits for memory.
    void PrefetchBounds(double x, double y) const;
    void PrefetchEntries(double x, double y) const;

    // The lowest index among the entries around (x, y) for which
    // qualifies(entry) holds, or -1: what a scan of all beads in index order
    // finds first. qualifies is asked only about indices below the best so far.
    template <class Qualifies>
    int LowestNear(double x, double y, Qualifies qualifies) const;
};

template <class Include>
void ContactGrid::Build(const std::vector<Bead*>& beads, Include include) {
    const int n = static_cast<int>(beads.size());
    const int cells = cellsX * cellsY;
    // Counting sort: count into cellStart[c + 1], sum up to the ends of the
    // cells, then fill each cell from its end, going down the bead indices,
    // which leaves every cell in ascending order and cellStart[c + 1] at the
    // start of cell c.
    for (int c = 0; c <= cells; ++c) cellStart[c] = 0;
    for (int i = 0; i < n; ++i) {
        const Bead* b = beads[i];
        const int cell = include(*b) ? CellOf(b->x, b->y) : -1;
        beadCell[i] = cell;
        if (cell >= 0) ++cellStart[cell + 1];
    }
    for (int c = 0; c < cells; ++c) cellStart[c + 1] += cellStart[c];
    const int total = cellStart[cells];
    for (int i = n - 1; i >= 0; --i)
        if (beadCell[i] >= 0) entries[--cellStart[beadCell[i] + 1]] = Entry{i, beads[i]->x, beads[i]->y};
    for (int c = 0; c < cells; ++c) cellStart[c] = cellStart[c + 1];
    cellStart[cells] = total;
}

template <class VisitCell>
void ContactGrid::ForEachCellNear(double x, double y, VisitCell visitCell) const {
    const Around around = CellsAroundPoint(x, y);
    for (int row : around.rows)
        for (int column : around.columns) visitCell(row * cellsX + column);
}

template <class Visit>
void ContactGrid::ForEachNear(double x, double y, Visit visit) const {
    ForEachCellNear(x, y, [&](int cell) {
        const int end = cellStart[cell + 1];
        for (int e = cellStart[cell]; e < end; ++e) visit(entries[e]);
    });
}

inline void ContactGrid::PrefetchBounds(double x, double y) const {
    const Around around = CellsAroundPoint(x, y);
    for (int row : around.rows) {
        __builtin_prefetch(&cellStart[row * cellsX + around.columns[0]]);
        __builtin_prefetch(&cellStart[row * cellsX + around.columns[2] + 1]);
    }
}

inline void ContactGrid::PrefetchEntries(double x, double y) const {
    ForEachCellNear(x, y, [&](int cell) {
        const int first = cellStart[cell];
        if (first < cellStart[cell + 1]) __builtin_prefetch(&entries[first]);
    });
}

template <class Qualifies>
int ContactGrid::LowestNear(double x, double y, Qualifies qualifies) const {
    int lowest = -1;
    ForEachNear(x, y, [&](const Entry& e) {
        if ((lowest < 0 || e.index < lowest) && qualifies(e)) lowest = e.index;
    });
    return lowest;
}
