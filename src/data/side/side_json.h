// What the side log and the side journals share in JSON: the items drawn
// and the points per item. Only for the files of this folder, which link the
// JSON library.
#pragma once

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/side/side_record.h"

namespace side::json {

using TJson = nlohmann::json;

// The JSON of a value, and back; nothing for JSON that is none.
TJson OfDrawn(const std::vector<TDrawnItem>& drawn);
std::optional<std::vector<TDrawnItem>> DrawnOf(const TJson& value);
TJson OfPoints(const TItemPoints& points);
std::optional<TItemPoints> PointsOf(const TJson& value);
std::string_view EndWord(TSessionEnd end);
std::optional<TSessionEnd> EndOf(const TJson& value);

// A whole number from 0 to `most`.
std::optional<std::uint64_t> CountOf(const TJson& value,
                                     std::uint64_t most = std::numeric_limits<std::uint64_t>::max());
// The member `key` of an object, or nullptr.
const TJson* Member(const TJson& object, std::string_view key);
// The cp866 form of UTF-8 text, or nothing when a character has no cp866 byte.
std::optional<std::string> Cp866Of(std::string_view utf8);
// A string member of an object in cp866, or nothing.
std::optional<std::string> Cp866Member(const TJson& object, std::string_view key);

// A JSON object of one line, or nothing (never an exception).
std::optional<TJson> ParseObjectLine(std::string_view line);

}  // namespace side::json
