/*
 * Formats numbers and text as single CSV fields.
 */
#include "lab/disk/CsvFormat.hpp"

#include <charconv>
#include <cmath>

std::string CsvNumber(double value) {
    if (std::isnan(value)) return "";
    // The longest shortest form of a double: sign, 17 digits, point, exponent.
    char text[32];
    // to_chars ignores the locale, so no decimal comma can split the field, and writes no
    // terminator, hence end.ptr.
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end.ptr);
}

std::string CsvText(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        // A cell a"b becomes "a""b".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}
