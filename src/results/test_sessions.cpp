#include "results/test_sessions.h"

#include "data/bank/item_text_file.h"
#include "data/bank/right_answer.h"
#include "data/session/log_kinds.h"
#include "data/side/test_side_file.h"

namespace stats {
namespace {

side::TTestPictures PicturesOf(const platform::TDataFolder& folder, const bank::TItemIndex& index, std::uint8_t test) {
  const side::TSideFileRead read = side::ReadTestSideFile(folder, test);
  if (read.State != side::TSideFileState::kRead) return {};
  return side::PicturesOfTest(index, read.File, test);
}

}  // namespace

TTestSessions::TTestSessions(const session::TSessionList& sessions, const platform::TDataFolder& folder,
                             const bank::TItemIndex& index, std::uint8_t test, std::string title)
    : folder_(folder),
      sides_(sessions, folder),
      items_(side::TestItemsOf(index, test)),
      pictures_(PicturesOf(folder, index, test)),
      title_(std::move(title)) {}

TSessionExtras TTestSessions::ExtrasOf(const session::TSessionRecord& session) const {
  const side::TSideRecord* side = sides_.Of(session);
  return {side::AnsweredItemNumbers(session, side, items_), side::TimeRanOut(side), title_, false,
          side::SessionPoints(session, side, items_)};
}

std::vector<TAnswerDetail> TTestSessions::AnswerDetails(const session::TSessionRecord& session) const {
  const side::TSideRecord* side = sides_.Of(session);
  const std::vector<std::uint32_t> numbers = side::AnsweredItemNumbers(session, side, items_);
  const std::vector<std::optional<side::TPointsEarned>> points = side::AnswerPoints(session, side, items_);
  std::vector<const side::TTestItem*> answerable;
  for (const side::TTestItem& item : items_)
    if (item.Answerable) answerable.push_back(&item);
  std::vector<TAnswerDetail> details;
  for (std::size_t k = 0; k < numbers.size(); ++k) {
    TAnswerDetail detail;
    detail.Number = numbers[k];
    const int answer = static_cast<int>(k) + 1;
    const std::optional<std::string_view> record = NthAnswer(session, answer);
    detail.Right = record && !record->empty() && record->front() == session::lmRight;
    detail.Entered = EnteredText(session, answer);
    if (detail.Number >= 1 && detail.Number <= answerable.size()) {
      const side::TTestItem& item = *answerable[detail.Number - 1];
      detail.ItemText = bank::ReadBlock(folder_, item.Record->TextPos);
      detail.RightAnswer = bank::RightAnswerText(folder_, item.Record);
      if (item.Id)
        if (const auto picture = pictures_.find(*item.Id); picture != pictures_.end()) detail.Picture = picture->second;
    }
    if (k < points.size()) detail.Points = points[k];
    details.push_back(std::move(detail));
  }
  return details;
}

}  // namespace stats
