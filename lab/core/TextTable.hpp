#pragma once

#include <ostream>
#include <string>
#include <vector>

// The lab's tables printed as text (the sweep's result table, compare's
// figures side by side).

// A number in 4 significant digits, "-" when it is not finite.
std::string TableNumber(double value);

// The rows as aligned columns, each row on a line of its own after one
// space, the cells two spaces apart: the first column (the names)
// left-aligned, the others (the numbers) right-aligned.
void WriteTableRows(std::ostream& out, const std::vector<std::vector<std::string>>& rows);
