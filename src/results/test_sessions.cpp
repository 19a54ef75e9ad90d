#include "results/test_sessions.h"

#include "data/bank/item_text_file.h"
#include "data/bank/right_answer.h"
#include "data/session/log_kinds.h"

namespace stats {

TTestSessions::TTestSessions(const session::TSessionList& sessions, const platform::TDataFolder& folder,
                             const bank::TItemIndex& index, std::uint8_t test, std::string title)
    : folder_(folder), sides_(sessions, folder), items_(side::TestItemsOf(index, test)), title_(std::move(title)) {}

TSessionExtras TTestSessions::ExtrasOf(const session::TSessionRecord& session) const {
  const side::TSideRecord* side = sides_.Of(session);
  return {side::AnsweredItemNumbers(session, side, items_), side::TimeRanOut(side), title_, false,
          side::SessionPoints(session, side, items_)};
}

std::vector<TAnswerDetail> TTestSessions::AnswerDetails(const session::TSessionRecord& session) const {
  const side::TSideRecord* side = sides_.Of(session);
  const std::vector<std::uint32_t> numbers = side::AnsweredItemNumbers(session, side, items_);
  const std::vector<std::optional<side::TPointsEarned>> points = side::AnswerPoints(session, side, items_);
  std::vector<const bank::TIndexRecord*> answerable;
  for (const side::TTestItem& item : items_)
    if (item.Answerable) answerable.push_back(item.Record);
  std::vector<TAnswerDetail> details;
  for (std::size_t k = 0; k < numbers.size(); ++k) {
    TAnswerDetail detail;
    detail.Number = numbers[k];
    const int answer = static_cast<int>(k) + 1;
    const std::optional<std::string_view> record = NthAnswer(session, answer);
    detail.Right = record && !record->empty() && record->front() == session::lmRight;
    detail.Entered = EnteredText(session, answer);
    if (detail.Number >= 1 && detail.Number <= answerable.size()) {
      const bank::TIndexRecord* item = answerable[detail.Number - 1];
      detail.ItemText = bank::ReadBlock(folder_, item->TextPos);
      detail.RightAnswer = bank::RightAnswerText(folder_, item);
    }
    if (k < points.size()) detail.Points = points[k];
    details.push_back(std::move(detail));
  }
  return details;
}

}  // namespace stats
