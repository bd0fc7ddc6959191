#include "SortedContactGrid.hpp"

bool SortedContactGrid::Prepare(double boxX, double boxY, int beadCount, double cellsPerBead) {
    if (Relayout(boxX, boxY, beadCount, cellsPerBead)) {
        const int cells = cellsX * cellsY;
        cellStart.assign(static_cast<size_t>(cells) + 1, 0);
        // Bands of at most 2^12 cells, and at most 2^12 of them, cover the
        // 4096 x 4096 cells.
        int bits = 1;
        while ((1 << bits) < cells) ++bits;
        bandBits = (bits + 1) / 2;
        const int bands = ((cells - 1) >> bandBits) + 1;
        bandStart.assign(static_cast<size_t>(bands) + 1, 0);
        cellNext.assign(static_cast<size_t>(1) << bandBits, 0);
    }
    if (static_cast<int>(entries.size()) != beadCount) {
        entries.resize(beadCount);
        scratch.resize(beadCount);
    }
    return Usable();
}
