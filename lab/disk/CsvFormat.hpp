#pragma once

#include <string>

// A double as CSV text: the shortest form that reads back exactly (0.025, not
// 0.025000000000000001), and an empty field for NaN (a figure with an empty
// denominator).
std::string CsvNumber(double value);

// A text field as CSV: as it is, or, when it holds a comma, a double quote or
// a line break, between double quotes with each double quote doubled.
std::string CsvText(const std::string& text);
