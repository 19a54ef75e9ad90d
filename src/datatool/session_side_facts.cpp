/*
 * Adds to facts made from the log what the side log and the test's side file know of the same
 * session. Sessions have to come in log order, because the pairing with side records moves forward
 * with each one.
 */
#include "datatool/session_side_facts.h"

#include "data/side/session_points.h"
#include "data/side/test_side_file.h"

namespace datatool {

// `pairing_` is built from `sideLog_`, so `sideLog_` must stay declared before it.
TSideFacts::TSideFacts(const platform::TDataFolder& folder, const bank::TItemIndex& index)
    : folder_(folder), index_(index), sideLog_(side::ReadSideLog(folder)), pairing_(sideLog_) {}

void TSideFacts::Add(TSessionFacts& facts, const session::TSessionRecord& record) {
  // The title's entry stands for both maps, and an unusable file is stored as an empty title, so
  // each test is read once.
  if (!titles_.contains(record.Test)) {
    const side::TSideFileRead read = side::ReadTestSideFile(folder_, record.Test);
    titles_[record.Test] = read.Usable() ? read.File.Settings.Title : std::string();
    items_[record.Test] = side::TestItemsOf(index_, record.Test);
  }
  facts.Title = titles_[record.Test];
  const side::TSideRecord* sideRecord = pairing_.Next(record);
  facts.Points = side::SessionPoints(record, sideRecord, items_[record.Test]);
  if (!sideRecord) return;
  // Points match answers by position, so a differing count leaves the log's own numbering in
  // place.
  if (sideRecord->Points.size() == facts.Answers.size()) {
    const std::vector<std::uint32_t> numbers = side::AnsweredItemNumbers(record, sideRecord, items_[record.Test]);
    for (std::size_t k = 0; k < numbers.size() && k < facts.Answers.size(); ++k) facts.Answers[k].Item = numbers[k];
    facts.ItemsKnown = true;
    for (std::size_t k = 0; k < facts.Answers.size(); ++k) {
      const side::TItemPoints& points = sideRecord->Points[k];
      facts.Answers[k].EarnedThousandths = points.Thousandths();
      facts.Answers[k].Possible = points.Possible;
    }
  }
  // Only a session that ended with a mark can change to kTimeUp.
  if (side::TimeRanOut(sideRecord) && facts.Status == TSessionStatus::kFinished) facts.Status = TSessionStatus::kTimeUp;
}

void AddSideData(std::vector<TSessionFacts>& facts, const session::TSessionList& list,
                 const platform::TDataFolder& folder, const bank::TItemIndex& index) {
  TSideFacts sideFacts(folder, index);
  for (std::size_t i = 0; i < facts.size() && i < list.Sessions.size(); ++i) sideFacts.Add(facts[i], list.Sessions[i]);
}

}  // namespace datatool
