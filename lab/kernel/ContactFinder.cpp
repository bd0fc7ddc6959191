/*
 * Finds the touching pairs among chosen beads of a periodic box by sorting the beads into a grid
 * and testing each against its own and neighbouring cells. Find sizes the grid for each call,
 * fills the shared cell arrays by a counting sort, and then walks them. A box too small for three
 * cells a side goes to the all-pairs loop instead. Both routes settle contact through the same
 * test and put the lower bead index first in a pair.
 */
#include "lab/kernel/ContactFinder.hpp"

#include <algorithm>
#include <cmath>

#include "sim/BondGeometry.hpp"
#include "sim/SimulationConstants.hpp"

namespace {

// The contact ring's outer radius, sqrt(4 + 0.16), and a little more.
const double cellWidth = std::sqrt(constants::contactDistanceSquared + constants::contactTolerance) + 1e-6;

// The exact test is made here for both routes, so the grid decides which pairs are tried, not
// which of them touch.
bool Touch(const std::vector<double>& xs, const std::vector<double>& ys, int i, int j, double sizeX, double sizeY) {
    const std::size_t a = static_cast<std::size_t>(i), b = static_cast<std::size_t>(j);
    return geometry::InContact(geometry::SquaredDistance(xs[a], ys[a], xs[b], ys[b], sizeX, sizeY));
}

}  // namespace

// Rounding can put a coordinate at the box's upper edge one cell too far, and the clamp brings it
// back into the last cell. It does not wrap: a coordinate outside the box lands in the edge cell.
int ContactFinder::CellOf(double x, double y) const {
    const int cx = std::clamp(static_cast<int>(std::floor(x / cellX_)), 0, cellsX_ - 1);
    const int cy = std::clamp(static_cast<int>(std::floor(y / cellY_)), 0, cellsY_ - 1);
    return cy * cellsX_ + cx;
}

void ContactFinder::FindAllPairs(const std::vector<double>& xs, const std::vector<double>& ys,
                                 const std::vector<int>& chosen, double sizeX, double sizeY,
                                 std::vector<std::pair<int, int>>& pairs) const {
    // Order in `chosen` is not assumed here, so min and max put the lower index first.
    for (std::size_t a = 0; a < chosen.size(); ++a)
        for (std::size_t b = a + 1; b < chosen.size(); ++b)
            if (Touch(xs, ys, chosen[a], chosen[b], sizeX, sizeY))
                pairs.emplace_back(std::min(chosen[a], chosen[b]), std::max(chosen[a], chosen[b]));
}

void ContactFinder::Find(const std::vector<double>& xs, const std::vector<double>& ys, const std::vector<int>& chosen,
                         double sizeX, double sizeY, std::vector<std::pair<int, int>>& pairs) {
    pairs.clear();
    cellsX_ = static_cast<int>(std::floor(sizeX / cellWidth));
    cellsY_ = static_cast<int>(std::floor(sizeY / cellWidth));
    // Fewer than three cells a side would make a neighbour cell twice.
    if (cellsX_ < 3 || cellsY_ < 3 || !(sizeX > 0) || !(sizeY > 0)) {
        FindAllPairs(xs, ys, chosen, sizeX, sizeY, pairs);
        return;
    }
    // Stretching the cells to fill the box exactly can only widen them. A side of 10 takes four
    // cells of 2.5, above the ring's radius of about 2.04.
    cellX_ = sizeX / cellsX_;
    cellY_ = sizeY / cellsY_;
    const std::size_t cells = static_cast<std::size_t>(cellsX_) * static_cast<std::size_t>(cellsY_);
    cellStart_.assign(cells + 1, 0);
    cellOf_.resize(chosen.size());
    for (std::size_t k = 0; k < chosen.size(); ++k) {
        const std::size_t b = static_cast<std::size_t>(chosen[k]);
        cellOf_[k] = CellOf(xs[b], ys[b]);
        // Counts go one slot up so that the running sum leaves each cell's first place in its own
        // slot. Counts 2, 0, 1 are stored as 0, 2, 0, 1 and sum to 0, 2, 2, 3; placing the beads
        // turns that into 2, 2, 3, 3, and the shift restores it.
        ++cellStart_[static_cast<std::size_t>(cellOf_[k]) + 1];
    }
    for (std::size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
    items_.resize(chosen.size());
    // Each bead into its cell's place, the cell's start moving on; then the
    // starts moved back by one cell.
    for (std::size_t k = 0; k < chosen.size(); ++k)
        items_[static_cast<std::size_t>(cellStart_[static_cast<std::size_t>(cellOf_[k])]++)] = chosen[k];
    for (std::size_t c = cells; c > 0; --c) cellStart_[c] = cellStart_[c - 1];
    cellStart_[0] = 0;
    // From each bead, the beads of its cell and the eight around it; a pair
    // is taken from its lower index.
    for (std::size_t k = 0; k < chosen.size(); ++k) {
        const int i = chosen[k];
        const int cx = cellOf_[k] % cellsX_, cy = cellOf_[k] / cellsX_;
        for (int dy = -1; dy <= 1; ++dy) {
            // Adding the cell count keeps the remainder from going negative: with four rows, row 0
            // and dy = -1 give row 3.
            const int row = ((cy + dy + cellsY_) % cellsY_) * cellsX_;
            for (int dx = -1; dx <= 1; ++dx) {
                const std::size_t cell = static_cast<std::size_t>(row + (cx + dx + cellsX_) % cellsX_);
                for (int p = cellStart_[cell]; p < cellStart_[cell + 1]; ++p) {
                    const int j = items_[static_cast<std::size_t>(p)];
                    if (j > i && Touch(xs, ys, i, j, sizeX, sizeY)) pairs.emplace_back(i, j);
                }
            }
        }
    }
}
