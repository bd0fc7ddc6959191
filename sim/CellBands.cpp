#include "sim/CellBands.hpp"

#include <cstddef>

void CellBands::Layout(int cellCount) {
    cells = cellCount;
    // Bands of at most 2^12 cells, and at most 2^12 of them, cover the
    // 4096 x 4096 cells.
    int bits = 1;
    while ((1 << bits) < cells) ++bits;
    bandBits = (bits + 1) / 2;
    const int bands = ((cells - 1) >> bandBits) + 1;
    bandStart.assign(static_cast<std::size_t>(bands) + 1, 0);
    cellNext.assign(static_cast<std::size_t>(1) << bandBits, 0);
}
