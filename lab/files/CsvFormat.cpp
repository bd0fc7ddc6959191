#include "lab/files/CsvFormat.hpp"

#include <charconv>
#include <cmath>

std::string CsvNumber(double value) {
    if (std::isnan(value)) return "";
    // The longest shortest form of a double: sign, 17 digits, point, exponent.
    char text[32];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end.ptr);
}
