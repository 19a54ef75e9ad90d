// The texts of one session: its five facts, its answers in answer order and
// what was entered for each.
#include "results/session_texts.h"

#include <gtest/gtest.h>

#include "platform/cp866.h"
#include "support/layout_bytes.h"

using namespace testing_support;

namespace {

// Puts a start record in front of `records` and reads the log back for the same test and class, so
// a caller supplies just what follows the start. An empty list fails the expectation and then
// gives a default record, because Sessions[0] would not exist.
session::TSessionRecord ReadOne(const std::string& records) {
  const std::string log = StartRecordUtf8("Петров", "5А", 7, LogStamp(5, 3, 1998, 9, 4, 59)) + records;
  session::TSessionList list = session::ReadSessions(log, 7, cp866::FromUtf8("5А"));
  EXPECT_EQ(list.Sessions.size(), 1u);
  return list.Sessions.empty() ? session::TSessionRecord{} : std::move(list.Sessions[0]);
}

// The texts under test are CP866 while the literals here are UTF-8, so both sides meet in UTF-8,
// where a failed comparison also prints readably.
std::vector<std::string> Utf8(const std::vector<std::string>& texts) {
  std::vector<std::string> out;
  for (const std::string& t : texts) out.push_back(cp866::ToUtf8(t));
  return out;
}

}  // namespace

TEST(SessionTexts, TheFiveFacts) {
  const std::string pupilColumn = cp866::FromUtf8(ResultLine("Петров", "", "4", "05.03.98"));
  struct Case {
    const char* name;
    std::string records;
    std::string end, result;  // UTF-8
  };
  // The end line drops seconds: a mark stamped 09:41:07 gives 09:41. A mark of '0' still closes
  // the session with its time but reads as no mark given. The last case has the mark record's text
  // and then a single word where a whole stamp belongs, so the session is damaged and has no end
  // time. Its literal is in two pieces because "\x0C4" would be taken as one hex escape.
  const Case cases[] = {
      {"marked", RightRecord() + MarkRecord('4', LogStamp(5, 3, 1998, 9, 41, 7)), "Конец работы:  05.03.98  в 09:41",
       "Отметка за работу: 4"},
      {"abandoned", AbortRecord(LogStamp(6, 3, 1998, 10, 0)), "Конец работы:  06.03.98  в 10:00", "Работа ПРЕРВАНА !"},
      {"a test without points", MarkRecord('0', LogStamp(5, 3, 1998, 9, 41)), "Конец работы:  05.03.98  в 09:41",
       "Отметка не выставляется"},
      {"never finished", RightRecord(), "Конец работы:  не записан", "Работа не закончена !"},
      {"log cut in the end record",
       Counted("\x0C"
               "4") +
           Word(5),
       "Конец работы:  не записан", "Сведения о работе повреждены !"},
  };
  for (const Case& c : cases) {
    const session::TSessionRecord s = ReadOne(c.records);
    // The line keeps a pointer to `s`, so the record has to stay in a named local for as long as
    // the line is used.
    const stats::TResultLine line{&s, pupilColumn};
    const std::string className = cp866::FromUtf8("5А");
    const auto text = [&](stats::TSessionPart part) {
      return cp866::ToUtf8(stats::SessionText(line, className, part));
    };
    // Heading, test and start come out alike in every case, since they do not depend on how the
    // session ended; the start at 09:04:59 is cut to 09:04, not rounded up.
    EXPECT_EQ(text(stats::TSessionPart::kHeading), "Петров                     5А") << c.name;
    EXPECT_EQ(text(stats::TSessionPart::kTest), "Контрольная  7") << c.name;
    EXPECT_EQ(text(stats::TSessionPart::kStart), "Начало работы: 05.03.98  в 09:04") << c.name;
    EXPECT_EQ(text(stats::TSessionPart::kEnd), c.end) << c.name;
    EXPECT_EQ(text(stats::TSessionPart::kResult), c.result) << c.name;
    // Each fits the 32 columns of its frame.
    for (const auto part : {stats::TSessionPart::kStart, stats::TSessionPart::kEnd, stats::TSessionPart::kResult})
      EXPECT_LE(stats::SessionText(line, className, part).size(), 32u) << c.name;
  }
}

