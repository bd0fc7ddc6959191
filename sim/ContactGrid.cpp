#include "ContactGrid.hpp"

#include <cmath>

namespace {
constexpr double minimumCell = 2.1;
}

// Cells of at least 2.1 box units, but not many more cells than beads (a
// pass clears every cell): a large box with few beads gets wider cells.
bool ContactGrid::Prepare(double boxX, double boxY, int beadCount, double cellsPerBead) {
    const int cellLimit = static_cast<int>(cellsPerBead * beadCount) + 64;
    if (!(boxX == sizeX && boxY == sizeY) || cellLimit != builtFor) {
        sizeX = boxX;
        sizeY = boxY;
        builtFor = cellLimit;
        CellCounts(boxX, boxY, cellLimit, cellsX, cellsY);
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

void ContactGrid::CellCounts(double boxX, double boxY, int cellLimit, int& cellsX, int& cellsY) {
    double nx = std::floor(boxX / minimumCell);
    double ny = std::floor(boxY / minimumCell);
    if (nx * ny > cellLimit) {
        const double shrink = std::sqrt(cellLimit / (nx * ny));
        nx = std::fmax(3, std::floor(nx * shrink));
        ny = std::fmax(3, std::floor(ny * shrink));
    }
    // A box too small for 3 cells on an axis (or not a number) gets none.
    cellsX = nx >= 3 ? static_cast<int>(std::fmin(nx, 4096)) : 0;
    cellsY = ny >= 3 ? static_cast<int>(std::fmin(ny, 4096)) : 0;
}

int ContactGrid::AxisOutside(double coordinate, double size, double cellsPerUnit, int cells) {
    const double wrapped = coordinate - size * std::floor(coordinate / size);
    const double f = wrapped * cellsPerUnit;
    // Rounding can put a point on the far edge; NaN lands in cell 0, where the
    // exact contact test still refuses it.
    if (!(f >= 0)) return 0;
    return f < cells ? static_cast<int>(f) : cells - 1;
}
