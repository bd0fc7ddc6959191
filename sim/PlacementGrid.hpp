#pragma once

#include <vector>

// The cell list of random placement. It answers the question placement asks
// of every trial point - does any bead have its centre closer than 2, by the
// minimum-image distance? - by testing only the beads in the cells around the
// point. The answer is a yes or no, so it is the answer of a test of every
// bead, and the draws, the positions and all that follows stay the same.
//
// A point closer than 2 to a bead has both minimum-image components below 2,
// so with cells at least 2.1 wide (the slack covers rounding in the cell of a
// point) the bead lies in the 3 x 3 cells around the point's own, counted
// around the periodic box. A box with fewer than 3 cells on an axis visits
// each of its columns (or rows) once. Coordinates outside the box (a bead
// added by hand) are wrapped for the cell only; the distance test takes them
// as they are.
class PlacementGrid {
public:
    // An empty grid for a box of the given sides and up to about `beads` beads.
    PlacementGrid(double sizeX, double sizeY, int beads);

    void Add(double x, double y);

    // Whether some bead added has its centre closer than 2 to (x, y).
    bool Overlaps(double x, double y) const;

private:
    class Point {
    public:
        double x;
        double y;
    };

    double sizeX;
    double sizeY;
    int cellsX;
    int cellsY;
    double cellsPerUnitX;
    double cellsPerUnitY;
    std::vector<int> first;      // first point of each cell, -1 for none
    std::vector<int> following;  // the next point in the same cell, -1 for none
    std::vector<Point> points;   // in the order added

    int Column(double x) const;
    int Row(double y) const;
};
