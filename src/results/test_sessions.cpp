/*
 * Joins the logged sessions of one test with their side records and with the test's items as they
 * are now. The constructor loads the side file, the item list and the pictures once, and the
 * methods then look up a session's side record and combine it with these. AnswerDetails goes
 * through the free function AnswerDetailsOf and reads item texts from the data folder, while
 * AnsweredItems leaves the texts out and suits tables over many sessions.
 */
#include "results/test_sessions.h"

#include "data/bank/item_text_file.h"
#include "data/bank/right_answer.h"
#include "data/session/log_kinds.h"
#include "data/side/item_ids.h"
#include "data/side/item_kind_fit.h"
#include "data/side/item_kind_text.h"
#include "data/side/test_side_file.h"

namespace stats {
// The folder and the index are kept as references, so they too must outlive this object. Members
// are initialised in the order the class declares them: pictures_ is made from sideFile_, which
// must therefore stay declared before it.
TTestSessions::TTestSessions(const session::TSessionList& sessions, const platform::TDataFolder& folder,
                             const bank::TItemIndex& index, std::uint8_t test, std::string title)
    : folder_(folder),
      index_(index),
      sides_(sessions, folder),
      sideFile_(side::ReadTestSideFile(folder, test).File),
      items_(side::TestItemsOf(index, test)),
      pictures_(side::PicturesOfTest(index, sideFile_, test)),
      title_(std::move(title)) {}

TSessionExtras TTestSessions::ExtrasOf(const session::TSessionRecord& session) const {
  const side::TSideRecord* side = sides_.Of(session);
  // The values fill TSessionExtras by position, so their order must follow its fields. The false
  // is Running: sessions read here are not shown as under way.
  return {side::AnsweredItemNumbers(session, side, items_),
          side::TimeRanOut(side),
          title_,
          false,
          side::SessionPoints(session, side, items_),
          side::AnswerPoints(session, side, items_)};
}

namespace {

bool AnswerIsRight(const session::TSessionRecord& session, int answer) {
  const std::optional<std::string_view> record = NthAnswer(session, answer);
  return record && !record->empty() && record->front() == session::lmRight;
}

}  // namespace

std::vector<TAnswerDetail> AnswerDetailsOf(const platform::TDataFolder& folder, const bank::TItemIndex& index,
                                           const side::TTestSideFile& sideFile,
                                           const std::vector<side::TTestItem>& items,
                                           const session::TSessionRecord& session,
                                           const std::vector<std::uint32_t>& numbers,
                                           const std::vector<std::optional<side::TPointsEarned>>& points,
                                           const side::TTestPictures& pictures) {
  // Holds pointers into `items`, so that an answer's number, counted among the answerable items
  // from 1, leads to its item at index number - 1.
  std::vector<const side::TTestItem*> answerable;
  for (const side::TTestItem& item : items)
    if (item.Answerable) answerable.push_back(&item);
  // Made once for the whole session and used again for each answer.
  const side::TItemIdCensus census(index);
  // The first text is the end record's; the answers follow it.
  const std::size_t answers = session.Answers.empty() ? 0 : session.Answers.size() - 1;
  const bool numbered = numbers.size() == answers;
  std::vector<TAnswerDetail> details;
  for (std::size_t k = 0; k < answers; ++k) {
    TAnswerDetail detail;
    // If the numbers do not match the answers one to one, the third answer is simply taken as item
    // 3.
    detail.Number = numbered ? numbers[k] : static_cast<std::uint32_t>(k + 1);
    const int answer = static_cast<int>(k) + 1;
    detail.Right = AnswerIsRight(session, answer);
    detail.Entered = EnteredText(session, answer);
    // The lower bound keeps number 0 from wrapping round to a huge index. A number past the end,
    // or an item without a record, leaves the item text, right answer and picture empty, but the
    // answer itself is still listed.
    if (detail.Number >= 1 && detail.Number <= answerable.size() && answerable[detail.Number - 1]->Record) {
      const side::TTestItem& item = *answerable[detail.Number - 1];
      detail.ItemText = bank::ReadBlock(folder, item.Record->TextPos);
      // An item of a new kind has its right answer in its definition.
      const side::TItemKindNow now = side::KindOfItem(folder, sideFile, census, *item.Record);
      // Only a kind that applies to the item is asked for its right answer; otherwise the answer
      // comes from the bank's own record.
      detail.RightAnswer = now.Fit == side::TKindFit::kApplies ? side::RightAnswerOf(now.Kind)
                                                               : bank::RightAnswerText(folder, item.Record);
      if (item.Id)
        if (const auto picture = pictures.find(*item.Id); picture != pictures.end()) detail.Picture = picture->second;
    }
    // Points are given only together with matching numbers, since without them the answer's item
    // is merely assumed.
    if (numbered && k < points.size()) detail.Points = points[k];
    details.push_back(std::move(detail));
  }
  return details;
}

std::vector<TAnswerDetail> TTestSessions::AnswerDetails(const session::TSessionRecord& session) const {
  const side::TSideRecord* side = sides_.Of(session);
  return AnswerDetailsOf(folder_, index_, sideFile_, items_, session, side::AnsweredItemNumbers(session, side, items_),
                         side::AnswerPoints(session, side, items_), pictures_);
}

std::vector<TAnsweredItem> TTestSessions::AnsweredItems(const session::TSessionRecord& session) const {
  const side::TSideRecord* side = sides_.Of(session);
  // The numbers decide how many entries there are: one for each, with the k-th number belonging to
  // answer k + 1. Unlike AnswerDetailsOf, this does not fall back to the answers' own positions.
  const std::vector<std::uint32_t> numbers = side::AnsweredItemNumbers(session, side, items_);
  const std::vector<std::optional<side::TPointsEarned>> points = side::AnswerPoints(session, side, items_);
  std::vector<TAnsweredItem> answered;
  // A points list shorter than the numbers leaves the remaining answers without points, and they
  // still tell right from wrong.
  for (std::size_t k = 0; k < numbers.size(); ++k)
    answered.push_back(
        {numbers[k], AnswerIsRight(session, static_cast<int>(k) + 1), k < points.size() ? points[k] : std::nullopt});
  return answered;
}

}  // namespace stats
