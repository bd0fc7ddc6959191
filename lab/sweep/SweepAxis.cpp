/*
 * Turns the text of one sweep argument into an option name and its list of values, kept as text.
 * ParseSweepAxis splits at the first '=', checks the name against the options it was given, then
 * reads the rest as a colon range or a comma list. Both routes end in CanonicalValue, so a number
 * is spelled the same however it was reached. Bad input leaves through Refuse as an exception, so
 * no half-filled axis is returned.
 */
#include "lab/sweep/SweepAxis.hpp"

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

// Never returns, so the code after a call can rely on the condition it tested.
[[noreturn]] void Refuse(const std::string& what) { throw std::invalid_argument("--sweep: " + what); }

// A finite number written in full, or nothing.
bool ReadNumber(const std::string& text, double& value) {
    // strtod skips leading blanks by itself, so they have to be turned away beforehand.
    if (text.empty() || text.find_first_of(" \t\n") != std::string::npos) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old value would
    // look like a failure.
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    // The end pointer rejects trailing text such as "5x", ERANGE rejects "1e999", and the finite
    // test rejects "inf" and "nan", which strtod accepts.
    return end == text.c_str() + text.size() && errno != ERANGE && std::isfinite(value);
}

double NumberOrRefuse(const std::string& axis, const std::string& text) {
    double value = 0;
    if (!ReadNumber(text, value)) Refuse(axis + ": '" + text + "' is not a finite number");
    return value;
}

// Digits after the decimal point as written ("0.25" has 2, "10" has 0);
// -1 for exponent forms, whose values are then written in shortest form.
int DecimalsWritten(const std::string& text) {
    if (text.find_first_of("eE") != std::string::npos) return -1;
    const std::size_t dot = text.find('.');
    return dot == std::string::npos ? 0 : static_cast<int>(text.size() - dot - 1);
}

// The value written with the given number of decimals and no trailing zeros,
// so 0:1:0.1 gives 0, 0.1, ..., 0.3, ..., 1 rather than 0.30000000000000004.
std::string WriteValue(double value, int decimals) {
    char buffer[64];
    // Fifteen significant digits hide the rounding of the sum: 0.30000000000000004 is written as
    // 0.3.
    if (decimals < 0) {
        std::snprintf(buffer, sizeof buffer, "%.15g", value);
        return buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    // Zeros are trimmed only after a decimal point, or "10" would become "1". "1.00" is cut to
    // "1." and then loses the point.
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    // A tiny negative rounding error prints as "-0.0" and is trimmed to "-0".
    if (text == "-0") text = "0";
    return text;
}

// The value as its setting's files record it, so that a folder's name and
// its summary agree: whole numbers in plain digits ("007" is 7, kept exact
// however long), other numbers in the shortest form that reads back ("0.50"
// is 0.5, "1e1" is 10).
std::string CanonicalValue(const std::string& text) {
    // The sign is skipped only when something follows it, so a lone "-" is not taken for a whole
    // number.
    const std::size_t digits = text.size() > 1 && text[0] == '-' ? 1 : 0;
    // Whole numbers are handled as text and never pass through a double, which would round long
    // ones.
    if (text.find_first_not_of("0123456789", digits) == std::string::npos) {
        const std::size_t first = text.find_first_not_of('0', digits);
        if (first == std::string::npos) return "0";
        return (digits ? "-" : "") + text.substr(first);
    }
    double value = 0;
    if (!ReadNumber(text, value)) return text;
    char buffer[32];
    // to_chars writes no terminating null, so the string is built from the two pointers.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string shortest(buffer, result.ptr);
    return shortest == "-0" ? "0" : shortest;
}

// Empty pieces are kept: "1,,2" gives three parts, the middle one empty, which lets the caller
// refuse it.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// Expects exactly three parts, which ParseSweepAxis checks before the call.
std::vector<std::string> ExpandRange(const std::string& name, const std::vector<std::string>& parts) {
    const double start = NumberOrRefuse(name, parts[0]);
    const double stop = NumberOrRefuse(name, parts[1]);
    const double step = NumberOrRefuse(name, parts[2]);
    if (step <= 0) Refuse(name + ": the step of start:stop:step must be above 0");
    if (stop < start) Refuse(name + ": the stop of start:stop:step is below its start");
    // A small allowance so that a stop reached up to rounding is included.
    const double spans = (stop - start) / step;
    // Tested as a double, before the conversion to int below, because a tiny step can give a
    // quotient no int can hold.
    if (spans + 1 > maxAxisValues) {
        Refuse(name + ": " + parts[0] + ":" + parts[1] + ":" + parts[2] + " gives more than " +
               std::to_string(maxAxisValues) + " values");
    }
    // For 0:0.3:0.1 the quotient is 2.9999999999999996; the allowance lifts it past 3, so the
    // count is 4 and 0.3 is included.
    const int count = static_cast<int>(std::floor(spans + 1e-9)) + 1;
    // The stop's decimals do not count, as each value is the start plus whole steps: 0.25:1:0.5
    // needs two, for 0.25 and 0.75. An exponent form in either selects the shortest form instead.
    int decimals = std::max(DecimalsWritten(parts[0]), DecimalsWritten(parts[2]));
    if (DecimalsWritten(parts[0]) < 0 || DecimalsWritten(parts[2]) < 0) decimals = -1;
    std::vector<std::string> values;
    // Multiplying the step by i, rather than adding it repeatedly, keeps rounding errors from
    // piling up.
    for (int i = 0; i < count; ++i) values.push_back(CanonicalValue(WriteValue(start + i * step, decimals)));
    return values;
}

}  // namespace

SweepAxis ParseSweepAxis(const std::string& text, const std::vector<std::string>& numericOptions) {
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) Refuse("'" + text + "' is not NAME=v1,v2,... or NAME=start:stop:step");
    SweepAxis axis;
    axis.name = text.substr(0, equals);
    const std::string valueText = text.substr(equals + 1);
    if (axis.name.empty()) Refuse("'" + text + "' has no option name before '='");
    if (std::find(numericOptions.begin(), numericOptions.end(), axis.name) == numericOptions.end()) {
        std::string known;
        for (const std::string& option : numericOptions) known += (known.empty() ? "" : ", ") + option;
        Refuse("'" + axis.name + "' is not a numeric option of this program (" + known + ")");
    }
    if (valueText.empty()) Refuse(axis.name + ": no values after '='");

    // A colon anywhere selects the range form, so "1:2,3" is refused as a bad range and not read
    // as a list.
    if (valueText.find(':') != std::string::npos) {
        const std::vector<std::string> parts = Split(valueText, ':');
        if (parts.size() != 3) Refuse(axis.name + ": '" + valueText + "' is not start:stop:step");
        axis.values = ExpandRange(axis.name, parts);
        return axis;
    }
    // Duplicates are found by number, not by spelling: "0.5" and "0.50" clash, as both would
    // become the same canonical value.
    std::vector<double> seen;
    for (const std::string& value : Split(valueText, ',')) {
        if (value.empty()) Refuse(axis.name + ": an empty value in '" + valueText + "'");
        const double number = NumberOrRefuse(axis.name, value);
        if (std::find(seen.begin(), seen.end(), number) != seen.end()) {
            Refuse(axis.name + ": the value " + value + " is given twice");
        }
        seen.push_back(number);
        axis.values.push_back(CanonicalValue(value));
    }
    if (axis.values.size() > static_cast<std::size_t>(maxAxisValues)) {
        Refuse(axis.name + ": more than " + std::to_string(maxAxisValues) + " values");
    }
    return axis;
}
