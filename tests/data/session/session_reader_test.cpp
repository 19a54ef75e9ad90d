/*
 * Checks how the bytes of a session log are read back into the sessions of one test and class, and
 * how cuts and stray bytes are reported. Most tests join records from the small builders below and
 * pass them to ReadExactly; a few load a log from a real folder. Answers are listed newest first,
 * with the mark or abort in front, or an empty text where the session has no whole end record. A
 * session that stops between records is interrupted, one cut inside a record is damaged, and
 * damage is also reported for the list as a whole.
 */
#include "data/session/session_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/session/log_kinds.h"
#include "data/session/session_log.h"
#include "platform/clock.h"
#include "platform/data_folder.h"
#include "support/layout_bytes.h"
#include "support/temp_folder.h"

namespace session {
namespace {

using testing_support::TempFolder;

// What a session's Start or End holds when its stamp is absent or was cut short.
const TLogStamp kZero{};
// The stamps of the worked example, which the builders below use unless a test gives its own.
const TLogStamp kStart{21, 12, 1997, 10, 30, 5};
const TLogStamp kEnd{21, 12, 1997, 10, 41, 0};

using testing_support::AbortText;
using testing_support::MarkText;
using testing_support::RightText;
using testing_support::WrongText;

// Gives the twelve bytes of a stamp; the cut positions in the tests below count on that size.
std::string StampBytes(const TLogStamp& s) {
  return testing_support::LogStamp(s.Day, s.Month, s.Year, s.Hour, s.Minute, s.Second);
}

// The records, written out from the log's layout.
std::string Start(std::string_view pupil, std::string_view className, std::uint8_t test, TLogStamp stamp = kStart) {
  return testing_support::StartRecord(pupil, className, test, StampBytes(stamp));
}
std::string Right() { return testing_support::RightRecord(); }
std::string Wrong(std::string_view answer) { return testing_support::WrongRecord(answer); }
std::string Abort(TLogStamp stamp = kEnd) { return testing_support::AbortRecord(StampBytes(stamp)); }
std::string Mark(std::string_view digit, TLogStamp stamp = kEnd) {
  return testing_support::MarkRecord(digit, StampBytes(stamp));
}

// The start text as the reader keeps it.
std::string HeaderOf(std::string_view pupil, std::string_view className) {
  return testing_support::StartText(pupil, className);
}

// Copies the answers into a vector, so that they can be compared with a written-out list in one
// check.
std::vector<std::string> Texts(const TAnswerTexts& texts) { return {texts.begin(), texts.end()}; }

// The pupils of the listed sessions, in list order.
std::vector<std::string> Headers(const TSessionList& list) {
  std::vector<std::string> headers;
  for (const TSessionRecord& s : list.Sessions) headers.push_back(s.Header);
  return headers;
}

// Reads from a buffer exactly as long as the log, so that the sanitizer sees
// any read past its end.
TSessionList ReadExactly(std::string_view log, std::uint8_t test, std::string_view className) {
  // The buffer is freed on return while the tests go on using the list, so the list must not point
  // into the log. An empty log gets one spare byte, which the view of length 0 leaves out.
  const auto buffer = std::make_unique<char[]>(log.size() + (log.empty() ? 1 : 0));
  std::copy(log.begin(), log.end(), buffer.get());
  return ReadSessions(std::string_view(buffer.get(), log.size()), test, className);
}

TEST(SessionReader, ReadsTheWorkedExampleBack) {
  // The literal is split because a hex escape takes every hex digit that follows: "\x02" joined to
  // "12" would be read as one escape.
  static const char kLog[] =
      "\x0C\x1A"
      "Ivanov (5A)"
      "\x07"
      "\x15\x00\x0C\x00\xCD\x07\x0A\x00\x1E\x00\x05\x00"
      "\x01\x01"
      "\x03\x02"
      "12"
      "\x02\x0C"
      "3"
      "\x15\x00\x0C\x00\xCD\x07\x0A\x00\x29\x00\x00\x00";
  // The length is given because the bytes contain zeros, at which a plain C string would end; the
  // 1 taken off is the literal's own terminator.
  const std::string bytes(kLog, sizeof kLog - 1);
  // The start record is 1 length byte, 12 bytes of kind and text, 1 test byte and 12 stamp bytes,
  // 26 in all. The right answer takes 2, the wrong one 4 and the mark 3 + 12.
  ASSERT_EQ(bytes.size(), 26u + 2 + 4 + 15);
  const TSessionList list = ReadExactly(bytes, 7, "5A");
  EXPECT_FALSE(list.DataDamaged);
  ASSERT_EQ(list.Sessions.size(), 1u);
  const TSessionRecord& s = list.Sessions[0];
  EXPECT_EQ(s.Header, HeaderOf("Ivanov", "5A"));
  EXPECT_EQ(s.Test, 7);
  EXPECT_EQ(s.Start, kStart);
  // Newest first: the mark was written last and stands in front.
  EXPECT_EQ(Texts(s.Answers), (std::vector<std::string>{MarkText("3"), WrongText("12"), RightText()}));
  EXPECT_EQ(s.End, kEnd);
  EXPECT_FALSE(s.Interrupted);
  EXPECT_FALSE(s.Damaged);
}

TEST(SessionReader, ListsOnlyTheTestAskedForInFileOrder) {
  const TLogStamp later{22, 12, 1997, 9, 0, 0};
  // Sessions of tests 3 and 7 alternate, so either reading has to step over a whole session of the
  // other test between its own two.
  const std::string log = Start("Petrov", "5A", 3) + Right() + Mark("5") + Start("Ivanov", "5A", 7) + Wrong("12") +
                          Mark("1") + Start("Orlova", "5A", 3) + Abort() + Start("Sidorov", "5A", 7, later) + Right() +
                          Right() + Abort(later);

  const TSessionList seven = ReadExactly(log, 7, "5A");
  EXPECT_FALSE(seven.DataDamaged);
  EXPECT_EQ(Headers(seven), (std::vector<std::string>{HeaderOf("Ivanov", "5A"), HeaderOf("Sidorov", "5A")}));
  ASSERT_EQ(seven.Sessions.size(), 2u);
  EXPECT_EQ(Texts(seven.Sessions[0].Answers), (std::vector<std::string>{MarkText("1"), WrongText("12")}));
  EXPECT_EQ(Texts(seven.Sessions[1].Answers), (std::vector<std::string>{AbortText(), RightText(), RightText()}));
  EXPECT_EQ(seven.Sessions[1].Start, later);
  EXPECT_EQ(seven.Sessions[1].End, later);

  EXPECT_EQ(Headers(ReadExactly(log, 3, "5A")),
            (std::vector<std::string>{HeaderOf("Petrov", "5A"), HeaderOf("Orlova", "5A")}));
  // A test without sessions gives an empty list.
  EXPECT_TRUE(ReadExactly(log, 5, "5A").Sessions.empty());
}

TEST(SessionReader, KeepsOnlyTheClassWhoseNameEndsTheHeader) {
  // "Ann (5)" of class 15 holds the text " (5)" too, but not at its end.
  const std::string log = Start("Ivanov", "5", 7) + Mark("4") + Start("Petrov", "15", 7) + Mark("3") +
                          Start("Ann (5)", "15", 7) + Mark("2") + Start("Orlova", "A5", 7) + Mark("5") +
                          Start("Sidorov", "5", 7) + Abort();
  struct Case {
    const char* className;
    std::vector<std::string> headers;
  };
  // Class 5 must not bring in 15 or A5, which merely contain the digit, and class 1 must not match
  // the beginning of 15. The empty name finds nothing, since no session in this log has an empty
  // class.
  const Case cases[] = {
      {"5", {HeaderOf("Ivanov", "5"), HeaderOf("Sidorov", "5")}},
      {"15", {HeaderOf("Petrov", "15"), HeaderOf("Ann (5)", "15")}},
      {"A5", {HeaderOf("Orlova", "A5")}},
      {"1", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    const TSessionList list = ReadExactly(log, 7, c.className);
    EXPECT_FALSE(list.DataDamaged);
    EXPECT_EQ(Headers(list), c.headers);
  }
}

TEST(SessionReader, AnInterruptedSessionDoesNotSwallowTheNextOne) {
  const TLogStamp later{21, 12, 1997, 11, 0, 0};
  // Ivanov's session has no end record, so only Petrov's start record shows that it is over.
  const std::string log = Start("Ivanov", "5A", 7) + Right() + Wrong("12") +  // the program stopped here
                          Start("Petrov", "5A", 7, later) + Right() + Mark("5", later);
  const TSessionList list = ReadExactly(log, 7, "5A");
  EXPECT_FALSE(list.DataDamaged);
  ASSERT_EQ(list.Sessions.size(), 2u);

  const TSessionRecord& cut = list.Sessions[0];
  EXPECT_EQ(cut.Header, HeaderOf("Ivanov", "5A"));
  EXPECT_TRUE(cut.Interrupted);
  EXPECT_FALSE(cut.Damaged);
  // The empty text in front takes the place of the missing end, and the two answers given before
  // the stop are kept.
  EXPECT_EQ(Texts(cut.Answers), (std::vector<std::string>{"", WrongText("12"), RightText()}));
  EXPECT_EQ(cut.End, kZero);

  const TSessionRecord& whole = list.Sessions[1];
  EXPECT_EQ(whole.Header, HeaderOf("Petrov", "5A"));
  EXPECT_FALSE(whole.Interrupted);
  EXPECT_EQ(whole.Start, later);
  EXPECT_EQ(Texts(whole.Answers), (std::vector<std::string>{MarkText("5"), RightText()}));
  EXPECT_EQ(whole.End, later);
}

TEST(SessionReader, AnInterruptedSessionOfAnotherClassOrTestIsPassedOver) {
  // Two sessions without an end come first, one of another class and one of another test. The
  // reader must notice the next start record even in a session it does not list, or Ivanov's would
  // be lost with them.
  const std::string log =
      Start("Petrov", "6B", 7) + Right() + Start("Orlova", "5A", 2) + Start("Ivanov", "5A", 7) + Right() + Mark("5");
  const TSessionList list = ReadExactly(log, 7, "5A");
  EXPECT_FALSE(list.DataDamaged);
  EXPECT_EQ(Headers(list), (std::vector<std::string>{HeaderOf("Ivanov", "5A")}));
  ASSERT_EQ(list.Sessions.size(), 1u);
  EXPECT_FALSE(list.Sessions[0].Interrupted);
}

TEST(SessionReader, ALogEndingAfterAWholeAnswerEndsAnInterruptedSession) {
  // The log stops right after the start record, after one answer and after two. All of these are
  // record boundaries, so nothing counts as damage.
  for (const std::string& tail : {std::string(), Right(), Right() + Wrong("x")}) {
    const TSessionList list = ReadExactly(Start("Ivanov", "5A", 7) + tail, 7, "5A");
    EXPECT_FALSE(list.DataDamaged);
    ASSERT_EQ(list.Sessions.size(), 1u);
    EXPECT_TRUE(list.Sessions[0].Interrupted);
    EXPECT_FALSE(list.Sessions[0].Damaged);
    EXPECT_EQ(list.Sessions[0].Answers.front(), "");
    EXPECT_EQ(list.Sessions[0].End, kZero);
  }
}

TEST(SessionReader, ALogCutInsideARecordIsDamagedAndKeepsWhatCameBefore) {
  const std::string first = Start("Petrov", "5A", 7) + Right() + Mark("5");
  const std::string start = Start("Ivanov", "5A", 7);
  const std::string right = Right();
  const std::string wrong = Wrong("abc");
  const std::string mark = Mark("3");
  const std::string log = first + start + right + wrong + mark;

  struct Case {
    const char* where;
    std::size_t length;                          // of the log left
    std::vector<std::string> cutSessionAnswers;  // empty: the cut session is not listed
  };
  // Offsets of the wrong record and of the mark, from which the cuts below are measured.
  const std::size_t wrongAt = first.size() + start.size() + right.size();
  const std::size_t markAt = wrongAt + wrong.size();
  // The 13 taken off are the test byte and the 12 stamp bytes. Wrong("abc") is 5 bytes long, so
  // wrongAt + 3 leaves its length, its kind and the letter a. The mark has 3 bytes before its
  // stamp, so markAt + 3 + 6 cuts that stamp in half.
  const Case cases[] = {
      {"after the start record's length byte", first.size() + 1, {}},
      {"inside the start text", first.size() + 5, {}},
      {"before the test byte", first.size() + start.size() - 13, {}},  // a cut inside the start stamp: below
      {"after the wrong record's length byte", wrongAt + 1, {"", RightText()}},
      {"inside the wrong answer", wrongAt + 3, {"", RightText()}},
      {"inside the mark text", markAt + 2, {"", WrongText("abc"), RightText()}},
      {"inside the end stamp", markAt + 3 + 6, {"", WrongText("abc"), RightText()}},
      {"before the end stamp's last byte", log.size() - 1, {"", WrongText("abc"), RightText()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const TSessionList list = ReadExactly(std::string_view(log).substr(0, c.length), 7, "5A");
    EXPECT_TRUE(list.DataDamaged);
    // A session cut before its test byte cannot be matched to a test and is left out, so only
    // Petrov's remains.
    ASSERT_EQ(list.Sessions.size(), c.cutSessionAnswers.empty() ? 1u : 2u);
    EXPECT_EQ(list.Sessions[0].Header, HeaderOf("Petrov", "5A"));
    EXPECT_EQ(Texts(list.Sessions[0].Answers), (std::vector<std::string>{MarkText("5"), RightText()}));
    EXPECT_FALSE(list.Sessions[0].Damaged);
    if (c.cutSessionAnswers.empty()) continue;
    const TSessionRecord& cut = list.Sessions[1];
    EXPECT_EQ(cut.Header, HeaderOf("Ivanov", "5A"));
    EXPECT_EQ(cut.Start, kStart);
    // A record that was cut adds nothing: a mark whose stamp is incomplete is dropped too,
    // although its digit was still there.
    EXPECT_EQ(Texts(cut.Answers), c.cutSessionAnswers);
    EXPECT_EQ(cut.End, kZero);
    EXPECT_TRUE(cut.Damaged);
    // Damaged and interrupted exclude each other: the log broke off inside a record, not between
    // two.
    EXPECT_FALSE(cut.Interrupted);
  }
}

TEST(SessionReader, ACutSessionOfAnotherTestIsNotListedButStillReported) {
  const std::string log = Start("Petrov", "5A", 7) + Abort() + Start("Ivanov", "5A", 3) + Right();
  // Taking one byte off leaves only the length byte of the right answer, in a session of test 3.
  // The damage concerns the whole log, so a reading for test 7 reports it too.
  const TSessionList list = ReadExactly(std::string_view(log).substr(0, log.size() - 1), 7, "5A");
  EXPECT_TRUE(list.DataDamaged);
  EXPECT_EQ(Headers(list), (std::vector<std::string>{HeaderOf("Petrov", "5A")}));
}

// Bytes that begin no session are stepped over to the next sound session,
// which is read with every one after it.
TEST(SessionReader, WhereNoStartRecordBeginsASessionTheReadingStepsOver) {
  const std::string first = Start("Petrov", "5A", 7) + Mark("4");
  const std::string later = Start("Ivanov", "5A", 7) + Mark("5");
  // Sound records that lack a start, an empty text, and a run in which every pair of bytes looks
  // like the beginning of a start record: 1A is the start kind and also a possible length, 26.
  for (const std::string& stray : {Right(), Wrong("x"), Mark("3"), std::string(1, '\0'), std::string(300, '\x1A')}) {
    const TSessionList list = ReadExactly(first + stray + later, 7, "5A");
    EXPECT_TRUE(list.DataDamaged);
    EXPECT_EQ(list.Damage, TLogDamage::kNotASession);
    // A stretch runs from its first stray byte up to, but not including, the next sound session.
    // Even the 300 bytes count as one stretch, not as one for each failed attempt.
    EXPECT_EQ(list.Stretches,
              (std::vector<TDamagedStretch>{{TLogDamage::kNotASession, first.size(), first.size() + stray.size()}}));
    EXPECT_EQ(Headers(list), (std::vector<std::string>{HeaderOf("Petrov", "5A"), HeaderOf("Ivanov", "5A")}));
    EXPECT_FALSE(list.Sessions[1].Damaged);
  }
}

TEST(SessionReader, EveryCutOfALogGivesADefinedResult) {
  // Record boundaries of a log of three sessions; a cut anywhere else is damage.
  const std::vector<std::string> records = {
      Start("Petrov", "5A", 7), Right(), Wrong("Москва"_cp), Mark("4"), Start("Orlova", "6B", 7), Wrong(""), Abort(),
      Start("Ivanov", "5A", 7), Right(), Mark("0"),
  };
  std::string log;
  std::vector<std::size_t> boundaries = {0};
  // Adds the record and notes the offset at which it ends, so boundaries[n] is the length of the
  // first n records.
  for (const std::string& r : records) boundaries.push_back((log += r).size());

  // Runs from the empty log up to and including the whole one; both ends are boundaries.
  for (std::size_t length = 0; length <= log.size(); ++length) {
    SCOPED_TRACE(length);
    const TSessionList list = ReadExactly(std::string_view(log).substr(0, length), 7, "5A");
    const bool atBoundary = std::find(boundaries.begin(), boundaries.end(), length) != boundaries.end();
    EXPECT_EQ(list.DataDamaged, !atBoundary);
    // Only two of the three sessions are of class 5A.
    EXPECT_LE(list.Sessions.size(), 2u);
    for (const TSessionRecord& s : list.Sessions) {
      ASSERT_FALSE(s.Answers.empty());
      // The front text is empty exactly when the session has no whole end record.
      EXPECT_EQ(s.Answers.front().empty(), s.Interrupted || s.Damaged);
    }
    // The first four records are Petrov's whole session. From there on, no later cut may change
    // what is read of it.
    if (length >= boundaries[4]) {
      ASSERT_FALSE(list.Sessions.empty());
      EXPECT_EQ(Texts(list.Sessions[0].Answers),
                (std::vector<std::string>{MarkText("4"), WrongText("Москва"_cp), RightText()}));
    }
  }
  const TSessionList whole = ReadExactly(log, 7, "5A");
  ASSERT_EQ(whole.Sessions.size(), 2u);
  EXPECT_EQ(Texts(whole.Sessions[1].Answers), (std::vector<std::string>{MarkText("0"), RightText()}));
}

TEST(SessionReader, MixedRecordsAndNoiseNeverReadOutsideTheLog) {
  // The seed is fixed and the standard defines this generator's sequence, so a round that fails
  // can be repeated.
  std::mt19937 random(866);
  for (int round = 0; round < 3000; ++round) {
    std::string log;
    const int pieces = static_cast<int>(random() % 12);
    for (int i = 0; i < pieces; ++i) {
      switch (random() % 7) {
        // Test 0 or 1 at random, while the reading asks for test 1, so some sessions have to be
        // passed over.
        case 0: log += Start("P", "", static_cast<std::uint8_t>(random() % 2)); break;
        case 1: log += Right(); break;
        case 2: log += Wrong(std::string(random() % 4, 'x')); break;
        case 3: log += Mark("3"); break;
        case 4: log += Abort(); break;
        // One byte of any value, which can throw the reading out of step with the records after
        // it.
        case 5: log.push_back(static_cast<char>(random())); break;
        // Favours the start kind and values below 32, which can pass as a length or a kind and so
        // lead the reader further into the noise than arbitrary bytes would.
        default: log.push_back(random() % 2 ? testing_support::kStartKind : static_cast<char>(random() % 32)); break;
      }
    }
    const TSessionList list = ReadExactly(log, 1, "");
    for (const TSessionRecord& s : list.Sessions) {
      // Sessions are only ever written with this header, so a listed session with another one
      // would have been made up from noise.
      EXPECT_EQ(s.Header, HeaderOf("P", ""));
      EXPECT_EQ(s.Test, 1);
      ASSERT_FALSE(s.Answers.empty());
      EXPECT_EQ(s.Answers.front().empty(), s.Interrupted || s.Damaged);
      EXPECT_FALSE(s.Interrupted && s.Damaged);
      // This holds one way only: the log may be damaged while no listed session is, for example by
      // stray bytes between sessions.
      if (s.Damaged) {
        EXPECT_TRUE(list.DataDamaged);
      }
    }
  }
}

TEST(SessionReader, AnEmptyOrMissingLogHasNoSessionsAndNoDamage) {
  TempFolder dir;
  platform::TDiskFolder folder(dir.Path());
  // No file has been written yet; a missing log means that there are no sessions, not that
  // something is wrong.
  const TSessionList missing = LoadSessions(folder, 7, "5A");
  EXPECT_TRUE(missing.Sessions.empty());
  EXPECT_FALSE(missing.DataDamaged);

  dir.Write(kSessionLogName, "");
  const TSessionList empty = LoadSessions(folder, 7, "5A");
  EXPECT_TRUE(empty.Sessions.empty());
  EXPECT_FALSE(empty.DataDamaged);
}

TEST(SessionReader, LoadsWhatTheWriterWrote) {
  TempFolder dir;
  platform::TDiskFolder folder(dir.Path());
  platform::TFixedClock clock({1997, 12, 21}, {10, 30, 5, 0});
  TSessionLog log(folder, clock, false);
  ASSERT_TRUE(log.WriteLogRecord(lmStart, {.Test = 7, .PupilName = "Ivanov", .ClassName = "5A"}));
  ASSERT_TRUE(log.WriteLogRecord(lmWrong, {.Text = "12"}));
  // Moved on before the session ends, so that start and end have to come back as different stamps.
  clock.Set({1997, 12, 21}, {10, 41, 0, 0});
  // The abort ends the session and brings it from its journal into the log file, which the rename
  // below needs.
  ASSERT_TRUE(log.WriteLogRecord(lmAbort));
  // A file named in other capitals is found too.
  std::filesystem::rename(dir / kSessionLogName, dir / "STATIST.PRN");

  const TSessionList list = LoadSessions(folder, 7, "5A");
  EXPECT_FALSE(list.DataDamaged);
  ASSERT_EQ(list.Sessions.size(), 1u);
  EXPECT_EQ(list.Sessions[0].Start, kStart);
  EXPECT_EQ(list.Sessions[0].End, kEnd);
  EXPECT_EQ(Texts(list.Sessions[0].Answers), (std::vector<std::string>{AbortText(), WrongText("12")}));
}

TEST(SessionReader, ASessionCutInsideItsStartStampIsListedAsDamaged) {
  const std::string first = Start("Petrov", "5A", 7) + Right() + Mark("4");
  const std::string cut = Start("Ivanov", "5A", 7);
  // Leaves the test byte with 0, 7 and 11 of the 12 stamp bytes. The test is known in all three
  // cases, so the session can be listed.
  for (const std::size_t keep : {cut.size() - 12, cut.size() - 5, cut.size() - 1}) {
    SCOPED_TRACE(keep);
    const TSessionList list = ReadExactly(first + cut.substr(0, keep), 7, "5A");
    EXPECT_TRUE(list.DataDamaged);
    ASSERT_EQ(list.Sessions.size(), 2u);
    const TSessionRecord& s = list.Sessions[1];
    EXPECT_EQ(s.Header, HeaderOf("Ivanov", "5A"));
    EXPECT_TRUE(s.Damaged);
    // A stamp read in part is not kept: even with 11 of its 12 bytes there, all its fields are
    // zero.
    EXPECT_EQ(s.Start, TLogStamp{});
    EXPECT_EQ(s.End, TLogStamp{});
    EXPECT_EQ(Texts(s.Answers), std::vector<std::string>{""});
  }
  // Cut before its test byte, the session belongs to no test.
  const std::string header = cut.substr(0, cut.size() - 13);
  EXPECT_EQ(ReadExactly(first + header, 7, "5A").Sessions.size(), 1u);
}

TEST(SessionReader, AFilterKeepsTheSessionsItAccepts) {
  const std::string log =
      Start("A", "5A", 7) + Mark("4") + Start("B", "6B", 3) + Right() + Abort() + Start("C", "15A", 7) + Mark("5");
  // Accepts whatever it is handed, so sessions of different tests and classes come back together
  // in file order.
  const TSessionList every = ReadSessionsWhere(log, [](std::uint8_t, std::string_view) { return true; });
  EXPECT_EQ(Headers(every), (std::vector<std::string>{HeaderOf("A", "5A"), HeaderOf("B", "6B"), HeaderOf("C", "15A")}));
  EXPECT_EQ(every.Damage, TLogDamage::kNone);
  // The filter alone decides. It looks only at the test number, so classes 5A and 15A both stay.
  const TSessionList seven = ReadSessionsWhere(log, [](std::uint8_t test, std::string_view) { return test == 7; });
  EXPECT_EQ(Headers(seven), (std::vector<std::string>{HeaderOf("A", "5A"), HeaderOf("C", "15A")}));
}

TEST(SessionReader, TellsHowAndWhereTheLogIsDamaged) {
  const std::string whole = Start("A", "5A", 7) + Right() + Mark("4");
  // Has no end record, so the cases can cut it at various places or add a partial mark to it.
  const std::string next = Start("B", "5A", 7) + Wrong("abc");
  const struct {
    const char* name;
    std::string log;
    TLogDamage damage;
    // Where the damaged session or the stray bytes begin, not where the log was cut. The sound
    // session before them takes 21 + 2 + 15 = 38 bytes, so every damaged case expects 38. A log
    // without damage has 0.
    std::size_t at;
  } cases[] = {
      {"whole", whole, TLogDamage::kNone, 0},
      {"cut inside an answer", whole + next.substr(0, next.size() - 1), TLogDamage::kCut, whole.size()},
      {"cut inside the end stamp", whole + next + Mark("3").substr(0, 5), TLogDamage::kCut, whole.size()},
      {"cut inside a start text", whole + next.substr(0, 4), TLogDamage::kCut, whole.size()},
      {"cut inside a start stamp", whole + next.substr(0, 20), TLogDamage::kCut, whole.size()},
      {"no start record", whole + Right() + whole, TLogDamage::kNotASession, whole.size()},
      {"an empty text", whole + std::string(1, '\0'), TLogDamage::kNotASession, whole.size()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TSessionList list = ReadExactly(c.log, 7, "5A");
    EXPECT_EQ(list.Damage, c.damage);
    // DataDamaged must agree with Damage in every case, so callers may test either one.
    EXPECT_EQ(list.DataDamaged, c.damage != TLogDamage::kNone);
    EXPECT_EQ(list.DamageAt, c.at);
  }
}

TEST(SessionReader, AnUnreadableLogIsToldApart) {
  TempFolder temp;
  // A directory with the log's name is there but cannot be read as a file. That must not pass for
  // a missing log, which counts as undamaged.
  std::filesystem::create_directory(temp / "Statist.prn");
  const TSessionList list = LoadSessions(platform::TDiskFolder(temp.Path()), 7, "5A");
  EXPECT_TRUE(list.DataDamaged);
  EXPECT_EQ(list.Damage, TLogDamage::kUnreadable);
}

}  // namespace
}  // namespace session
