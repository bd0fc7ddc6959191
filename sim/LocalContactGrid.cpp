#include "LocalContactGrid.hpp"

#include <cstddef>

bool LocalContactGrid::Prepare(double boxX, double boxY, int beadCount, double cellsPerBead) {
    if (Relayout(boxX, boxY, beadCount, cellsPerBead)) {
        const std::size_t cells = static_cast<std::size_t>(cellsX) * cellsY;
        marked.assign((cells + 63) / 64, 0);
        cellStart.assign(cells + 1, 0);
        bands.Layout(static_cast<int>(cells));
    }
    if (static_cast<int>(recorded.size()) != beadCount) {
        recorded.resize(beadCount);
        banded.resize(beadCount);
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
    const bool inRow = cx >= reach && cx + reach < cellsX;
    for (int dy = -reach; dy <= reach; ++dy) {
        const int base = wrap(cy + dy, cellsY) * cellsX;
        if (inRow) {
            MarkRun(base + cx - reach, base + cx + reach);
            continue;
        }
        for (int dx = -reach; dx <= reach; ++dx) Mark(base + wrap(cx + dx, cellsX));
    }
}

void LocalContactGrid::MarkRun(int first, int last) {
    // At most 64 cells, so at most two words.
    auto bitsFrom = [](int from, int to) { return (~0ULL >> (63 - (to - from))) << from; };
    const int w0 = first >> 6;
    const int w1 = last >> 6;
    if (w0 == w1) {
        marked[w0] |= bitsFrom(first & 63, last & 63);
        return;
    }
    marked[w0] |= bitsFrom(first & 63, 63);
    marked[w1] |= bitsFrom(0, last & 63);
}

void LocalContactGrid::MarkAll() {
    for (unsigned long long& word : marked) word = ~0ULL;
    allMarked = true;
}

// Keeps the recorded beads of the marked cells (in place, in index order),
// counting them for the sort, then sorts them by cell into the list.
bool LocalContactGrid::Fill() {
    if (!filter.Set(sizeX, sizeY, largest)) return false;
    bands.Clear();
    int kept = 0;
    for (int r = 0; r < recordedCount; ++r) {
        const Recorded b = recorded[r];
        const int keep = IsMarked(b.cell);
        recorded[kept] = b;
        kept += keep;
        bands.Count(b.cell, keep);
    }
    recordedCount = kept;
    bands.Sort(recorded.data(), kept, banded.data(), listed.data(), cellStart.data(), [](const Recorded& b) {
        return Listed{b.index, b.x, b.y};
    });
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
