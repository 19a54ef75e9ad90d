#include "data/side/session_points.h"

#include <set>

#include "data/session/log_kinds.h"
#include "data/side/session_sides.h"

namespace side {
namespace {

// Whether each answer was right, oldest first.
std::vector<bool> RightAnswers(const session::TSessionRecord& session) {
  std::vector<bool> right(AnswerCount(session));
  std::size_t place = right.size();  // the texts come newest first, after the end record's
  bool endText = true;
  for (const std::string_view text : session.Answers) {
    if (endText) {
      endText = false;
      continue;
    }
    right[--place] = !text.empty() && text.front() == session::lmRight;
  }
  return right;
}

bool EndedWithMark(const session::TSessionRecord& session) {
  return !session.Answers.empty() && !session.Answers.front().empty() &&
         session.Answers.front().front() == session::lmMark;
}

// The points the item at `position` of the test carries now, when it is an answerable one.
std::optional<std::uint64_t> PointsAt(const std::vector<TTestItem>& items, std::uint32_t position) {
  for (const TTestItem& item : items)
    if (item.Position == position && item.Answerable && item.Record) return item.Record->Points;
  return std::nullopt;
}

}  // namespace

std::optional<std::uint64_t> SharePercent(const TPointsEarned& points) {
  if (points.Possible == 0) return std::nullopt;
  // Earned never exceeds possible in a session the program wrote; a record
  // edited by hand gives at most 100.
  using TWide = unsigned __int128;
  const TWide possible = TWide{points.Possible} * 1000;
  const TWide earned = std::min(TWide{points.Thousandths()}, possible);
  return static_cast<std::uint64_t>(earned * 100 / possible);
}

std::vector<std::optional<TPointsEarned>> AnswerPoints(const session::TSessionRecord& session, const TSideRecord* side,
                                                       const std::vector<TTestItem>& items) {
  const std::vector<bool> right = RightAnswers(session);
  std::vector<std::optional<TPointsEarned>> points(right.size());
  if (side && side->Points.size() == right.size()) {
    for (std::size_t k = 0; k < right.size(); ++k)
      points[k] = TPointsEarned{side->Points[k].Earned, side->Points[k].Possible, side->Points[k].Thousandths()};
    return points;
  }
  std::vector<const TTestItem*> answerable;
  for (const TTestItem& item : items)
    if (item.Answerable && item.Record) answerable.push_back(&item);
  for (std::size_t k = 0; k < right.size() && k < answerable.size(); ++k) {
    const std::uint64_t carried = answerable[k]->Record->Points;
    points[k] = TPointsEarned{right[k] ? carried : 0, carried};
  }
  return points;
}

std::optional<TPointsEarned> SessionPoints(const session::TSessionRecord& session, const TSideRecord* side,
                                           const std::vector<TTestItem>& items) {
  TPointsEarned total;
  for (const std::optional<TPointsEarned>& answer : AnswerPoints(session, side, items)) {
    if (!answer) return std::nullopt;
    total.EarnedThousandths += answer->Thousandths();
    total.Possible += answer->Possible;
  }
  total.Earned = total.EarnedThousandths / 1000;
  // A session that ended without its mark (left, out of time, stopped)
  // still owes the items it never reached: its share is of the whole test,
  // not of the answers given.
  if (EndedWithMark(session) && !TimeRanOut(side)) return total;
  if (side && side->Points.size() == AnswerCount(session) && !side->Drawn.empty()) {
    std::set<std::uint32_t> answered;
    for (const TItemPoints& item : side->Points) answered.insert(item.Position);
    for (const TDrawnItem& drawn : side->Drawn)
      if (!answered.contains(drawn.Position)) total.Possible += PointsAt(items, drawn.Position).value_or(0);
    return total;
  }
  std::size_t skipped = AnswerCount(session);
  for (const TTestItem& item : items) {
    if (!item.Answerable || !item.Record) continue;
    if (skipped > 0)
      --skipped;
    else
      total.Possible += item.Record->Points;
  }
  return total;
}

}  // namespace side
