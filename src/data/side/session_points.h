// The points of a session, and of each of its answers: the difficulty points
// earned and possible, as the mark was given of them.
//
// A session with a side record that holds one item per answer counts its
// points as recorded. A session without one (the old program's) answered the
// test's answerable items in order, one each: each answer has the points of
// the item of its number as the index holds it now, earned when it was right.
// A session that did not end with its mark (its time ran out, the pupil left,
// the program stopped) also owes the items it never reached, with the points
// they carry now: the drawn ones it did not answer, or the test's answerable
// items after the answered ones; so its share is of the test, not of the
// answers given.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "data/session/session_reader.h"
#include "data/side/drawn_order.h"
#include "data/side/side_record.h"

namespace side {

struct TPointsEarned {
  std::uint64_t Earned = 0;  // whole points, rounded down
  std::uint64_t Possible = 0;
  // Partial credit earns shares of an item's points: the points earned in
  // thousandths of a point, at least Earned * 1000 (0: the whole points alone).
  std::uint64_t EarnedThousandths = 0;
  std::uint64_t Thousandths() const { return std::max(EarnedThousandths, Earned * 1000); }
  friend bool operator==(const TPointsEarned&, const TPointsEarned&) = default;
};

// The share earned in whole percent, rounded down (of the thousandths earned);
// nothing when no points were possible.
std::optional<std::uint64_t> SharePercent(const TPointsEarned& points);

// The points of each answer, in answer order; an answer whose item is no
// longer known has none.
std::vector<std::optional<TPointsEarned>> AnswerPoints(const session::TSessionRecord& session, const TSideRecord* side,
                                                       const std::vector<TTestItem>& items);

// The session's points; nothing when an answer's points are not known.
std::optional<TPointsEarned> SessionPoints(const session::TSessionRecord& session, const TSideRecord* side,
                                           const std::vector<TTestItem>& items);

}  // namespace side
