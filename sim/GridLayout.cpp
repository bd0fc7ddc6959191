#include "sim/GridLayout.hpp"

#include <cmath>

namespace {
constexpr double minimumCell = 2.1;
}

bool GridLayout::Relayout(double boxX, double boxY, int beadCount, double cellsPerBead) {
    const int cellLimit = static_cast<int>(cellsPerBead * beadCount) + 64;
    if (boxX == sizeX && boxY == sizeY && cellLimit == builtFor) return false;
    sizeX = boxX;
    sizeY = boxY;
    builtFor = cellLimit;
    CellCounts(boxX, boxY, cellLimit, cellsX, cellsY);
    cellsPerUnitX = cellsX / boxX;
    cellsPerUnitY = cellsY / boxY;
    return true;
}

void GridLayout::CellCounts(double boxX, double boxY, int cellLimit, int& cellsX, int& cellsY) {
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

int GridLayout::AxisOutside(double coordinate, double size, double cellsPerUnit, int cells) {
    const double wrapped = coordinate - size * std::floor(coordinate / size);
    const double f = wrapped * cellsPerUnit;
    // Rounding can put a point on the far edge; NaN lands in cell 0, where the
    // exact contact test still refuses it.
    if (!(f >= 0)) return 0;
    return f < cells ? static_cast<int>(f) : cells - 1;
}
