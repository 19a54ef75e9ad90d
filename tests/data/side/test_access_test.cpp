/*
 * Checks who may take a test and how earlier attempts are counted. ClassMayTakeTest compares a
 * class name with the test's list, while CountAttempts gathers a pupil's sessions from Statist.prn
 * and from journals still lying in the folder, and AttemptAllowed sets that count against the
 * limit. SessionsOfPupil lists the sessions found in the log itself. The tests write raw record
 * bytes into a temporary folder and read them back through a TDiskFolder, including damaged logs,
 * unreadable ones and one longer than a read piece.
 */
#include "data/side/test_access.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/session/session_journal.h"
#include "platform/cp866.h"
#include "platform/data_folder.h"
#include "support/layout_bytes.h"
#include "support/temp_folder.h"

namespace side {
namespace {

using namespace testing_support;

TEST(TestAccess, AClassMayTakeATestThatNamesItOrNamesNone) {
  // Default settings have an empty class list, which admits any name, even an empty one. Once a
  // list is given, the empty name is turned away like any other name not on it.
  TTestSettings open;
  EXPECT_TRUE(ClassMayTakeTest(open, "5A"));
  EXPECT_TRUE(ClassMayTakeTest(open, ""));
  TTestSettings given;
  given.Classes = {std::string("5А"_cp), "7B"};
  // Names must match byte for byte: letter case, a trailing space and look-alike letters all
  // count, and "5" does not match as the beginning of a longer name.
  const std::pair<std::string, bool> cases[] = {{std::string("5А"_cp), true},
                                                {"7B", true},
                                                {"5A", false},  // a Latin A for the Cyrillic one
                                                {std::string("5а"_cp), false},
                                                {"5", false},
                                                {std::string("15А"_cp), false},
                                                {"7B ", false},
                                                {"", false}};
  for (const auto& [name, may] : cases) EXPECT_EQ(ClassMayTakeTest(given, name), may) << cp866::ToUtf8(name);
}

// The order of the members matters: folder is built from dir.Path(), and members are initialised
// in the order they are declared.
struct TAttemptsFolder {
  TempFolder dir;
  platform::TDiskFolder folder{dir.Path()};
};

std::string Stamp(std::uint16_t minute) { return LogStamp(2, 9, 2024, 9, minute, 0); }

TEST(TestAccess, AttemptsCountTheLogAndTheJournalsOfSessionsNotInItOnce) {
  TAttemptsFolder f;
  // Of these eight sessions, those at minutes 0, 10, 20 and 54 belong to Ivanov, class 5, test 3.
  // How a session ended does not matter, so aborted, unfinished and zero-mark ones each use up an
  // attempt.
  f.dir.Write("Statist.prn",
              StartRecord("Ivanov", "5", 3, Stamp(0)) + RightRecord() + MarkRecord("5", Stamp(5)) +  // counted
                  StartRecord("Ivanov", "5", 3, Stamp(10)) + AbortRecord(Stamp(11)) +                // counted
                  StartRecord("Ivanov", "5", 3, Stamp(20)) + WrongRecord("x") +                 // unfinished: counted
                  StartRecord("Ivanov", "15", 3, Stamp(30)) + MarkRecord("4", Stamp(31)) +      // another class
                  StartRecord("Ivanov", "5", 4, Stamp(40)) + MarkRecord("4", Stamp(41)) +       // another test
                  StartRecord("Petrov", "5", 3, Stamp(50)) + MarkRecord("3", Stamp(51)) +       // another pupil
                  StartRecord("Ivanov Ivan", "5", 3, Stamp(52)) + MarkRecord("3", Stamp(53)) +  // another pupil
                  StartRecord("Ivanov", "5", 3, Stamp(54)) + MarkRecord("0", Stamp(55)));       // no mark: counted
  // Its start at minute 56 is not in the log, so this session adds the one running attempt.
  f.dir.Write(session::JournalName("pc1", 10, 0), StartRecord("Ivanov", "5", 3, Stamp(56)) + RightRecord());
  // A program that stopped after appending its session and before removing its journal.
  f.dir.Write(session::JournalName("pc2", 11, 0), StartRecord("Ivanov", "5", 3, Stamp(10)) + AbortRecord(Stamp(11)));
  // Adds to Petrov's count alone: one session in the log and this one make the 2 expected below.
  f.dir.Write(session::JournalName("pc3", 12, 0), StartRecord("Petrov", "5", 3, Stamp(57)));
  f.dir.Write(session::JournalName("pc4", 13, 0), "");
  // The literal is split because a hex escape takes in all hex digits that follow, so "\x05cut"
  // would read the c as part of the number. Neither this journal nor the empty one before it may
  // add an attempt.
  f.dir.Write(session::JournalName("pc5", 14, 0),
              "\x05"
              "cut");
  // Holds a matching start record, but a .side file is not a session journal; counting it would
  // make Running 2.
  f.dir.Write(".Statist.pc6.15.side", StartRecord("Ivanov", "5", 3, Stamp(58)));

  const TAttemptCount count = CountAttempts(f.folder, "Ivanov", "5", 3);
  // Four sessions from the log and one from pc1 make five. The pc2 journal repeats the session of
  // minute 10 and is left out, or the total would be six.
  EXPECT_EQ(count.InLog, 4u);
  EXPECT_EQ(count.Running, 1u);
  EXPECT_EQ(count.Total(), 5u);
  EXPECT_TRUE(count.LogComplete);
  EXPECT_EQ(CountAttempts(f.folder, "Petrov", "5", 3).Total(), 2u);
  EXPECT_EQ(CountAttempts(f.folder, "Ivanov", "15", 3).Total(), 1u);
  EXPECT_EQ(CountAttempts(f.folder, "Sidorov", "5", 3).Total(), 0u);

  const struct {
    std::uint32_t limit;
    bool allowed;
  } cases[] = {{0, true}, {1, false}, {5, false}, {6, true}, {100, true}};
  // A limit of 0 means no limit. Otherwise the attempts already made must be below it: with five
  // made, a limit of 5 refuses the next one and 6 lets it start.
  for (const auto& c : cases) {
    TTestSettings settings;
    settings.Attempts = c.limit;
    EXPECT_EQ(AttemptAllowed(settings, count), c.allowed) << c.limit;
  }
}

TEST(TestAccess, DamageHidesNoAttemptAndALogThatCannotBeReadHoldsALimit) {
  TAttemptsFolder f;
  const std::string whole = StartRecord("Ivanov", "5", 3, Stamp(0)) + MarkRecord("5", Stamp(5));
  // Bytes that begin no session, then a session the statistics no longer
  // list, then one cut by the log's end: every start record counts.
  f.dir.Write("Statist.prn", whole +
                                 "\x03"
                                 "abc" +
                                 whole + whole.substr(0, whole.size() - 4));
  const TAttemptCount count = CountAttempts(f.folder, "Ivanov", "5", 3);
  EXPECT_EQ(count.InLog, 3u);
  EXPECT_TRUE(count.LogComplete);
  // The sessions come in log order, and the two with identical bytes stay separate entries; only a
  // journal's copy of a logged session is folded into it.
  const TPupilSessions sessions = SessionsOfPupil(f.folder, "Ivanov", "5");
  ASSERT_EQ(sessions.Sessions.size(), 3u);
  EXPECT_TRUE(sessions.Sessions[0].Marked);
  EXPECT_TRUE(sessions.Sessions[1].Marked);
  EXPECT_FALSE(sessions.Sessions[2].Marked);  // its mark record is cut
  EXPECT_EQ(sessions.Sessions[2].Start, session::DecodeStamp(Stamp(0)));
  TTestSettings limited;
  limited.Attempts = 10;
  EXPECT_TRUE(AttemptAllowed(limited, count));

  TAttemptsFolder unreadable;
  // A folder under the log's name exists but cannot be read as a file, which differs from having
  // no log at all.
  std::filesystem::create_directory(unreadable.dir / "Statist.prn");
  const TAttemptCount unknown = CountAttempts(unreadable.folder, "Ivanov", "5", 3);
  EXPECT_FALSE(unknown.LogComplete);
  // With LogComplete false the count is only a lower bound, so a limit refuses even though 10
  // attempts were not seen. Settings without a limit do not depend on the count and still allow
  // the test.
  EXPECT_FALSE(AttemptAllowed(limited, unknown));
  EXPECT_TRUE(AttemptAllowed(TTestSettings{}, unknown));

  TAttemptsFolder empty;
  const TAttemptCount none = CountAttempts(empty.folder, "Ivanov", "5", 3);
  EXPECT_EQ(none.Total(), 0u);
  // A missing log is a complete one with no sessions, so a first attempt in a new folder is not
  // held back.
  EXPECT_TRUE(none.LogComplete);
  EXPECT_TRUE(AttemptAllowed(limited, none));
}

// A start record whose session runs over the pieces the log is read in, and
// one split between two pieces, are found and read to their ends.
TEST(TestAccess, SessionsAreFoundAcrossThePiecesTheLogIsReadIn) {
  TAttemptsFolder f;
  std::string log;
  const std::string other = StartRecord("Petrov", "5", 3, Stamp(1)) + MarkRecord("4", Stamp(2));
  while (log.size() < (std::size_t{1} << 20) - 5) log += other;
  // The loop has already reached this size, so resize can only cut, possibly in the middle of a
  // Petrov session. Ivanov's start record then begins at offset 1048571, five bytes before the
  // 1048576 boundary.
  log.resize((std::size_t{1} << 20) - 5, '\x01');  // the next start record crosses the first piece's end
  std::string answers;
  for (int i = 0; i < 700000; ++i) answers += RightRecord();  // longer than a piece
  log += StartRecord("Ivanov", "5", 7, Stamp(3)) + answers + MarkRecord("5", Stamp(4));
  f.dir.Write("Statist.prn", log);
  const TPupilSessions sessions = SessionsOfPupil(f.folder, "Ivanov", "5");
  ASSERT_EQ(sessions.Sessions.size(), 1u);
  EXPECT_EQ(sessions.Sessions[0].Test, 7);
  EXPECT_EQ(sessions.Sessions[0].Start, session::DecodeStamp(Stamp(3)));
  // The mark record lies behind 700000 answers, so Marked is true only if reading goes on through
  // the following pieces to the session's end.
  EXPECT_TRUE(sessions.Sessions[0].Marked);
}

}  // namespace
}  // namespace side
