/*
 * Checks that one facts object can be filled for session after session without carrying anything
 * over. A log of two sessions is built in memory and read into a list; the longer session is
 * filled first and extra values are planted in the result. The shorter session is then filled into
 * the same object, and its fields are compared with literal values and with facts made afresh. The
 * order matters: only a shorter second session can expose leftover answers.
 */
#include "datatool/session_facts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/people/class_list.h"
#include "data/session/session_reader.h"
#include "support/layout_bytes.h"

namespace datatool {
namespace {

using namespace testing_support;

// Facts filled again into the object that held a longer session, with the
// points a side record had given its answers, are those of the new session
// alone, as facts made afresh are.
TEST(SessionFacts, FilledAgainTheyHoldNothingOfTheSessionBefore) {
  const std::string start = LogStamp(5, 3, 2024, 9, 7, 0), end = LogStamp(5, 3, 2024, 9, 20, 0);
  const std::string log = StartRecord("Ivanov", "5A", 7, start) + RightRecord() + WrongRecord("12") + RightRecord() +
                          MarkRecord("4", end) + StartRecord("Petrov", "5B", 3, start) + WrongRecord("x") +
                          AbortRecord(end);
  const session::TSessionList list =
      session::ReadSessionsWhere(log, [](std::uint8_t, std::string_view) { return true; });
  ASSERT_EQ(list.Sessions.size(), 2u);
  // The class list is empty, so the class name expected below, 5B, is the text of the log record.
  const people::TClassCollection classes;

  TSessionFacts facts;
  FillFactsOfSession(list.Sessions[0], classes, facts);
  ASSERT_EQ(facts.Answers.size(), 3u);
  EXPECT_EQ(facts.Answers[1].Text, "12");
  // Answer 0 is the element that the second session, with its single answer, would reuse, so
  // leftover points would show there.
  facts.Answers[0].EarnedThousandths = 1000;
  facts.Answers[0].Possible = 1;
  facts.ItemsKnown = true;
  facts.Title = "Title";

  FillFactsOfSession(list.Sessions[1], classes, facts);
  const TSessionFacts fresh = FactsOfSession(list.Sessions[1], classes);
  EXPECT_EQ(facts.Pupil, "Petrov");
  EXPECT_EQ(facts.ClassName, "5B");
  EXPECT_EQ(facts.Test, 3);
  EXPECT_EQ(facts.Status, TSessionStatus::kAbandoned);
  EXPECT_FALSE(facts.Mark);
  EXPECT_EQ(facts.RightCount, 0);
  EXPECT_EQ(facts.WrongCount, 1);
  EXPECT_FALSE(facts.ItemsKnown);
  EXPECT_EQ(facts.Title, "");
  ASSERT_EQ(facts.Answers.size(), 1u);
  EXPECT_FALSE(facts.Answers[0].Right);
  EXPECT_EQ(facts.Answers[0].Text, "x");
  EXPECT_EQ(facts.Answers[0].Item, 1u);
  EXPECT_EQ(facts.Answers[0].EarnedThousandths, fresh.Answers[0].EarnedThousandths);
  // Unknown points are an empty value, not zero.
  EXPECT_FALSE(facts.Answers[0].EarnedThousandths);
  EXPECT_EQ(facts.Answers[0].Possible, 0u);
}

}  // namespace
}  // namespace datatool
