#include "CsvFormat.hpp"

#include <cmath>
#include <cstdio>

std::string CsvNumber(double value) {
    if (std::isnan(value)) return "";
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}
