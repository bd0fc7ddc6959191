#pragma once

#include <algorithm>
#include <vector>

// The stable sort by cell number of the step-growth large worlds' cell list
// (SortedContactGrid), which lists every bead of the box. A counting
// sort over all cells of a large world increments and writes at random cells
// all over a grid of megabytes; this one goes in two steps instead:
//
//   1. The items go into bands of at most 4096 cells in a row (by the high
//      bits of the cell number), which writes to at most 4096 places that
//      move forward.
//   2. Each band, a few kilobytes that stay in the processor's first cache,
//      is sorted by its cells with counts of its own, which gives the cells'
//      bounds as well.
//
// Both steps keep the order of items of equal cell, so items that come in
// ascending index stay so within a cell. Storage grows only with the cells.
class CellBands {
public:
    int cells = 0;
    int bandBits = 0;            // a band holds the cells of equal cell >> bandBits
    std::vector<int> bandStart;  // counts, then where each band's items begin, then go next
    std::vector<int> cellNext;   // where each cell of a band goes next

    // Lays the bands out for `cells` cells, at most 4096 x 4096.
    void Layout(int cellCount);

    // Starts the counts of a sort.
    void Clear() { std::fill(bandStart.begin(), bandStart.end(), 0); }
    // Counts an item of the sort to come in `cell`.
    void Count(int cell) { ++bandStart[(cell >> bandBits) + 1]; }

    // Sorts the `count` counted items of `in` (each with a field `cell`) by
    // cell into `out`, through `between` (room for `count`; `out` may be
    // `in`), and sets the bounds of every cell: the items of cell c are
    // out[cellStart[c]] to out[cellStart[c + 1] - 1].
    template <class Item>
    void Sort(const Item* in, int count, Item* between, Item* out, int* cellStart);
};

template <class Item>
void CellBands::Sort(const Item* in, int count, Item* between, Item* out, int* cellStart) {
    const int bands = static_cast<int>(bandStart.size()) - 1;
    for (int band = 0; band < bands; ++band) bandStart[band + 1] += bandStart[band];
    // Into `between` by band; bandStart[band] moves on to the next band's
    // start.
    for (int k = 0; k < count; ++k) between[bandStart[in[k].cell >> bandBits]++] = in[k];
    int begin = 0;
    for (int band = 0; band < bands; ++band) {
        const int end = bandStart[band];
        const int first = band << bandBits;
        const int width = std::min(1 << bandBits, cells - first);
        for (int c = 0; c < width; ++c) cellNext[c] = 0;
        for (int k = begin; k < end; ++k) ++cellNext[between[k].cell - first];
        for (int c = 0, at = begin; c < width; ++c) {
            const int items = cellNext[c];
            cellStart[first + c] = at;
            cellNext[c] = at;
            at += items;
        }
        for (int k = begin; k < end; ++k) out[cellNext[between[k].cell - first]++] = between[k];
        begin = end;
    }
    cellStart[cells] = count;
}
