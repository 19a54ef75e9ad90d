// The results list of one class and test, from the bytes of a session log
// and a pupil file.
#include "results/result_lines.h"

#include <gtest/gtest.h>

#include "data/people/pupil_list.h"
#include "support/log_records.h"

using namespace log_records;

namespace {

std::vector<std::string> Utf8Lines(const stats::TResultLines& lines) {
  std::vector<std::string> texts;
  for (const std::string& text : lines.Texts()) texts.push_back(cp866::ToUtf8(text));
  return texts;
}

}  // namespace

TEST(ResultLines, OneClassAndTestAsTheListShowsThem) {
  const std::string log =
      Start("Петров", "5А", 7, Stamp(21, 12, 1997)) + Right() + Mark('3', Stamp(21, 12, 1997, 10, 41)) +
      Start("Иванова", "5А", 7, Stamp(22, 12, 1997)) + Mark('5', Stamp(22, 12, 1997)) +
      Start("Петров", "5А", 3, Stamp(23, 12, 1997)) + Mark('1', Stamp(23, 12, 1997)) +   // another test
      Start("Петров", "6Б", 7, Stamp(24, 12, 1997)) + Mark('1', Stamp(24, 12, 1997)) +   // another class
      Start("Петров", "15А", 7, Stamp(24, 12, 1997)) + Mark('1', Stamp(24, 12, 1997)) +  // a class holding 5А
      Start("Петров", "5А", 7, Stamp(5, 3, 1998)) + Wrong("12") + Mark('4', Stamp(5, 3, 1998)) +
      Start("Сидоров", "5А", 7, Stamp(6, 3, 1998)) + Abort(Stamp(6, 3, 1998)) +
      Start("Орлов", "5А", 7, Stamp(7, 3, 1998)) + Mark('2', Stamp(7, 3, 1998)) +  // no longer in the class
      Start("Петров", "5А", 7, Stamp(8, 3, 2001)) + Mark('5', Stamp(8, 3, 2001)) +
      Start("Фомин", "5А", 7, Stamp(9, 3, 2001)) + Right() +  // never finished: the next start follows
      Start("Яковлев", "5А", 7, Stamp(10, 3, 2001)) + Mark('0', Stamp(10, 3, 2001));  // a test without points
  const people::TPupilCollection pupils =
      people::ParsePupilList(PupilFile({"Сидоров", "Петров", "Иванов", "Иванова", "Кузнецов", "Фомин", "Яковлев"}));
  const session::TSessionList sessions = session::ReadSessions(log, 7, cp866::FromUtf8("5А"));
  const stats::TResultLines lines = stats::BuildResultLines(pupils, sessions, cp866::FromUtf8("5А"));

  EXPECT_EQ(Utf8Lines(lines), (std::vector<std::string>{
                                  "Иванов",  // Иванова's session is not his
                                  ResultLine("Иванова", "", "5", "22.12.97"),
                                  "Кузнецов",
                                  ResultLine("Петров", "", "3", "21.12.97"),
                                  ResultLine("Петров", " 1▒", "4", "05.03.98"),
                                  ResultLine("Петров", " 2▒", "5", "08.03.01"),
                                  ResultLine("Сидоров", "", "П", "06.03.98"),
                                  ResultLine("Фомин", "", "Н", "09.03.01"),
                                  ResultLine("Яковлев", "", "-", "10.03.01"),
                              }));
  // Each line with a session is 54 characters and points at its session, in log order.
  ASSERT_EQ(lines.Count(), 9u);
  EXPECT_EQ(lines.At(0).Session, nullptr);
  EXPECT_EQ(lines.At(2).Session, nullptr);
  for (std::size_t i : {1u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    ASSERT_NE(lines.At(i).Session, nullptr) << i;
    EXPECT_EQ(lines.At(i).LineText.size(), stats::kResultLineLength) << i;
  }
  EXPECT_EQ(lines.At(3).Session, &sessions.Sessions[0]);
  EXPECT_EQ(lines.At(4).Session, &sessions.Sessions[2]);
  EXPECT_EQ(lines.At(5).Session, &sessions.Sessions[5]);
}

TEST(ResultLines, TheMarkColumn) {
  struct Case {
    const char* name;
    std::string records;  // after the start record
    std::string sign;     // UTF-8
  };
  const std::string stamp = Stamp(1, 2, 1999);
  const Case cases[] = {
      {"mark digit", Mark('4', stamp), "4"},
      {"abandoned", Abort(stamp), "П"},
      {"a test without points", Mark('0', stamp), "-"},
      {"log cut inside the end record",
       Counted("\x0C"
               "5") +
           "\x01\x00",
       " "},
      {"never finished, at the end of the log", Right(), "Н"},
      {"mark record without a digit", Counted("\x0C") + stamp, " "},
  };
  for (const Case& c : cases) {
    const std::string log = Start("Петров", "5А", 1, stamp) + c.records;
    const session::TSessionList sessions = session::ReadSessions(log, 1, cp866::FromUtf8("5А"));
    ASSERT_EQ(sessions.Sessions.size(), 1u) << c.name;
    const std::string line = cp866::ToUtf8(stats::ResultLineText(cp866::FromUtf8("Петров"), sessions.Sessions[0], 0));
    EXPECT_EQ(line, ResultLine("Петров", "", c.sign, "01.02.99")) << c.name;
  }
}

TEST(ResultLines, NamesAndCountersKeepTheirColumns) {
  const std::string stamp = Stamp(1, 2, 1999);
  const session::TSessionList sessions =
      session::ReadSessions(Start("x", "5А", 1, stamp) + Mark('2', stamp), 1, cp866::FromUtf8("5А"));
  const session::TSessionRecord& s = sessions.Sessions.at(0);
  struct Case {
    std::string name;  // UTF-8
    int counter;
    std::string expected;
  };
  const Case cases[] = {
      {"Абвгдеёжзийклмнопрстуфхцчшщ", 0, ResultLine("Абвгдеёжзийклмнопрстуфхцчшщ", "", "2", "01.02.99")},
      {"Абвгдеёжзийклмнопрстуфхцчшщэюя", 0, ResultLine("Абвгдеёжзийклмнопрстуфхцчшщ", "", "2", "01.02.99")},
      {"Петров", 9, ResultLine("Петров", " 9▒", "2", "01.02.99")},
      {"Петров", 42, ResultLine("Петров", "42▒", "2", "01.02.99")},
      {"Петров", 123, ResultLine("Петров", "12▒", "2", "01.02.99")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cp866::ToUtf8(stats::ResultLineText(cp866::FromUtf8(c.name), s, c.counter)), c.expected) << c.name;
}

TEST(ResultLines, ASortedCollectionThatNeverDropsASession) {
  const std::string stamp = Stamp(1, 2, 1999);
  const session::TSessionList sessions = session::ReadSessions(
      Start("a", "5А", 1, stamp) + Mark('2', stamp) + Start("a", "5А", 1, stamp) + Mark('2', stamp), 1,
      cp866::FromUtf8("5А"));
  ASSERT_EQ(sessions.Sessions.size(), 2u);
  stats::TResultLines lines;
  EXPECT_TRUE(lines.Add({nullptr, "b"}));
  EXPECT_TRUE(lines.Add({nullptr, "B"}));
  EXPECT_FALSE(lines.Add({nullptr, "b"}));  // the same text again
  EXPECT_TRUE(lines.Add({&sessions.Sessions[0], "a"}));
  EXPECT_TRUE(lines.Add({&sessions.Sessions[1], "a"}));  // the same text, another session
  EXPECT_TRUE(lines.Add({nullptr, "\x8F"}));             // П: above every Latin letter
  EXPECT_EQ(lines.Texts(), (std::vector<std::string>{"B", "a", "a", "b", "\x8F"}));
  EXPECT_EQ(lines.At(1).Session, &sessions.Sessions[0]);
  EXPECT_EQ(lines.At(2).Session, &sessions.Sessions[1]);
}

TEST(ResultLines, APupilsSessionsAreThoseOfItsOwnStartText) {
  const std::string stamp = Stamp(1, 2, 1999);
  const std::string log = Start("Иванов", "5А", 1, stamp) + Mark('2', stamp) + Start("Иванова", "5А", 1, stamp) +
                          Mark('3', stamp) + Start("Иванов", "5А", 1, stamp) + Mark('4', stamp);
  const session::TSessionList sessions = session::ReadSessions(log, 1, cp866::FromUtf8("5А"));
  ASSERT_EQ(sessions.Sessions.size(), 3u);
  const std::string className = cp866::FromUtf8("5А");
  EXPECT_TRUE(stats::IsSessionOf(sessions.Sessions[0], cp866::FromUtf8("Иванов"), className));
  EXPECT_FALSE(stats::IsSessionOf(sessions.Sessions[1], cp866::FromUtf8("Иванов"), className));
  EXPECT_TRUE(stats::IsSessionOf(sessions.Sessions[1], cp866::FromUtf8("Иванова"), className));
  EXPECT_FALSE(stats::IsSessionOf(sessions.Sessions[0], cp866::FromUtf8("Иванова"), className));
  EXPECT_FALSE(stats::IsSessionOf(sessions.Sessions[0], cp866::FromUtf8("Иван"), className));
  EXPECT_FALSE(stats::IsSessionOf(sessions.Sessions[0], cp866::FromUtf8("Иванов"), cp866::FromUtf8("5")));
  // A name longer than a picked name: the writer was given its first 25 characters.
  const std::string longName = cp866::FromUtf8("Константинопольский-Задунайский");
  const session::TSessionList longOnes = session::ReadSessions(
      Start(cp866::ToUtf8(longName.substr(0, 25)), "5А", 1, stamp) + Mark('5', stamp), 1, className);
  ASSERT_EQ(longOnes.Sessions.size(), 1u);
  EXPECT_TRUE(stats::IsSessionOf(longOnes.Sessions[0], longName, className));
}

TEST(ResultLines, NoLogListsEveryPupilByName) {
  const people::TPupilCollection pupils = people::ParsePupilList(PupilFile({"Петров", "Иванов"}));
  const stats::TResultLines lines = stats::BuildResultLines(pupils, {}, cp866::FromUtf8("5А"));
  EXPECT_EQ(Utf8Lines(lines), (std::vector<std::string>{"Иванов", "Петров"}));
  EXPECT_TRUE(stats::BuildResultLines({}, {}, "").Empty());
}
