/*
 * Converts drawn items, points and session ends to JSON and back, and parses one line of text into
 * a JSON object. The readers are strict: a missing required member, a wrong type or a number out
 * of range makes the whole conversion return nothing, so a caller never gets a half-filled list.
 * DrawnOf and PointsOf build on Member for presence and CountOf for type and range. No state is
 * kept between calls.
 */
#include "data/side/side_json.h"

#include <algorithm>

#include "platform/cp866.h"

namespace side::json {
namespace {

// A side record nests three deep (the line, its points list, one entry), so 16 leaves ample room.
// A deeper line is refused before its format number is looked at, and so counts as damaged, not as
// newer.
constexpr int kMaxLineDepth = 16;

// Two layers of optional: the outer is empty when "item" is malformed, the inner when there is no
// "item", which is allowed. Callers test the outer and store the inner.
std::optional<std::optional<TItemId>> ItemOf(const TJson& object) {
  const TJson* item = Member(object, "item");
  // A plain std::nullopt here would empty the outer optional and so reject every entry without an
  // id.
  if (!item) return std::optional<TItemId>{};
  if (!item->is_string()) return std::nullopt;
  const std::optional<TItemId> id = ParseItemIdText(item->get_ref<const std::string&>());
  if (!id) return std::nullopt;
  return std::optional<TItemId>{id};
}

std::optional<std::uint32_t> PositionOf(const TJson& object) {
  const TJson* position = Member(object, "position");
  if (!position) return std::nullopt;
  // The limit makes the cast below lossless: 4294967296 is refused, not wrapped to 0.
  const auto value = CountOf(*position, std::numeric_limits<std::uint32_t>::max());
  if (!value) return std::nullopt;
  return static_cast<std::uint32_t>(*value);
}

}  // namespace

// The pointer leads into `object`, which must outlive its use. A value that is no object gives
// nullptr, so list entries can be passed unchecked.
const TJson* Member(const TJson& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(std::string(key));
  return found == object.end() ? nullptr : &*found;
}

std::optional<std::string> Cp866Of(std::string_view utf8) {
  std::string text;
  // The loop has no step of its own and relies on DecodeUtf8 to move `at` on.
  for (std::size_t at = 0; at < utf8.size();) {
    const std::optional<std::uint8_t> byte = cp866::FromUnicode(cp866::DecodeUtf8(utf8, at));
    if (!byte) return std::nullopt;
    text.push_back(static_cast<char>(*byte));
  }
  return text;
}

std::optional<std::string> Cp866Member(const TJson& object, std::string_view key) {
  const TJson* value = Member(object, key);
  if (!value || !value->is_string()) return std::nullopt;
  return Cp866Of(value->get_ref<const std::string&>());
}

// The parser stores whole numbers without a sign as unsigned, so -1, 1.0 and "5" are all refused.
// A TJson built in code from a signed int is refused too, even when positive.
std::optional<std::uint64_t> CountOf(const TJson& value, std::uint64_t most) {
  if (!value.is_number_unsigned() || value.get<std::uint64_t>() > most) return std::nullopt;
  return value.get<std::uint64_t>();
}

TJson OfDrawn(const std::vector<TDrawnItem>& drawn) {
  // Starts as an array because a default TJson is null: an empty list would be written as null,
  // which DrawnOf refuses.
  TJson list = TJson::array();
  for (const TDrawnItem& item : drawn) {
    // The doubled braces make an object with one member; single braces would make a two-element
    // array.
    TJson entry = {{"position", item.Position}};
    if (item.Id) entry["item"] = ItemIdText(*item.Id);
    list.push_back(std::move(entry));
  }
  return list;
}

std::optional<std::vector<TDrawnItem>> DrawnOf(const TJson& value) {
  if (!value.is_array()) return std::nullopt;
  std::vector<TDrawnItem> drawn;
  for (const TJson& entry : value) {
    const auto position = PositionOf(entry);
    const auto id = ItemOf(entry);
    if (!position || !id) return std::nullopt;
    drawn.push_back({*position, *id});
  }
  return drawn;
}

TJson OfPoints(const TItemPoints& points) {
  TJson entry = {{"position", points.Position}};
  if (points.Id) entry["item"] = ItemIdText(*points.Id);
  entry["earned"] = points.Earned;
  if (points.EarnedThousandths) entry["earned_thousandths"] = *points.EarnedThousandths;
  entry["possible"] = points.Possible;
  return entry;
}

std::optional<TItemPoints> PointsOf(const TJson& value) {
  const auto position = PositionOf(value);
  const auto id = ItemOf(value);
  const TJson* earned = Member(value, "earned");
  const TJson* possible = Member(value, "possible");
  if (!position || !id || !earned || !possible) return std::nullopt;
  const auto earnedCount = CountOf(*earned), possibleCount = CountOf(*possible);
  if (!earnedCount || !possibleCount || *earnedCount > *possibleCount) return std::nullopt;
  TItemPoints points{*position, *id, *earnedCount, *possibleCount, std::nullopt};
  if (const TJson* thousandths = Member(value, "earned_thousandths")) {
    // Clamping before the multiplication keeps a huge `possible` from wrapping round 64 bits.
    constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max() / 1000;
    const auto count = CountOf(*thousandths, std::min(*possibleCount, kMost) * 1000);
    // The thousandths must agree with the whole points: with 3 possible, 1500 fits 1 earned (1500
    // / 1000 = 1), while 2500 does not, and anything above 3000 fails the limit.
    if (!count || *count / 1000 != *earnedCount) return std::nullopt;
    points.EarnedThousandths = *count;
  }
  return points;
}

std::string_view EndWord(TSessionEnd end) {
  switch (end) {
    case TSessionEnd::kMark: return "mark";
    case TSessionEnd::kAbort: return "abort";
    case TSessionEnd::kTimeUp: return "time_up";
    case TSessionEnd::kUnfinished: break;
  }
  return "unfinished";
}

// Compares with EndWord, so both directions share one set of words. A new end must be added to
// this list as well, or its word would not be read back.
std::optional<TSessionEnd> EndOf(const TJson& value) {
  if (!value.is_string()) return std::nullopt;
  for (const TSessionEnd end :
       {TSessionEnd::kMark, TSessionEnd::kAbort, TSessionEnd::kTimeUp, TSessionEnd::kUnfinished})
    if (value.get_ref<const std::string&>() == EndWord(end)) return end;
  return std::nullopt;
}

namespace {

// The deepest nesting of arrays and objects in `text`, brackets in strings
// not counted. Told apart before the parse: a parse with a callback, which
// could tell it on the way, takes time growing with the square of the
// elements of a long array of objects (the items drawn in a long test).
int Nesting(std::string_view text) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string
      // and a bracket after it stays uncounted.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

std::optional<TJson> ParseObjectLine(std::string_view line) {
  if (Nesting(line) > kMaxLineDepth) return std::nullopt;
  // With the last argument false a syntax error gives a discarded value instead of an exception.
  TJson value = TJson::parse(line, nullptr, false);
  if (value.is_discarded() || !value.is_object()) return std::nullopt;
  return value;
}

}  // namespace side::json
