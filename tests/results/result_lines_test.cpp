// The results list of one class and test, from the bytes of a session log
// and a pupil file.
#include "results/result_lines.h"

#include <gtest/gtest.h>

#include "data/people/pupil_list.h"
#include "platform/cp866.h"
#include "support/layout_bytes.h"

using namespace testing_support;

namespace {

// The lines are held in cp866; converting them lets the tests compare with literals written in
// UTF-8.
std::vector<std::string> Utf8Lines(const stats::TResultLines& lines) {
  std::vector<std::string> texts;
  for (const std::string& text : lines.Texts()) texts.push_back(cp866::ToUtf8(text));
  return texts;
}

}  // namespace

TEST(ResultLines, OneClassAndTestAsTheListShowsThem) {
  // The log is one byte string of records in time order. Sessions of test 3 and of classes 6Б and
  // 15А are mixed in to show that both the test and the whole class name must match.
  const std::string log =
      StartRecordUtf8("Петров", "5А", 7, LogStamp(21, 12, 1997)) + RightRecord() +
      MarkRecord('3', LogStamp(21, 12, 1997, 10, 41)) + StartRecordUtf8("Иванова", "5А", 7, LogStamp(22, 12, 1997)) +
      MarkRecord('5', LogStamp(22, 12, 1997)) + StartRecordUtf8("Петров", "5А", 3, LogStamp(23, 12, 1997)) +
      MarkRecord('1', LogStamp(23, 12, 1997)) +  // another test
      StartRecordUtf8("Петров", "6Б", 7, LogStamp(24, 12, 1997)) +
      MarkRecord('1', LogStamp(24, 12, 1997)) +  // another class
      StartRecordUtf8("Петров", "15А", 7, LogStamp(24, 12, 1997)) +
      MarkRecord('1', LogStamp(24, 12, 1997)) +  // a class holding 5А
      StartRecordUtf8("Петров", "5А", 7, LogStamp(5, 3, 1998)) + WrongRecordUtf8("12") +
      MarkRecord('4', LogStamp(5, 3, 1998)) + StartRecordUtf8("Сидоров", "5А", 7, LogStamp(6, 3, 1998)) +
      AbortRecord(LogStamp(6, 3, 1998)) + StartRecordUtf8("Орлов", "5А", 7, LogStamp(7, 3, 1998)) +
      MarkRecord('2', LogStamp(7, 3, 1998)) +  // no longer in the class
      StartRecordUtf8("Петров", "5А", 7, LogStamp(8, 3, 2001)) + MarkRecord('5', LogStamp(8, 3, 2001)) +
      StartRecordUtf8("Фомин", "5А", 7, LogStamp(9, 3, 2001)) +
      RightRecord() +  // never finished: the next start follows
      StartRecordUtf8("Яковлев", "5А", 7, LogStamp(10, 3, 2001)) +
      MarkRecord('0', LogStamp(10, 3, 2001));  // a test without points
  // The names are given out of order, while the list below is expected sorted. Орлов has a session
  // but is missing here, so he gets no line.
  const people::TPupilCollection pupils =
      people::ParsePupilList(PupilFileUtf8({"Сидоров", "Петров", "Иванов", "Иванова", "Кузнецов", "Фомин", "Яковлев"}));
  // The result lines point into this list, so it must outlive them and must not be changed while
  // they are in use.
  const session::TSessionList sessions = session::ReadSessions(log, 7, cp866::FromUtf8("5А"));
  const stats::TResultLines lines = stats::BuildResultLines(pupils, sessions, cp866::FromUtf8("5А"));

  // Seven pupils give nine lines, because Петров has three sessions. His first has a blank counter
  // and the later ones count 1 and 2, which keeps them in log order: 08.03.01 stays after 05.03.98
  // although its two-digit year is smaller.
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
  // Иванов and Кузнецов have no session: their lines are the bare name with a null pointer, so a
  // user of the list must test the pointer first.
  EXPECT_EQ(lines.At(0).Session, nullptr);
  EXPECT_EQ(lines.At(2).Session, nullptr);
  for (std::size_t i : {1u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    ASSERT_NE(lines.At(i).Session, nullptr) << i;
    // The length is counted in cp866 bytes, one for each character; the UTF-8 form of the same
    // line is longer.
    EXPECT_EQ(lines.At(i).LineText.size(), stats::kResultLineLength) << i;
  }
  // Indexes count only the sessions ReadSessions kept. Петров's are 0, 2 and 5: Иванова's is 1,
  // Сидоров's is 3, and Орлов's still takes 4 although it has no line.
  EXPECT_EQ(lines.At(3).Session, &sessions.Sessions[0]);
  EXPECT_EQ(lines.At(4).Session, &sessions.Sessions[2]);
  EXPECT_EQ(lines.At(5).Session, &sessions.Sessions[5]);
}

// Checks the sign shown for each way a session can end. The date is expected even where no end
// record follows, so it has to come from the start record.
TEST(ResultLines, TheMarkColumn) {
  struct Case {
    const char* name;
    std::string records;  // after the start record
    std::string sign;     // UTF-8
  };
  const std::string stamp = LogStamp(1, 2, 1999);
  // An end record that is cut short or has no digit gives a blank sign, even if the digit itself
  // was read. That differs from "Н", which means no end record was found at all.
  const Case cases[] = {
      {"mark digit", MarkRecord('4', stamp), "4"},
      {"abandoned", AbortRecord(stamp), "П"},
      {"a test without points", MarkRecord('0', stamp), "-"},
      {"log cut inside the end record",
       Counted("\x0C"
               "5") +
           "\x01\x00",
       " "},
      {"never finished, at the end of the log", RightRecord(), "Н"},
      {"mark record without a digit", Counted("\x0C") + stamp, " "},
  };
  for (const Case& c : cases) {
    const std::string log = StartRecordUtf8("Петров", "5А", 1, stamp) + c.records;
    const session::TSessionList sessions = session::ReadSessions(log, 1, cp866::FromUtf8("5А"));
    // Even a damaged or unfinished log must yield its session. Stopping here also keeps the index
    // 0 below within the list.
    ASSERT_EQ(sessions.Sessions.size(), 1u) << c.name;
    const std::string line = cp866::ToUtf8(stats::ResultLineText(cp866::FromUtf8("Петров"), sessions.Sessions[0], 0));
    EXPECT_EQ(line, ResultLine("Петров", "", c.sign, "01.02.99")) << c.name;
  }
}

// The session's own start text is "x", yet the lines show the names passed in, so the name column
// comes from the argument and not from the session.
TEST(ResultLines, NamesAndCountersKeepTheirColumns) {
  const std::string stamp = LogStamp(1, 2, 1999);
  const session::TSessionList sessions =
      session::ReadSessions(StartRecordUtf8("x", "5А", 1, stamp) + MarkRecord('2', stamp), 1, cp866::FromUtf8("5А"));
  const session::TSessionRecord& s = sessions.Sessions.at(0);
  struct Case {
    std::string name;  // UTF-8
    int counter;
    std::string expected;
  };
  // The name column holds 27 characters, so the 30-letter name loses its last three. The counter
  // column holds two digits: 0 is left blank, 9 is padded to " 9", and 123 keeps only its leading
  // "12".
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
  const std::string stamp = LogStamp(1, 2, 1999);
  const session::TSessionList sessions =
      session::ReadSessions(StartRecordUtf8("a", "5А", 1, stamp) + MarkRecord('2', stamp) +
                                StartRecordUtf8("a", "5А", 1, stamp) + MarkRecord('2', stamp),
                            1, cp866::FromUtf8("5А"));
  // Both sessions have the same pupil, class, test and stamps, so the lines for them can be told
  // apart only by which session they point at.
  ASSERT_EQ(sessions.Sessions.size(), 2u);
  stats::TResultLines lines;
  EXPECT_TRUE(lines.Add({nullptr, "b"}));
  EXPECT_TRUE(lines.Add({nullptr, "B"}));
  EXPECT_FALSE(lines.Add({nullptr, "b"}));  // the same text again
  EXPECT_TRUE(lines.Add({&sessions.Sessions[0], "a"}));
  EXPECT_TRUE(lines.Add({&sessions.Sessions[1], "a"}));  // the same text, another session
  EXPECT_TRUE(lines.Add({nullptr, "\x8F"}));             // П: above every Latin letter
  // The order is by byte value, with case kept apart: B is 0x42, a is 0x61, b is 0x62 and the last
  // is 0x8F, which must compare as unsigned to come last. The two equal texts follow the order of
  // their sessions.
  EXPECT_EQ(lines.Texts(), (std::vector<std::string>{"B", "a", "a", "b", "\x8F"}));
  EXPECT_EQ(lines.At(1).Session, &sessions.Sessions[0]);
  EXPECT_EQ(lines.At(2).Session, &sessions.Sessions[1]);
}

// Name and class must match as a whole. Иванов and Иванова each begin with the other's letters or
// contain them, and "Иван" and "5" are mere beginnings, so a prefix comparison would credit
// sessions to the wrong pupil.
TEST(ResultLines, APupilsSessionsAreThoseOfItsOwnStartText) {
  const std::string stamp = LogStamp(1, 2, 1999);
  const std::string log = StartRecordUtf8("Иванов", "5А", 1, stamp) + MarkRecord('2', stamp) +
                          StartRecordUtf8("Иванова", "5А", 1, stamp) + MarkRecord('3', stamp) +
                          StartRecordUtf8("Иванов", "5А", 1, stamp) + MarkRecord('4', stamp);
  // Reading filters by test and class but not by name, so all three sessions come back and
  // IsSessionOf has to separate the pupils.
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
  // The name is cut while in cp866, where 25 bytes are 25 letters; cutting the UTF-8 form would
  // count bytes of two-byte letters. The 31-character name is logged as
  // "Константинопольский-Задун".
  const session::TSessionList longOnes = session::ReadSessions(
      StartRecordUtf8(cp866::ToUtf8(longName.substr(0, 25)), "5А", 1, stamp) + MarkRecord('5', stamp), 1, className);
  ASSERT_EQ(longOnes.Sessions.size(), 1u);
  // The full name is passed in, so the comparison itself must allow for the cut.
  EXPECT_TRUE(stats::IsSessionOf(longOnes.Sessions[0], longName, className));
}

// Without sessions each pupil still gets one line, the name alone and sorted. With no pupils
// either, the list is empty.
TEST(ResultLines, NoLogListsEveryPupilByName) {
  const people::TPupilCollection pupils = people::ParsePupilList(PupilFileUtf8({"Петров", "Иванов"}));
  const stats::TResultLines lines = stats::BuildResultLines(pupils, {}, cp866::FromUtf8("5А"));
  EXPECT_EQ(Utf8Lines(lines), (std::vector<std::string>{"Иванов", "Петров"}));
  EXPECT_TRUE(stats::BuildResultLines({}, {}, "").Empty());
}
