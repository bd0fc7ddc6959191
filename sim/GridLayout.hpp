#pragma once

// The cells of a grid over the periodic box, as the reaction passes' grids
// lay them out. Two beads in contact have minimum-image components below
// 2.04 apart, so with cells at least 2.1 wide (the slack covers rounding in
// the cell of a point) a bead's contacts all lie in the 3 x 3 cells around
// its own, counted around the periodic box. A coordinate outside the box
// (only a hand-made world has one) is wrapped for the cell only.
class GridLayout {
public:
    int cellsX = 0;
    int cellsY = 0;
    double sizeX = 0;
    double sizeY = 0;
    double cellsPerUnitX = 0;
    double cellsPerUnitY = 0;
    int builtFor = -1;  // the cell limit the cells were laid out for

    // Lays the cells out for this box, at most about cellsPerBead cells for
    // each of beadCount beads (a pass clears every cell, so a large box with
    // few beads gets wider cells). True when the layout changed: the grid's
    // storage per cell must then follow it.
    bool Relayout(double boxX, double boxY, int beadCount, double cellsPerBead);

    // False when the box has fewer than 3 cells on an axis: then the passes
    // scan all beads instead.
    bool Usable() const { return cellsX >= 3 && cellsY >= 3; }

    // The three columns and the three rows around column cx and row cy,
    // counted around the periodic box: the 3 x 3 cells a search reads.
    class Around {
    public:
        int columns[3];
        int rows[3];
    };
    Around CellsAround(int cx, int cy) const {
        return Around{{cx == 0 ? cellsX - 1 : cx - 1, cx, cx == cellsX - 1 ? 0 : cx + 1},
                      {cy == 0 ? cellsY - 1 : cy - 1, cy, cy == cellsY - 1 ? 0 : cy + 1}};
    }

    // Calls run(first, last) for the 3 x 3 cells around `cell`, row by row:
    // once per row for three cells side by side (first to last, in cell
    // order, so that a grid's lists of the three follow each other), or once
    // per cell where the row wraps around the box (first == last).
    template <class Run>
    void ForEachRunAround(int cell, Run run) const {
        ForEachRunAround(cell % cellsX, cell / cellsX, run);
    }
    // The same for the cell at column cx and row cy, for a caller that walks
    // the cells in order and so knows them without a division.
    template <class Run>
    void ForEachRunAround(int cx, int cy, Run run) const {
        const Around around = CellsAround(cx, cy);
        for (int row : around.rows) {
            const int base = row * cellsX;
            if (cx > 0 && cx < cellsX - 1) {
                run(base + cx - 1, base + cx + 1);
                continue;
            }
            for (int column : around.columns) run(base + column, base + column);
        }
    }

    int CellOf(double x, double y) const {
        return Axis(y, sizeY, cellsPerUnitY, cellsY) * cellsX + Axis(x, sizeX, cellsPerUnitX, cellsX);
    }

    // The cells on each axis of a box, at least 2.1 box units wide and not
    // many more than cellLimit in all; 0 on an axis too short for 3 cells.
    static void CellCounts(double boxX, double boxY, int cellLimit, int& cellsX, int& cellsY);

    // The cell column (or row) of a coordinate, wrapped into the box.
    static int Axis(double coordinate, double size, double cellsPerUnit, int cells) {
        const double f = coordinate * cellsPerUnit;
        if (f >= 0 && f < cells) return static_cast<int>(f);
        return AxisOutside(coordinate, size, cellsPerUnit, cells);
    }

private:
    static int AxisOutside(double coordinate, double size, double cellsPerUnit, int cells);
};
