/*
 * Formats numbers and prints rows in two passes: the first finds each column's widest cell, the
 * second pads to it.
 */
#include "lab/core/TextTable.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::string TableNumber(double value) {
    if (!std::isfinite(value)) return "-";
    char text[32];
    // 0.5 stays "0.5", while 123456 becomes "1.235e+05".
    std::snprintf(text, sizeof text, "%.4g", value);
    return text;
}

void WriteTableRows(std::ostream& out, const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::size_t> widths;
    for (const auto& row : rows) {
        // Rows may differ in length, so the widths grow to the longest.
        if (widths.size() < row.size()) widths.resize(row.size(), 0);
        for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
    }
    for (const auto& row : rows) {
        out << " ";
        for (std::size_t c = 0; c < row.size(); ++c) {
            const std::string pad(widths[c] - row[c].size(), ' ');
            out << "  " << (c == 0 ? row[c] + pad : pad + row[c]);
        }
        out << "\n";
    }
}
