#pragma once

#include <utility>
#include <vector>

// The pairs among some beads of a periodic box that are in contact, as the
// box's capture test reads contact (geometry::InContact of the minimum-image
// squared distance): through a cell list of cells at least as wide as the
// contact ring's outer radius, so that a bead's contacts lie in its cell and
// the eight around it. Reuses its memory from call to call.
class ContactFinder {
public:
    // Each pair (i, j), i < j, of `chosen` (indices into xs and ys) in
    // contact, in a box of sizeX x sizeY, into `pairs`.
    void Find(const std::vector<double>& xs, const std::vector<double>& ys, const std::vector<int>& chosen,
              double sizeX, double sizeY, std::vector<std::pair<int, int>>& pairs);

private:
    void FindAllPairs(const std::vector<double>& xs, const std::vector<double>& ys, const std::vector<int>& chosen,
                      double sizeX, double sizeY, std::vector<std::pair<int, int>>& pairs) const;
    int CellOf(double x, double y) const;
    int cellsX_ = 0, cellsY_ = 0;
    double cellX_ = 0, cellY_ = 0;
    std::vector<int> cellStart_, items_, cellOf_;
};
