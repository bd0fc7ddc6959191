#pragma once

#include <cstddef>
#include <string>

#include <nlohmann/json_fwd.hpp>

// JSON to text and back, in one place: the printer and the parser are large
// templates, compiled here once rather than in every file that writes or
// reads a record.

// The value as text: compact, or indented by `indent` spaces per level, as
// the library lays it out, with every double in the shortest form that
// reads back exactly (std::to_chars; "50.0" for a whole one). Throws
// nlohmann::json::type_error on a string that is not UTF-8.
std::string JsonText(const nlohmann::json& value, int indent = -1);
std::string JsonText(const nlohmann::ordered_json& value, int indent = -1);

// The value `text` holds, or a discarded value (is_discarded()) when `text`
// is not one JSON value.
nlohmann::json ParseJson(const std::string& text);

// As ParseJson, for a record whose arrays the reader can bound: the parse
// stops at the first array that holds more than `longestArray` values, before
// the rest of it is read, and `tooLong` is set (the value is then discarded).
nlohmann::json ParseJson(const std::string& text, std::size_t longestArray, bool& tooLong);

// As the bounded ParseJson, for the file at `path`, read only as far as it
// is parsed: a file whose list is too long is left unread past that list,
// however large it is. `readable` is false (and the value discarded) when
// the file cannot be opened.
nlohmann::json ParseJsonFile(const std::string& path, std::size_t longestArray, bool& tooLong, bool& readable);
