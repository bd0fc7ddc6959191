/*
 * Sizes the storage Build fills; cellStart gets one slot beyond the cells, for the end of the last
 * one.
 */
#include "sim/ContactGrid.hpp"

#include <cstddef>

bool ContactGrid::Prepare(double boxX, double boxY, int beadCount, double cellsPerBead) {
    if (Relayout(boxX, boxY, beadCount, cellsPerBead))
        cellStart.assign(static_cast<std::size_t>(cellsX) * cellsY + 1, 0);
    if (static_cast<int>(entries.size()) != beadCount) {
        entries.resize(beadCount);
        beadCell.resize(beadCount);
    }
    return Usable();
}
