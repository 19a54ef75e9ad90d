// The kinds of items the old files cannot hold, as the side file of a test
// defines them under the item's id (test_side_file.h), texts in UTF-8 there
// and cp866 here:
//
//   several right variants ("choose all that apply"):
//     {"kind": "several", "variants": [{"text": "2", "right": true}, {"text": "3"}],
//      "scoring": "partial"}                  or "all" (all or nothing)
//   several accepted typed answers:
//     {"kind": "answers", "answers": ["Москва", "г. Москва"],
//      "ignore_case": true, "ignore_blanks": true, "yo_as_e": false}
//   a number within a tolerance, or from one number to another:
//     {"kind": "number", "value": "3.14", "tolerance": "0.01"}
//     {"kind": "number", "from": "1", "to": "5"}
//   ordering (the variants in their right order):
//     {"kind": "ordering", "variants": ["first", "second"], "scoring": "all"}
//   matching (each left entry with its right one):
//     {"kind": "matching", "pairs": [{"left": "2*2", "right": "4"}], "scoring": "partial"}
//
// The item itself stays an item of an old kind in the old files (see
// item_downgrade.h); an object without "kind", or with a kind this version
// does not know, defines nothing and the item is what its old kind says.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "data/side/decimal_number.h"

namespace side {

// How an item with several parts is scored: full points only when every
// part is right, or a share of them for each part that is.
enum class TScoring : std::uint8_t { kAllOrNothing, kPartial };

struct TVariant {
  std::string Text;
  bool Right = false;
  friend bool operator==(const TVariant&, const TVariant&) = default;
};

struct TSeveralRight {
  std::vector<TVariant> Variants;  // at least one right
  TScoring Scoring = TScoring::kAllOrNothing;
  friend bool operator==(const TSeveralRight&, const TSeveralRight&) = default;
};

struct TTypedAnswers {
  std::vector<std::string> Answers;  // at least one
  bool IgnoreCase = true;
  bool IgnoreBlanks = true;  // at the ends, and doubled ones inside
  bool YoAsE = false;        // ё taken as е
  friend bool operator==(const TTypedAnswers&, const TTypedAnswers&) = default;
};

struct TNumberAnswer {
  // A value within Tolerance, or a range from Value to RangeEnd.
  TDecimal Value;
  TDecimal Tolerance;  // not below zero; unused for a range
  std::optional<TDecimal> RangeEnd;
  friend bool operator==(const TNumberAnswer&, const TNumberAnswer&) = default;
};

struct TOrdering {
  std::vector<std::string> Variants;  // in the right order, at least two
  TScoring Scoring = TScoring::kAllOrNothing;
  friend bool operator==(const TOrdering&, const TOrdering&) = default;
};

struct TPair {
  std::string Left;
  std::string Right;
  friend bool operator==(const TPair&, const TPair&) = default;
};

struct TMatching {
  std::vector<TPair> Pairs;  // at least two
  TScoring Scoring = TScoring::kPartial;
  friend bool operator==(const TMatching&, const TMatching&) = default;
};

using TItemKind = std::variant<TSeveralRight, TTypedAnswers, TNumberAnswer, TOrdering, TMatching>;

// The most parts an item of these kinds has, and the most characters of one.
inline constexpr std::size_t kMaxKindParts = 40;
inline constexpr std::size_t kMaxPartLength = 255;

enum class TKindState : std::uint8_t {
  kNone,     // the object defines no kind this version knows
  kDefined,  // a kind, well formed
  kBroken,   // "kind" names a known kind, but its fields do not make one
};

struct TKindRead {
  TKindState State = TKindState::kNone;
  TItemKind Kind;
  std::string Fault;  // cp866, for the teacher, when broken
};

// The kind the item's side object (UTF-8 JSON text) defines.
TKindRead ReadItemKind(std::string_view itemJson);

// The item's side object `itemJson` with the fields of `kind` set (and the
// known fields of another kind gone), every other field kept.
std::string WithItemKind(std::string_view itemJson, const TItemKind& kind);
// The object without any kind: the item is its old kind again.
std::string WithoutItemKind(std::string_view itemJson);

// Whether `kind` is well formed (what ReadItemKind would refuse); the fault
// in cp866, nothing when it is.
std::optional<std::string> KindFault(const TItemKind& kind);

}  // namespace side
