/*
 * Keeps one bit per cell, so that a pass can empty the list heads of the marked cells alone.
 * Prepare sizes the storage, Clear drops the old marks, MarkAround or MarkAll sets new ones, and
 * EmptyMarked then resets the heads under them. Covers tells whether a cell and its neighbours are
 * all marked.
 */
#include "sim/LocalContactGrid.hpp"

#include <algorithm>
#include <cstddef>

bool LocalContactGrid::Prepare(double boxX, double boxY, int beadCount, double cellsPerBead) {
    if (Relayout(boxX, boxY, beadCount, cellsPerBead)) {
        const std::size_t cells = static_cast<std::size_t>(cellsX) * cellsY;
        marked.assign((cells + 63) / 64, 0);
        head.assign(cells, -1);
    }
    if (static_cast<int>(listed.size()) != beadCount) listed.resize(beadCount);
    return Usable();
}

void LocalContactGrid::Clear() {
    for (unsigned long long& word : marked) word = 0;
    allMarked = false;
    listedCount = 0;
    largest = 0;
}

void LocalContactGrid::MarkAround(int cell, int reach) {
    // Around the box, for a reach below the cells of an axis; a box of fewer
    // than 2 reach + 1 cells on an axis meets a cell twice.
    auto wrap = [](int value, int count) { return value < 0 ? value + count : value >= count ? value - count : value; };
    const int cx = cell % cellsX;
    const int cy = cell / cellsX;
    // Without a wrap the row is one run of 2 reach + 1 cells, within MarkRun's 64 for a reach up
    // to 31.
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

// Both ends are included: for cells 3 to 5, ~0 shifted right by 61 is 7, and left by 3 is 56.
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
    std::fill(marked.begin(), marked.end(), ~0ULL);
    allMarked = true;
}

void LocalContactGrid::EmptyMarked() {
    if (allMarked) {
        std::fill(head.begin(), head.end(), -1);
        return;
    }
    // Word by word, so that a pass with few marks writes few heads.
    const int cells = static_cast<int>(head.size());
    for (std::size_t w = 0; w < marked.size(); ++w)
        for (unsigned long long bits = marked[w]; bits != 0; bits &= bits - 1) {
            // The lowest set bit names the cell, and the loop step then drops it: bit 3 of word 1
            // is cell 67.
            const int cell = static_cast<int>(w * 64) + __builtin_ctzll(bits);
            if (cell < cells) head[cell] = -1;
        }
}

// All nine cells must be marked, since EmptyMarked leaves the heads of unmarked cells as they
// were.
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
