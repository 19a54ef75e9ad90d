// What an answer to an item of a new kind (item_kind.h) earns: the share of
// the item's points, as a fraction, and the points it makes.
//
//   several right variants, all or nothing: full when exactly the right
//     variants are chosen. Partial: each right one chosen earns 1/R (R
//     right variants), each wrong one chosen costs 1/W (W wrong ones), never
//     below nothing; choosing every variant earns nothing.
//   accepted typed answers: full when the typed text equals one of them
//     under the item's options (case, blanks, ё as е).
//   number: full when it lies within the tolerance or the range; a typed
//     text that is no number is not an answer at all.
//   ordering: all or nothing, or the share of entries in their place.
//   matching: all or nothing, or the share of left entries given their
//     right one. Entries of equal text are the same entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/side/item_kind.h"

namespace side {

// Got of Of (Of > 0), at most whole.
struct TCredit {
  std::uint64_t Got = 0;
  std::uint64_t Of = 1;
  bool Full() const { return Got >= Of; }
  friend bool operator==(const TCredit&, const TCredit&) = default;
};

inline constexpr TCredit kFullCredit{1, 1};
inline constexpr TCredit kNoCredit{0, 1};

// `chosen[i]`: whether the pupil chose variant i.
TCredit ScoreSeveral(const TSeveralRight& item, const std::vector<bool>& chosen);
TCredit ScoreTyped(const TTypedAnswers& item, std::string_view typed);

enum class TNumberRead : std::uint8_t { kRight, kWrong, kNotANumber };
TNumberRead CheckNumber(const TNumberAnswer& item, std::string_view typed);

// `order[i]`: the variant (by its place in the right order) the pupil put
// at place i.
TCredit ScoreOrdering(const TOrdering& item, const std::vector<std::size_t>& order);
// `given[i]`: the pair whose right entry the pupil gave to left entry i,
// none when none.
TCredit ScoreMatching(const TMatching& item, const std::vector<std::optional<std::size_t>>& given);

// The points `credit` makes of `points`, in thousandths of a point, rounded
// down.
std::uint64_t EarnedThousandths(std::uint64_t points, TCredit credit);

// The typed text as `item` compares it.
std::string NormalisedAnswer(const TTypedAnswers& item, std::string_view text);

}  // namespace side
