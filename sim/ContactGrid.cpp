#include "ContactGrid.hpp"

#include <cmath>

namespace {
constexpr double minimumCell = 2.1;
}

bool ContactGrid::Prepare(double boxX, double boxY, int beadCount) {
    if (!(boxX == sizeX && boxY == sizeY)) {
        sizeX = boxX;
        sizeY = boxY;
        const double nx = std::floor(boxX / minimumCell);
        const double ny = std::floor(boxY / minimumCell);
        // Up to 2048 cells a side; a box too small (or not a number) gets none.
        cellsX = nx >= 3 ? static_cast<int>(std::fmin(nx, 2048)) : 0;
        cellsY = ny >= 3 ? static_cast<int>(std::fmin(ny, 2048)) : 0;
        cellsPerUnitX = cellsX / boxX;
        cellsPerUnitY = cellsY / boxY;
        cellStart.assign(static_cast<size_t>(cellsX) * cellsY + 1, 0);
    }
    if (static_cast<int>(entries.size()) != beadCount) {
        entries.resize(beadCount);
        beadCell.resize(beadCount);
    }
    return cellsX >= 3 && cellsY >= 3;
}

int ContactGrid::AxisOutside(double coordinate, double size, double cellsPerUnit, int cells) {
    const double wrapped = coordinate - size * std::floor(coordinate / size);
    const double f = wrapped * cellsPerUnit;
    // Rounding can put a point on the far edge; NaN lands in cell 0, where the
    // exact contact test still refuses it.
    if (!(f >= 0)) return 0;
    return f < cells ? static_cast<int>(f) : cells - 1;
}
