#include "SortedContactGrid.hpp"

bool SortedContactGrid::Prepare(double boxX, double boxY, int beadCount, double cellsPerBead) {
    if (Relayout(boxX, boxY, beadCount, cellsPerBead)) {
        const int cells = cellsX * cellsY;
        cellStart.assign(static_cast<size_t>(cells) + 1, 0);
        // Two digits of at most 12 bits each cover the 4096 x 4096 cells.
        int bits = 1;
        while ((1 << bits) < cells) ++bits;
        lowBits = (bits + 1) / 2;
        lowStart.assign(static_cast<size_t>(1) << lowBits, 0);
        highStart.assign(static_cast<size_t>(1) << (bits - lowBits), 0);
    }
    if (static_cast<int>(entries.size()) != beadCount) {
        entries.resize(beadCount);
        scratch.resize(beadCount);
    }
    return Usable();
}
