/*
 * Sizes the grid's storage, which Build then fills.
 */
#include "sim/SortedContactGrid.hpp"

bool SortedContactGrid::Prepare(double boxX, double boxY, int beadCount, double cellsPerBead) {
    if (Relayout(boxX, boxY, beadCount, cellsPerBead)) {
        const int cells = cellsX * cellsY;
        cellStart.assign(static_cast<size_t>(cells) + 1, 0);
        bands.Layout(cells);
    }
    // Build swaps these two buffers and never grows them, so both need room for every bead.
    if (static_cast<int>(entries.size()) != beadCount) {
        entries.resize(beadCount);
        scratch.resize(beadCount);
    }
    return Usable();
}
