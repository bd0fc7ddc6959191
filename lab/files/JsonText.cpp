#include "lab/files/JsonText.hpp"

#include <nlohmann/json.hpp>

std::string JsonText(const nlohmann::json& value, int indent) { return value.dump(indent); }

std::string JsonText(const nlohmann::ordered_json& value, int indent) { return value.dump(indent); }

nlohmann::json ParseJson(const std::string& text) { return nlohmann::json::parse(text, nullptr, false); }
