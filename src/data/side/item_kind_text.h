// The definition of an item of a new kind (item_kind.h) as the item editor
// shows it: the parts one per line (CR LF between lines) and the options
// beside them.
//
//   several right variants  a variant per line, the right ones marked "+"
//   typed answers           an accepted answer per line
//   number                  "3,14" (exactly), "3,14:0,01" (within 0,01) or
//                           "1..5" (from 1 to 5); a comma or a point
//   ordering                an entry per line, in the right order
//   matching                "left -> right" per line
//
// Blank lines and blanks at the ends of a line are left out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "data/side/item_kind.h"

namespace side {

enum class TNewKind : std::uint8_t { kSeveral, kAnswers, kNumber, kOrdering, kMatching };

TNewKind NewKindOf(const TItemKind& kind);

// What the editor shows beside the lines.
struct TKindOptions {
  TScoring Scoring = TScoring::kAllOrNothing;
  bool IgnoreCase = true;
  bool IgnoreBlanks = true;
  bool YoAsE = false;
  friend bool operator==(const TKindOptions&, const TKindOptions&) = default;
};

TKindOptions OptionsOf(const TItemKind& kind);
// The lines of `kind`.
std::string KindLines(const TItemKind& kind);
// The right answer of `kind` as the statistics show it: "2; 4", "Москва /
// Moscow", "3,14 (допуск 0,01)", "от 1 до 5", the right order, the pairs.
std::string RightAnswerOf(const TItemKind& kind);
// The kind `lines` and `options` make, or what is wrong with them (cp866).
std::variant<TItemKind, std::string> KindFromLines(TNewKind kind, std::string_view lines, const TKindOptions& options);

}  // namespace side
