#include "LocalContactGrid.hpp"

#include <cstddef>

bool LocalContactGrid::Prepare(double boxX, double boxY, int beadCount, double cellsPerBead) {
    if (Relayout(boxX, boxY, beadCount, cellsPerBead)) {
        const std::size_t cells = static_cast<std::size_t>(cellsX) * cellsY;
        marked.assign((cells + 63) / 64, 0);
        cellBegin.assign(cells, 0);
        cellEnd.assign(cells, 0);
    }
    if (static_cast<int>(recorded.size()) != beadCount) {
        recorded.resize(beadCount);
        listed.resize(beadCount);
    }
    return Usable();
}

void LocalContactGrid::Clear() {
    for (unsigned long long& word : marked) word = 0;
    allMarked = false;
    recordedCount = 0;
    largest = 0;
}

void LocalContactGrid::MarkAround(int cell, int reach) {
    // Around the box, for a reach below the cells of an axis; a box of fewer
    // than 2 reach + 1 cells on an axis meets a cell twice.
    auto wrap = [](int value, int count) { return value < 0 ? value + count : value >= count ? value - count : value; };
    const int cx = cell % cellsX;
    const int cy = cell / cellsX;
    for (int dy = -reach; dy <= reach; ++dy) {
        const int base = wrap(cy + dy, cellsY) * cellsX;
        for (int dx = -reach; dx <= reach; ++dx) Mark(base + wrap(cx + dx, cellsX));
    }
}

void LocalContactGrid::MarkAll() {
    for (unsigned long long& word : marked) word = ~0ULL;
    allMarked = true;
}

// Keeps the recorded beads of the marked cells (in place, in index order),
// then sorts them by cell: count into cellEnd, give each marked cell its
// place in cell order, fill.
bool LocalContactGrid::Fill() {
    if (!filter.Set(sizeX, sizeY, largest)) return false;
    int kept = 0;
    for (int r = 0; r < recordedCount; ++r) {
        const Recorded b = recorded[r];
        recorded[kept] = b;
        kept += IsMarked(b.cell);
    }
    recordedCount = kept;
    const int cells = cellsX * cellsY;
    const int words = static_cast<int>(marked.size());
    for (int w = 0; w < words; ++w) {
        for (unsigned long long bits = marked[w]; bits; bits &= bits - 1) {
            const int cell = 64 * w + __builtin_ctzll(bits);
            if (cell >= cells) break;
            cellEnd[cell] = 0;
        }
    }
    for (int r = 0; r < kept; ++r) ++cellEnd[recorded[r].cell];
    int sum = 0;
    for (int w = 0; w < words; ++w) {
        for (unsigned long long bits = marked[w]; bits; bits &= bits - 1) {
            const int cell = 64 * w + __builtin_ctzll(bits);
            if (cell >= cells) break;
            cellBegin[cell] = sum;
            sum += cellEnd[cell];
            cellEnd[cell] = cellBegin[cell];
        }
    }
    for (int r = 0; r < kept; ++r) {
        const Recorded& b = recorded[r];
        listed[cellEnd[b.cell]++] = Listed{b.index, b.x, b.y};
    }
    return true;
}

bool LocalContactGrid::Covers(int cell) const {
    if (allMarked) return true;
    const int cx = cell % cellsX;
    const int cy = cell / cellsX;
    const Around around = CellsAround(cx, cy);
    for (int row : around.rows)
        for (int column : around.columns)
            if (!IsMarked(row * cellsX + column)) return false;
    return true;
}
