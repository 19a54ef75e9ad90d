/*
 * Checks how sessions read from the statistics log are joined to their side records. A session
 * read back must yield the exact bytes it had in the log, since the digest and length of those
 * bytes are what a side record carries. TSessionSides then hands each session its record, and
 * AnsweredItemNumbers uses that record to tell which item each answer belongs to. Where there is
 * no usable record, the log's own order stands.
 */
#include "data/side/session_sides.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/session/session_reader.h"
#include "platform/data_folder.h"
#include "support/layout_bytes.h"
#include "support/temp_folder.h"

namespace side {
namespace {

using namespace testing_support;

std::string Stamp(std::uint16_t minute) { return LogStamp(5, 9, 2024, 10, minute, 0); }

const std::string kMarked =
    StartRecord("Ivanov", "5A", 3, Stamp(0)) + RightRecord() + WrongRecord("12") + MarkRecord("3", Stamp(5));
const std::string kAborted = StartRecord("Petrov", "5A", 3, Stamp(6)) + AbortRecord(Stamp(7));
// Has no end record, so it ends where the next start record or the log itself does.
const std::string kStopped = StartRecord("Sidorov", "5A", 3, Stamp(8)) + RightRecord();

// Takes sessions of every test and class, so the list follows the whole log.
session::TSessionList Read(std::string_view log) {
  return session::ReadSessionsWhere(log, [](std::uint8_t, std::string_view) { return true; });
}

TEST(SessionSides, ASessionReadBackGivesTheLogsBytesOfIt) {
  // The literal is split because a and b are hex digits: written together, they would be taken
  // into the \x escape.
  const session::TSessionList list = Read(kMarked + kAborted + kStopped + StartRecord("Kuz", "5A", 3, Stamp(9)) +
                                          "\x05"
                                          "ab");
  ASSERT_EQ(list.Sessions.size(), 4u);
  EXPECT_EQ(SessionBytesOf(list.Sessions[0]), kMarked);
  EXPECT_EQ(SessionBytesOf(list.Sessions[1]), kAborted);
  EXPECT_EQ(SessionBytesOf(list.Sessions[2]), kStopped);
  ASSERT_TRUE(list.Sessions[3].Damaged);  // cut by the log's end
  EXPECT_EQ(SessionBytesOf(list.Sessions[3]), std::nullopt);
}

// Digest and length come from the same bytes the log holds, which is what lets the session find
// this record; the seconds tell the records apart in the checks.
TSideRecord RecordOf(const std::string& session, std::string journal, std::uint64_t seconds) {
  TSideRecord record;
  record.Journal = std::move(journal);
  record.Digest = DigestOfSession(session);
  record.LogBytes = session.size();
  record.Test = 3;
  record.SecondsUsed = seconds;
  return record;
}

TEST(SessionSides, EachSessionFindsItsRecordAndTheSameBytesTakeOneEachInOrder) {
  TempFolder dir;
  platform::TDiskFolder folder(dir.Path());
  // The same session twice (a pupil who did the same twice in one minute).
  const std::string log = kMarked + kAborted + kMarked + kStopped;
  // The records go in as marked, stopped, marked, while the log has the stopped session last, so a
  // match cannot rest on position. The two marked sessions have equal bytes and take theirs in the
  // order of appending: 10 seconds, then 20.
  ASSERT_TRUE(AppendSideRecord(folder, RecordOf(kMarked, ".Statist.a.1.jnl", 10)));
  ASSERT_TRUE(AppendSideRecord(folder, RecordOf(kStopped, ".Statist.c.3.jnl", 30)));
  ASSERT_TRUE(AppendSideRecord(folder, RecordOf(kMarked, ".Statist.b.2.jnl", 20)));
  ASSERT_TRUE(AppendSideRecord(folder, RecordOf(kMarked, ".Statist.b.2.jnl", 20)));  // repeated: counts once
  const session::TSessionList list = Read(log);
  const TSessionSides sides(list, folder);
  ASSERT_EQ(list.Sessions.size(), 4u);
  ASSERT_NE(sides.Of(0), nullptr);
  EXPECT_EQ(sides.Of(0)->SecondsUsed, 10u);
  EXPECT_EQ(sides.Of(1), nullptr);  // no record: no extras
  ASSERT_NE(sides.Of(list.Sessions[2]), nullptr);
  EXPECT_EQ(sides.Of(list.Sessions[2])->SecondsUsed, 20u);
  ASSERT_NE(sides.Of(3), nullptr);
  EXPECT_EQ(sides.Of(3)->SecondsUsed, 30u);
  // An index past the last session gives null, the same as a session without a record.
  EXPECT_EQ(sides.Of(4), nullptr);
}

// Numbers count from one over the answerable items only, so positions 1, 3 and 4 are items 1, 2
// and 3.
TEST(SessionSides, AnswersBelongToTheItemsTheSideRecordNames) {
  // A message, A, a message, B, C; C holds an id.
  const std::vector<TTestItem> items = {
      {0, false, std::nullopt, nullptr}, {1, true, std::nullopt, nullptr}, {2, false, std::nullopt, nullptr},
      {3, true, std::nullopt, nullptr},  {4, true, 0x77, nullptr},
  };
  const session::TSessionList list = Read(kMarked);  // two answers
  const session::TSessionRecord& session = list.Sessions[0];
  struct TCase {
    const char* What;
    std::vector<TItemPoints> Points;
    std::vector<std::uint32_t> Numbers;
  };
  // An id outranks the position: 0x77 is found at position 4 and gives 3 though the record says 0,
  // while the unknown 0x99 gives the answer's own number 1, even though position 4 is answerable.
  // With one item for two answers the whole record is passed over, or the first number would be 2.
  const std::vector<TCase> cases = {
      {"by position", {{3, std::nullopt, 1, 1}, {1, std::nullopt, 0, 1}}, {2, 1}},
      {"by id, wherever the item stands now", {{0, 0x77, 1, 1}, {1, std::nullopt, 0, 1}}, {3, 1}},
      {"an id no item holds now: the answer's own number", {{4, 0x99, 1, 1}, {3, std::nullopt, 0, 1}}, {1, 2}},
      {"a position that is a message now", {{2, std::nullopt, 1, 1}, {3, std::nullopt, 0, 1}}, {1, 2}},
      {"not one item per answer: the log's order", {{3, std::nullopt, 1, 1}}, {1, 2}},
  };
  for (const TCase& c : cases) {
    TSideRecord record;
    record.Points = c.Points;
    EXPECT_EQ(AnsweredItemNumbers(session, &record, items), c.Numbers) << c.What;
  }
  EXPECT_EQ(AnsweredItemNumbers(session, nullptr, items), (std::vector<std::uint32_t>{1, 2}));
  TSideRecord timeUp;
  timeUp.End = TSessionEnd::kTimeUp;
  EXPECT_TRUE(TimeRanOut(&timeUp));
  EXPECT_FALSE(TimeRanOut(nullptr));
}

}  // namespace
}  // namespace side
