/*
 * Rounds doubles to single precision and moves between a float and its shortest decimal text,
 * passing values that are not finite through, except that FloatText turns NaN into empty text.
 */
#include "lab/core/SinglePrecision.hpp"

#include <charconv>
#include <cmath>

double FloatShortest(double value) {
    if (!std::isfinite(value)) return value;
    // The shortest text that std::from_chars reads back as the same float,
    // read as a double.
    char text[32];
    // The cast selects the float overload of to_chars; the double's would print the longer digits.
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, static_cast<float>(value));
    double written = value;
    std::from_chars(text, end.ptr, written);
    return written;
}

double FloatOf(double written) {
    if (!std::isfinite(written)) return written;
    return static_cast<double>(static_cast<float>(written));
}

std::string FloatText(double value) {
    if (std::isnan(value)) return "";
    char text[32];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, static_cast<float>(value));
    return std::string(text, end.ptr);
}
