#include "lab/core/JsonNumbers.hpp"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

nlohmann::json NumberToJson(double value) {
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
