#include "data/session/mark.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/cp866.h"

namespace session {
namespace {

struct MarkCase {
  TPointSum right;
  TPointSum wrong;
  std::optional<int> mark;
};

TEST(Mark, RoundsFivePointsTimesTheShareHalfUpAndNeverBelowOne) {
  const MarkCase cases[] = {
      {3, 3, 3},            // 2.5 rounds up
      {0, 5, 1},            // 0 becomes 1
      {1, 9, 1},            // 0.5 rounds up
      {7, 3, 4},            // 3.5
      {9, 1, 5},            // 4.5
      {2, 5, 1},            // 1.43
      {10, 0, 5},           // all right
      {1, 1, 3},            // 2.5
      {65535, 65535, 3},    // the total needs more than 16 bits
      {65535, 0, 5},        // ten times the right points too
      {65538, 3762, 5},     // 662 of 700 items right at 99 points: sums past 16 bits
      {1660944384u, 0, 5},  // 2^24 items of 99 points: ten times it needs 64 bits
      {830472192u, 830472192u, 3},
      {0, 0, std::nullopt}  // nothing carried points: no mark
  };
  for (const MarkCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.right << " of " << c.right + c.wrong);
    EXPECT_EQ(ComputeMark(c.right, c.wrong), c.mark);
  }
}

TEST(Mark, RecordTextIsTheDigitOrZeroForNoMark) {
  EXPECT_EQ(MarkRecordText(1), "1");
  EXPECT_EQ(MarkRecordText(5), "5");
  EXPECT_EQ(MarkRecordText(std::nullopt), "0");
}

TEST(Mark, ResultTextHasFiveLinesTheFirstCentred) {
  const std::string expected = std::string("\x03") + std::string("РЕЗУЛЬТАТ"_cp) + "\r" +
                               std::string("Набрано баллов: 7"_cp) + "\r" + std::string("из возможных 10"_cp) + "\r" +
                               "\r" + std::string("Ваша отметка: 4"_cp);
  EXPECT_EQ(MarkResultText(7, 3), expected);
}

TEST(Mark, ResultTextWithoutPointsSaysNoMarkIsGiven) {
  const std::string expected = std::string("\x03") + std::string("РЕЗУЛЬТАТ"_cp) + "\r" +
                               std::string("Набрано баллов: 0"_cp) + "\r" + std::string("из возможных 0"_cp) + "\r" +
                               "\r" + std::string("Отметка не выставляется"_cp);
  EXPECT_EQ(MarkResultText(0, 0), expected);
}

TEST(Mark, ResultTextCountsTheTotalBeyondSixteenBits) {
  const std::string text = MarkResultText(65535, 65535);
  EXPECT_NE(text.find("из возможных 131070"_cp), std::string::npos);
  EXPECT_NE(text.find("Ваша отметка: 3"_cp), std::string::npos);
}

TEST(Mark, ResultTextOfAMarkGivenAndOfATimeThatRanOut) {
  const std::string expected = std::string("\x03") + std::string("РЕЗУЛЬТАТ"_cp) + "\r" + "\x03" +
                               std::string("Время вышло!"_cp) + "\r" + std::string("Набрано баллов: 3"_cp) + "\r" +
                               std::string("из возможных 20"_cp) + "\r" + "\r" + std::string("Ваша отметка: 2"_cp);
  EXPECT_EQ(MarkResultText(3, 20, 2, true), expected);
  // Without the time running out, the text of the old rule's box.
  EXPECT_EQ(MarkResultText(7, 10, 4, false), MarkResultText(7, 3));
  EXPECT_EQ(MarkResultText(0, 0, std::nullopt, false), MarkResultText(0, 0));
}

}  // namespace
}  // namespace session
