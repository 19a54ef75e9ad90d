#include "datatool/session_side_facts.h"

#include <map>

#include "data/side/drawn_order.h"
#include "data/side/session_sides.h"
#include "data/side/test_side_file.h"

namespace datatool {

void AddSideData(std::vector<TSessionFacts>& facts, const session::TSessionList& list,
                 const platform::TDataFolder& folder, const bank::TItemIndex& index) {
  const side::TSessionSides sides(list, folder);
  std::map<std::uint8_t, std::vector<side::TTestItem>> items;
  std::map<std::uint8_t, std::string> titles;
  for (std::size_t i = 0; i < facts.size() && i < list.Sessions.size(); ++i) {
    const session::TSessionRecord& record = list.Sessions[i];
    TSessionFacts& session = facts[i];
    if (!titles.contains(record.Test)) {
      const side::TSideFileRead read = side::ReadTestSideFile(folder, record.Test);
      titles[record.Test] = read.Usable() ? read.File.Settings.Title : std::string();
      items[record.Test] = side::TestItemsOf(index, record.Test);
    }
    session.Title = titles[record.Test];
    const side::TSideRecord* sideRecord = sides.Of(i);
    if (!sideRecord) continue;
    if (sideRecord->Points.size() == session.Answers.size()) {
      const std::vector<std::uint32_t> numbers = side::AnsweredItemNumbers(record, sideRecord, items[record.Test]);
      for (std::size_t k = 0; k < numbers.size() && k < session.Answers.size(); ++k)
        session.Answers[k].Item = numbers[k];
      session.ItemsKnown = true;
      session.EarnedThousandths = 0;
      for (std::size_t k = 0; k < session.Answers.size(); ++k) {
        const side::TItemPoints& points = sideRecord->Points[k];
        session.Answers[k].EarnedThousandths = points.Thousandths();
        session.Answers[k].Possible = points.Possible;
        *session.EarnedThousandths += points.Thousandths();
        session.Possible += points.Possible;
      }
    }
    if (side::TimeRanOut(sideRecord) && session.Status == TSessionStatus::kFinished)
      session.Status = TSessionStatus::kTimeUp;
  }
}

}  // namespace datatool
