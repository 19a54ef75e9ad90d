// The points of a session: earned of possible, and the share a report shows.
#include "data/side/session_points.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "data/bank/item_index.h"
#include "platform/cp866.h"
#include "support/layout_bytes.h"

using namespace testing_support;

namespace {

constexpr std::uint8_t kTest = 7;

// Builds a one-session log, with the start record in front of the given records, and reads it back
// for the same test and class. EXPECT_EQ does not stop the test, so the emptiness check keeps a
// failed read from indexing an empty list.
session::TSessionRecord ReadOne(const std::string& records) {
  const std::string log = StartRecordUtf8("Петров", "5А", kTest, LogStamp(5, 3, 1998, 9, 4, 59)) + records;
  session::TSessionList list = session::ReadSessions(log, kTest, cp866::FromUtf8("5А"));
  EXPECT_EQ(list.Sessions.size(), 1u);
  return list.Sessions.empty() ? session::TSessionRecord{} : std::move(list.Sessions[0]);
}

// A test of three answerable items carrying 2, 3 and 5 points, and a
// message item between them that carries none.
struct TThreeItems {
  // The items point into this container, and a deque leaves its elements where they are as more
  // are added at the end; a vector could move them and leave the earlier pointers dangling.
  std::deque<bank::TIndexRecord> records;
  std::vector<side::TTestItem> items;
  TThreeItems() {
    const std::uint8_t kinds[] = {bank::kChoiceItem, bank::kMessageItem, bank::kFixedAnswerItem, bank::kChoiceItem};
    const std::uint8_t points[] = {2, 0, 3, 5};
    for (std::uint32_t k = 0; k < 4; ++k) {
      bank::TIndexRecord& record = records.emplace_back(kTest, kinds[k]);
      record.Points = points[k];
      items.push_back({k, kinds[k] != bank::kMessageItem, std::nullopt, &record});
    }
  }
};

}  // namespace

// With no side record, answers fall on the answerable items in order, passing over the message.
// Right, wrong, right earns 2 + 0 + 5 = 7 of 10. Left after one right answer, the session still
// owes all 10. Ended with a mark after two right answers, it owes only 2 + 3 = 5, so its share is
// 100. The third number is the earned points times a thousand.
TEST(SessionPoints, ASessionOwesTheItemsItNeverReachedUnlessItEndedWithItsMark) {
  const std::string stamp = LogStamp(5, 3, 1998, 9, 20, 0);
  const struct {
    const char* name;
    std::string records;  // after the start record
    side::TPointsEarned points;
    std::uint64_t share;
  } cases[] = {
      {"all answered, marked",
       RightRecord() + WrongRecordUtf8("x") + RightRecord() + MarkRecord('4', stamp),
       {7, 10, 7000},
       70},
      {"one right, then left by the pupil", RightRecord() + AbortRecord(stamp), {2, 10, 2000}, 20},
      {"one right, then the program stopped", RightRecord(), {2, 10, 2000}, 20},
      {"left before any answer", AbortRecord(stamp), {0, 10, 0}, 0},
      {"two right, marked early by a record edited by hand",
       RightRecord() + RightRecord() + MarkRecord('5', stamp),
       {5, 5, 5000},
       100},
  };
  const TThreeItems test;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const session::TSessionRecord session = ReadOne(c.records);
    const std::optional<side::TPointsEarned> points = side::SessionPoints(session, nullptr, test.items);
    ASSERT_TRUE(points.has_value());
    EXPECT_EQ(*points, c.points);
    EXPECT_EQ(side::SharePercent(*points), c.share);
  }
}

TEST(SessionPoints, WithASideRecordTheDrawnItemsNotAnsweredCountWhenTheSessionWasLeft) {
  const TThreeItems test;
  // Drawn: the items at positions 3 and 0, in that order; item 3 answered right.
  side::TSideRecord side;
  side.Test = kTest;
  // Only drawn items can be owed: 5 + 2 = 7 points, without the 3 of the item at position 2. The
  // right answer earns the 5 of position 3, where the log's order alone would give it the 2 of the
  // first item.
  side.Drawn = {{3, std::nullopt}, {0, std::nullopt}};
  side.Points = {{3, std::nullopt, 5, 5}};
  side.End = side::TSessionEnd::kAbort;
  const session::TSessionRecord left = ReadOne(RightRecord() + AbortRecord(LogStamp(5, 3, 1998, 9, 20, 0)));
  EXPECT_EQ(side::SessionPoints(left, &side, test.items), (side::TPointsEarned{5, 7, 5000}));

  // Now both drawn items are answered, the second wrongly, so the sum is 5 + 0 of 5 + 2, the same
  // as for the session left early.
  side.Points.push_back({0, std::nullopt, 0, 2});
  side.End = side::TSessionEnd::kMark;
  side.Mark = 4;
  const session::TSessionRecord marked =
      ReadOne(RightRecord() + WrongRecordUtf8("x") + MarkRecord('4', LogStamp(5, 3, 1998, 9, 20, 0)));
  EXPECT_EQ(side::SessionPoints(marked, &side, test.items), (side::TPointsEarned{5, 7, 5000}));
}
