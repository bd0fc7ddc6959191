#pragma once

#include <string>

// A double as CSV text: enough digits to read back exactly, and an empty
// field for NaN (a figure with an empty denominator).
std::string CsvNumber(double value);
