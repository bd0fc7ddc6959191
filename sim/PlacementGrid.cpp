#include "sim/PlacementGrid.hpp"

#include <cmath>

#include "sim/BondGeometry.hpp"
#include "sim/SimulationConstants.hpp"

namespace {

constexpr double minimumCell = 2.1;

// Cells on one axis: as many as fit at the minimum width, at least one (also
// for a box side that is not a positive number), at most `limit`.
int CellsOn(double side, double limit) {
    const double n = std::floor(side / minimumCell);
    if (!(n >= 1)) return 1;
    return static_cast<int>(std::fmin(n, limit));
}

// The cell of a coordinate on an axis of `cells` cells, wrapped into the box.
// Rounding can put a wrapped point on the far edge; NaN lands in cell 0,
// where the exact test still finds no overlap with it.
int AxisCell(double coordinate, double size, double cellsPerUnit, int cells) {
    double f = coordinate * cellsPerUnit;
    if (!(f >= 0 && f < cells)) f = (coordinate - size * std::floor(coordinate / size)) * cellsPerUnit;
    if (!(f >= 0)) return 0;
    return f < cells ? static_cast<int>(f) : cells - 1;
}

// The distinct neighbours of cell c on an axis of `cells` cells, c included.
int Neighbours(int c, int cells, int out[3]) {
    if (cells < 3) {
        for (int k = 0; k < cells; ++k) out[k] = k;
        return cells;
    }
    out[0] = c == 0 ? cells - 1 : c - 1;
    out[1] = c;
    out[2] = c == cells - 1 ? 0 : c + 1;
    return 3;
}

}  // namespace

PlacementGrid::PlacementGrid(double boxX, double boxY, int beads) : sizeX(boxX), sizeY(boxY) {
    // About two cells per bead at most: a large box with few beads gets wider
    // cells rather than many empty ones.
    const double cellLimit = 2.0 * (beads > 0 ? beads : 0) + 64;
    cellsX = CellsOn(boxX, 4096);
    cellsY = CellsOn(boxY, 4096);
    const double cells = static_cast<double>(cellsX) * cellsY;
    if (cells > cellLimit) {
        const double shrink = std::sqrt(cellLimit / cells);
        cellsX = static_cast<int>(std::fmax(1, std::floor(cellsX * shrink)));
        cellsY = static_cast<int>(std::fmax(1, std::floor(cellsY * shrink)));
    }
    cellsPerUnitX = cellsX / boxX;
    cellsPerUnitY = cellsY / boxY;
    first.assign(static_cast<size_t>(cellsX) * cellsY, -1);
    if (beads > 0) {
        following.reserve(beads);
        points.reserve(beads);
    }
}

int PlacementGrid::Column(double x) const { return AxisCell(x, sizeX, cellsPerUnitX, cellsX); }
int PlacementGrid::Row(double y) const { return AxisCell(y, sizeY, cellsPerUnitY, cellsY); }

void PlacementGrid::Add(double x, double y) {
    const int cell = Row(y) * cellsX + Column(x);
    following.push_back(first[cell]);
    first[cell] = static_cast<int>(points.size());
    points.push_back(Point{x, y});
}

bool PlacementGrid::Overlaps(double x, double y) const {
    int columns[3];
    int rows[3];
    const int nColumns = Neighbours(Column(x), cellsX, columns);
    const int nRows = Neighbours(Row(y), cellsY, rows);
    for (int r = 0; r < nRows; ++r) {
        for (int c = 0; c < nColumns; ++c) {
            for (int p = first[rows[r] * cellsX + columns[c]]; p >= 0; p = following[p]) {
                const double d2 = geometry::SquaredDistance(x, y, points[p].x, points[p].y, sizeX, sizeY);
                if (d2 < constants::overlapDistanceSquared) return true;
            }
        }
    }
    return false;
}
