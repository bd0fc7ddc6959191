#pragma once

#include <string>

// A double as CSV text: the shortest form that reads back exactly (0.025, not
// 0.025000000000000001), and an empty field for NaN (a figure with an empty
// denominator).
std::string CsvNumber(double value);