TEST(SessionTexts, AnswersInTheOrderTheyWereGiven) {
  const session::TSessionRecord s = ReadOne(RightRecord() + WrongRecordUtf8("12") + RightRecord() +
                                            WrongRecordUtf8("Москва") + MarkRecord('3', LogStamp(5, 3, 1998)));
  EXPECT_EQ(Utf8(stats::AnswerLines(s)), (std::vector<std::string>{
                                             "Вопрос  1    выполнен  ПРАВИЛЬНО",
                                             "Вопрос  2    выполнен НЕПРАВИЛЬНО",
                                             "Вопрос  3    выполнен  ПРАВИЛЬНО",
                                             "Вопрос  4    выполнен НЕПРАВИЛЬНО",
                                         }));
  struct Case {
    int k;
    std::optional<std::string> answer;  // the record's text, UTF-8
    std::string entered;
  };
  // Answers count from 1, so 0, -1 and 5 lie outside the four given and have no value. The
  // record's text starts with its kind byte: a right answer is that byte alone, a wrong one has
  // the typed text after it.
  const Case cases[] = {
      {0, std::nullopt, ""},
      {1, "\x01", ""},
      {2,
       "\x02"
       "12",
       "12"},
      {3, "\x01", ""},
      {4, "\x02Москва", "Москва"},
      {5, std::nullopt, ""},
      {-1, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    const std::optional<std::string_view> answer = stats::NthAnswer(s, c.k);
    EXPECT_EQ(answer.has_value(), c.answer.has_value()) << c.k;
    if (answer && c.answer) {
      EXPECT_EQ(cp866::ToUtf8(*answer), *c.answer) << c.k;
    }
    // Empty both for a right answer and for a number out of range; NthAnswer is what tells the two
    // apart.
    EXPECT_EQ(cp866::ToUtf8(stats::EnteredText(s, c.k)), c.entered) << c.k;
  }
}

TEST(SessionTexts, ASessionWithoutAnswers) {
  const session::TSessionRecord s = ReadOne(AbortRecord(LogStamp(5, 3, 1998)));
  EXPECT_TRUE(stats::AnswerLines(s).empty());
  EXPECT_FALSE(stats::NthAnswer(s, 1));
  EXPECT_EQ(stats::EnteredText(s, 1), "");
}

TEST(SessionTexts, AnswerNumbersTakeThreeColumns) {
  EXPECT_EQ(cp866::ToUtf8(stats::AnswerLine(12, "\x01")), "Вопрос 12    выполнен  ПРАВИЛЬНО");
  EXPECT_EQ(cp866::ToUtf8(stats::AnswerLine(123, "\x02")), "Вопрос123    выполнен НЕПРАВИЛЬНО");
  // Text without a kind byte counts as wrong.
  EXPECT_EQ(cp866::ToUtf8(stats::AnswerLine(1, "")), "Вопрос  1    выполнен НЕПРАВИЛЬНО");
}

TEST(SessionTexts, AWrongAnswerThatEarnedAShareSaysHowMuch) {
  const session::TSessionRecord s =
      ReadOne(RightRecord() + WrongRecordUtf8("2; 3") + WrongRecordUtf8("x") + MarkRecord('4', LogStamp(5, 3, 1998)));
  stats::TSessionExtras extras;
  // The 1500 appears as 1,5, in place of the whole 1 beside it; the answer that earned 0 of 2
  // stays plainly wrong.
  extras.AnswerPoints = {side::TPointsEarned{3, 3}, side::TPointsEarned{1, 3, 1500}, side::TPointsEarned{0, 2}};
  EXPECT_EQ(Utf8(stats::AnswerLines(s, extras)),
            (std::vector<std::string>{"Вопрос  1    выполнен  ПРАВИЛЬНО", "Вопрос  2  ЧАСТИЧНО 1,5 из 3",
                                      "Вопрос  3    выполнен НЕПРАВИЛЬНО"}));
  // Points that are not one per answer are not used.
  extras.AnswerPoints.pop_back();
  // Two entries for three answers drop the points as a whole: answer 2 loses its partial line
  // although its own entry is still there.
  EXPECT_EQ(Utf8(stats::AnswerLines(s, extras))[1], "Вопрос  2    выполнен НЕПРАВИЛЬНО");
}

TEST(SessionTexts, TheSideRecordNumbersTheAnswersByTheirItemsAndTellsATimeThatRanOut) {
  const session::TSessionRecord s =
      ReadOne(RightRecord() + WrongRecordUtf8("12") + MarkRecord('2', LogStamp(5, 3, 1998)));
  const stats::TSessionExtras extras{{7, 3}, true, cp866::FromUtf8("Дроби"), false, {}};
  EXPECT_EQ(Utf8(stats::AnswerLines(s, extras)),
            (std::vector<std::string>{"Вопрос  7    выполнен  ПРАВИЛЬНО", "Вопрос  3    выполнен НЕПРАВИЛЬНО"}));
  // Numbers that are not one per answer are not used.
  EXPECT_EQ(Utf8(stats::AnswerLines(s, {{7}, false, {}, false, {}})),
            (std::vector<std::string>{"Вопрос  1    выполнен  ПРАВИЛЬНО", "Вопрос  2    выполнен НЕПРАВИЛЬНО"}));
  const stats::TResultLine line{&s, cp866::FromUtf8(ResultLine("Петров", "", "2", "05.03.98"))};
  const std::string result = stats::SessionText(line, cp866::FromUtf8("5А"), stats::TSessionPart::kResult, extras);
  EXPECT_EQ(cp866::ToUtf8(result), "Время вышло. Отметка: 2");
  // Measured on the CP866 text, one byte to a column (23 here); UTF-8 would count each Cyrillic
  // letter twice.
  EXPECT_LE(result.size(), 32u);
}
