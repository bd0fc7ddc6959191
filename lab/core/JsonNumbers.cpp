/*
 * Moves numbers in and out of JSON under two policies. Measured doubles tolerate gaps: null, or
 * for NumberAtKey an absent key, comes back as NaN. Whole numbers are strict and throw with the
 * field's name. The list functions apply the single-value ones element by element, so one bad
 * element ends the whole read.
 */
#include "lab/core/JsonNumbers.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

nlohmann::json NumberToJson(double value) {
    // Infinities become null too, so they read back as NaN.
    if (!std::isfinite(value)) return nullptr;
    return value;
}

double NumberFromJson(const nlohmann::json& json) {
    if (json.is_null()) return std::numeric_limits<double>::quiet_NaN();
    return json.get<double>();
}

nlohmann::json NumbersToJson(const std::vector<double>& values) {
    nlohmann::json array = nlohmann::json::array();
    for (double v : values) array.push_back(NumberToJson(v));
    return array;
}

std::vector<double> NumbersFromJson(const nlohmann::json& json) {
    std::vector<double> values;
    for (const auto& v : json) values.push_back(NumberFromJson(v));
    return values;
}

double NumberAtKey(const nlohmann::json& object, const char* key) {
    if (!object.is_object() || !object.contains(key) || !object.at(key).is_number())
        return std::numeric_limits<double>::quiet_NaN();
    return object.at(key).get<double>();
}

long WholeNumberFromJson(const nlohmann::json& json, const std::string& what, long least, long most) {
    // An unsigned value also passes is_number_integer, so this branch comes first: read as int64,
    // 2^63 would turn negative. The comparison with `most` precedes the cast to long for the same
    // reason.
    if (json.is_number_unsigned()) {
        const std::uint64_t value = json.get<std::uint64_t>();
        if (value <= static_cast<std::uint64_t>(most) && static_cast<long>(value) >= least) return static_cast<long>(value);
        throw std::runtime_error(what + " " + std::to_string(value) + " is outside " + std::to_string(least) + " to " +
                                 std::to_string(most));
    }
    if (json.is_number_integer()) {
        const std::int64_t value = json.get<std::int64_t>();
        if (value >= least && value <= most) return static_cast<long>(value);
        throw std::runtime_error(what + " " + std::to_string(value) + " is outside " + std::to_string(least) + " to " +
                                 std::to_string(most));
    }
    // Floats end here even when whole: 100.0 is refused just as 100.7 is.
    throw std::runtime_error(what + " is not a whole number");
}

std::vector<long> WholeNumbersFromJson(const nlohmann::json& json, const std::string& what, long least, long most) {
    if (!json.is_array()) throw std::runtime_error(what + " is not a list of whole numbers");
    std::vector<long> values;
    values.reserve(json.size());
    for (const auto& v : json) values.push_back(WholeNumberFromJson(v, what, least, most));
    return values;
}
