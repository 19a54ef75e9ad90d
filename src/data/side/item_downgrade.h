// How an item of a new kind (item_kind.h) is stored in the old files: as a
// valid item of an old kind that the old program shows and checks sensibly,
// its full definition in the side file of its test.
//
//   several right variants   choice item: the variants, the first right one
//                            marked "+" (the old program takes that one)
//   accepted typed answers   fixed-answer item: the first answer
//   number                   fixed-answer item: the value, with a decimal
//                            comma (a range: its midpoint)
//   ordering                 choice item of whole orders, "a, b, c": the
//                            right one marked, the reversed and the turned
//                            by one as wrong ones
//   matching                 choice item of whole matchings, "a - 1; b - 2":
//                            the right one marked, the right entries turned
//                            by one and by two as wrong ones
//
// The stored form is a function of the definition alone, so a definition
// fits its item exactly when the item's kind and answer part are still what
// the definition stores: an item the old program edited meanwhile no longer
// fits, and is shown as the old kind it is stored as.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/side/item_kind.h"

namespace side {

struct TStoredForm {
  std::uint8_t Kind = 0;  // bank::kChoiceItem or bank::kFixedAnswerItem
  // A choice item's answers text (CR LF between lines), or a fixed-answer
  // item's answer.
  std::string AnswerPart;
  friend bool operator==(const TStoredForm&, const TStoredForm&) = default;
};

// The old-kind form of `kind`; nothing when the old files cannot hold it
// (a line longer than 255 characters, an answers text beyond 1024 bytes, a
// variant that begins with "+").
std::optional<TStoredForm> StoredFormOf(const TItemKind& kind);

// Whether the item stored as `stored` (its kind and its answer part as read)
// is still what `kind` stores.
bool StoredFormFits(const TItemKind& kind, const TStoredForm& stored);

// The line a choice item stores for an order of entries, and for a matching.
std::string OrderLine(const std::vector<std::string>& order);
std::string MatchingLine(const std::vector<TPair>& pairs);

}  // namespace side
