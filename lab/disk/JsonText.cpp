#include "lab/disk/JsonText.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

// A double in the shortest form that reads back exactly (std::to_chars),
// where the library's own printer at times writes a digit more
// (0.9122807000000001 for the double nearest 0.9122807). A whole value keeps
// its ".0", as the library writes it, so that a reader still takes it for a
// floating-point number; a value that is not finite is null, as JSON has no
// NaN.
void AppendDouble(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char text[32];
    char* end = std::to_chars(text, text + sizeof text, value).ptr;
    out.append(text, static_cast<std::size_t>(end - text));
    if (std::find_if(text, end, [](char c) { return c == '.' || c == 'e'; }) == end) out += ".0";
}

void AppendBreak(std::string& out, int indent, int depth) {
    if (indent < 0) return;
    out += '\n';
    out.append(static_cast<std::size_t>(indent * depth), ' ');
}

// The value as the library's dump(indent) lays it out, numbers aside: keys,
// strings, whole numbers, booleans and null are the library's own text.
template <class Json>
void AppendJson(std::string& out, const Json& value, int indent, int depth) {
    if (value.is_number_float()) {
        AppendDouble(out, value.template get<double>());
    } else if (value.is_object() && !value.empty()) {
        out += '{';
        bool first = true;
        for (auto item = value.begin(); item != value.end(); ++item) {
            out += first ? "" : ",";
            first = false;
            AppendBreak(out, indent, depth + 1);
            out += Json(item.key()).dump();
            out += indent < 0 ? ":" : ": ";
            AppendJson(out, item.value(), indent, depth + 1);
        }
        AppendBreak(out, indent, depth);
        out += '}';
    } else if (value.is_array() && !value.empty()) {
        out += '[';
        bool first = true;
        for (const auto& item : value) {
            out += first ? "" : ",";
            first = false;
            AppendBreak(out, indent, depth + 1);
            AppendJson(out, item, indent, depth + 1);
        }
        AppendBreak(out, indent, depth);
        out += ']';
    } else {
        out += value.dump();
    }
}

}  // namespace

std::string JsonText(const nlohmann::json& value, int indent) {
    std::string out;
    AppendJson(out, value, indent, 0);
    return out;
}

std::string JsonText(const nlohmann::ordered_json& value, int indent) {
    std::string out;
    AppendJson(out, value, indent, 0);
    return out;
}

nlohmann::json ParseJson(const std::string& text) { return nlohmann::json::parse(text, nullptr, false); }

namespace {

// Thrown from the parser's callback to end the parse where an array grows
// too long.
struct ArrayTooLong {};

}  // namespace

namespace {

// Parses `input` (a text or a stream) as the bounded ParseJson does.
template <typename Input>
nlohmann::json ParseBounded(Input&& input, std::size_t longestArray, bool& tooLong) {
    using Event = nlohmann::json::parse_event_t;
    // The values so far of each open container, innermost last; an object's
    // members are not counted.
    std::vector<std::size_t> values;
    std::vector<bool> isArray;
    const auto countOne = [&] {
        if (!isArray.empty() && isArray.back() && ++values.back() > longestArray) throw ArrayTooLong{};
    };
    tooLong = false;
    try {
        return nlohmann::json::parse(
            std::forward<Input>(input),
            [&](int, Event event, nlohmann::json&) {
                switch (event) {
                    case Event::object_start:
                    case Event::array_start:
                        countOne();
                        values.push_back(0);
                        isArray.push_back(event == Event::array_start);
                        break;
                    case Event::object_end:
                    case Event::array_end:
                        if (!values.empty()) {
                            values.pop_back();
                            isArray.pop_back();
                        }
                        break;
                    case Event::value: countOne(); break;
                    case Event::key: break;
                }
                return true;
            },
            false);
    } catch (const ArrayTooLong&) {
        tooLong = true;
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
}

}  // namespace

nlohmann::json ParseJson(const std::string& text, std::size_t longestArray, bool& tooLong) {
    return ParseBounded(text, longestArray, tooLong);
}

nlohmann::json ParseJsonFile(const std::string& path, std::size_t longestArray, bool& tooLong, bool& readable) {
    std::ifstream file(path, std::ios::binary);
    readable = file.is_open();
    tooLong = false;
    if (!readable) return nlohmann::json(nlohmann::json::value_t::discarded);
    return ParseBounded(file, longestArray, tooLong);
}
