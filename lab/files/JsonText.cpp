/*
 * Turns JSON values into text and text into JSON values. Parsing reports malformed text by a
 * discarded value instead of an exception. The bounded parse also counts array elements as they
 * arrive and gives up at the first one too many, so an overlong array is not built to its end.
 */
#include "lab/files/JsonText.hpp"

#include <vector>

#include <nlohmann/json.hpp>

std::string JsonText(const nlohmann::json& value, int indent) { return value.dump(indent); }

std::string JsonText(const nlohmann::ordered_json& value, int indent) { return value.dump(indent); }

nlohmann::json ParseJson(const std::string& text) { return nlohmann::json::parse(text, nullptr, false); }

namespace {

// Thrown from the parser's callback to end the parse where an array grows
// too long.
struct ArrayTooLong {};

}  // namespace

nlohmann::json ParseJson(const std::string& text, std::size_t longestArray, bool& tooLong) {
    using Event = nlohmann::json::parse_event_t;
    // The values so far of each open container, innermost last; an object's
    // members are not counted.
    std::vector<std::size_t> values;
    std::vector<bool> isArray;
    // Counts a value towards the innermost container if that is an array. With a limit of 2, the
    // third value of [1,2,3] throws.
    const auto countOne = [&] {
        if (!isArray.empty() && isArray.back() && ++values.back() > longestArray) throw ArrayTooLong{};
    };
    tooLong = false;
    try {
        return nlohmann::json::parse(
            text,
            [&](int, Event event, nlohmann::json&) {
                switch (event) {
                    case Event::object_start:
                    case Event::array_start:
                        // Counted before the push: a nested container is one element of its
                        // parent, and its own count starts at 0.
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
        // Discarded, as for malformed text; only `tooLong` tells the two apart.
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
}
