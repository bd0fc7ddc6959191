#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// JSON has no NaN: a figure with an empty denominator is written as null and
// read back as NaN. Every other double is written with enough digits to read
// back exactly.
nlohmann::json NumberToJson(double value);
double NumberFromJson(const nlohmann::json& json);  // throws nlohmann::json::exception if not a number or null
nlohmann::json NumbersToJson(const std::vector<double>& values);
std::vector<double> NumbersFromJson(const nlohmann::json& json);
// The number at `key` of a record read back, NaN when the record is no
// object or the key is absent or holds no number.
double NumberAtKey(const nlohmann::json& object, const char* key);

// A whole number of a record read back, from `least` to `most`, where a
// plain read would truncate 100.7 to 100 or wrap 4294967296 to 0: throws
// std::runtime_error naming the field `what` when the value is no whole
// number or lies outside.
long WholeNumberFromJson(const nlohmann::json& json, const std::string& what, long least, long most);
// Every value of an array, as WholeNumberFromJson reads one.
std::vector<long> WholeNumbersFromJson(const nlohmann::json& json, const std::string& what, long least, long most);
