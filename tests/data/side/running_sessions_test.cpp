// The sessions under way as the teacher's view of the lab reads them from
// the journals and their companions: held by a running program or stopped,
// with or without a sound companion, and whatever else lies under a
// journal's name; and the end of the log with a session cut short.
#include "data/side/running_sessions.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/bank/item_index.h"
#include "data/session/journal_names.h"
#include "data/side/lab_watch.h"
#include "data/side/side_file_names.h"
#include "data/side/side_journal.h"
#include "data/side/test_side_cache.h"
#include "platform/data_folder.h"
#include "support/layout_bytes.h"
#include "support/temp_folder.h"
#include "support/test_accounts.h"

namespace side {
namespace {

using namespace testing_support;

const std::vector<std::string> kClasses = {"5A"};

std::string Stamp(std::uint16_t minute) { return LogStamp(4, 9, 2024, 12, minute, 0); }

struct TLab {
  TempFolder dir;
  platform::TDiskFolder folder{dir.Path()};
  platform::TDiskFolder pupilsProgram{dir.Path()};  // another program on the folder
  const std::string journal = session::JournalName("pc1", 77, 0);
  const std::string running = StartRecord("Ivanov", "5A", 6, Stamp(0)) + RightRecord() + WrongRecord("7");
  std::unique_ptr<platform::TFolderLock> held;

  void Hold() { held = pupilsProgram.Lock(journal, platform::TLockKind::kExclusive, platform::TLockWait::kTry); }
  // The companion's lines as the pupil's program writes them: a timed session of test 6.
  std::string Companion() {
    TempFolder scratch;
    platform::TDiskFolder writer(scratch.Path());
    TSideJournal companion(writer, journal);
    companion.Open({6, {{0, std::nullopt}, {1, 0x51}, {2, std::nullopt}}}, 1200);
    companion.RecordAnswer({0, std::nullopt, 1, 1}, 30);
    companion.RecordAnswer({1, 0x51, 0, 2}, 75);
    return scratch.Read(companion.Name());
  }
  TRunningSessions Read() const { return ReadRunningSessions(folder, kClasses); }
};

TEST(RunningSessions, AJournalHeldByItsProgramRunsAndOneNoLongerHeldHasStopped) {
  for (const bool heldByItsProgram : {true, false}) {
    SCOPED_TRACE(heldByItsProgram);
    TLab lab;
    lab.dir.Write(lab.journal, lab.running);
    if (heldByItsProgram) lab.Hold();
    const TRunningSessions found = lab.Read();
    EXPECT_FALSE(found.LocksUnknown);
    ASSERT_EQ(found.Sessions.size(), 1u);
    const TRunningSession& session = found.Sessions[0];
    EXPECT_EQ(session.Journal, lab.journal);
    EXPECT_EQ(session.Computer, "pc1");
    EXPECT_EQ(session.Pupil, "Ivanov");
    EXPECT_EQ(session.ClassName, "5A");
    EXPECT_EQ(session.Session.Test, 6);
    EXPECT_EQ(session.Answered, 2u);
    EXPECT_EQ(session.Right, 1u);
    EXPECT_FALSE(session.Ended);
    EXPECT_EQ(session.Stopped, !heldByItsProgram);
    EXPECT_EQ(session.Side, std::nullopt);
  }
}

TEST(RunningSessions, WhatTheCompanionSaysIsShownAndADamagedOneIsLeftOut) {
  struct TCase {
    const char* What;
    std::function<std::string(const std::string& lines)> Companion;
    std::size_t Points;  // what the side record holds; 0: no side record
    std::optional<std::uint64_t> Allowed;
  };
  const std::vector<TCase> cases = {
      {"whole", [](const std::string& lines) { return lines; }, 2, 1200},
      {"a bad line among them",
       [](const std::string& lines) { return lines.substr(0, lines.find('\n') + 1) + "garbage\n"; }, 0, 1200},
      {"its last line cut by a stop", [](const std::string& lines) { return lines.substr(0, lines.size() - 9); }, 1,
       1200},
      {"no opening line", [](const std::string& lines) { return lines.substr(lines.find('\n') + 1); }, 0, {}},
      {"garbage", [](const std::string&) { return std::string("\x01\xFF{{{\n"); }, 0, {}},
      {"empty", [](const std::string&) { return std::string(); }, 0, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TLab lab;
    lab.dir.Write(lab.journal, lab.running);
    lab.dir.Write(SideJournalName(lab.journal), c.Companion(lab.Companion()));
    lab.Hold();
    const TRunningSessions found = lab.Read();
    ASSERT_EQ(found.Sessions.size(), 1u);  // the session is shown all the same
    const TRunningSession& session = found.Sessions[0];
    EXPECT_EQ(session.Answered, 2u);
    EXPECT_EQ(session.Side.has_value(), c.Allowed.has_value());
    if (session.Side) {
      EXPECT_EQ(session.Side->Points.size(), c.Points);
    }
    EXPECT_EQ(session.SecondsAllowed, c.Allowed);
  }
}

// Only a journal that holds one sound session is shown: not one on its way
// to the log, nor one moved aside, nor anything else under a journal's name.
TEST(RunningSessions, OnlyAJournalOfOneSoundSessionIsShown) {
  struct TCase {
    const char* What;
    std::function<void(TLab&)> Make;
    bool Shown;
    bool Ended = false;
  };
  const std::vector<TCase> cases = {
      {"its end record written", [](TLab& lab) { lab.dir.Write(lab.journal, lab.running + MarkRecord('4', Stamp(5))); },
       true, true},
      {"its last record cut by a stop",
       [](TLab& lab) {
         lab.dir.Write(lab.journal, lab.running +
                                        "\x05"
                                        "\x02"
                                        "cu");
       },
       true},
      {"on its way to the log",
       [](TLab& lab) {
         lab.dir.Write(lab.journal, lab.running + MarkRecord('4', Stamp(5)));
         lab.dir.Write(session::LoggedNoteName(lab.journal), "");
       },
       false},
      {"moved aside as no session",
       [](TLab& lab) {
         lab.dir.Write(lab.journal, lab.running);
         lab.dir.Write(session::RejectedName(lab.journal), lab.running);
       },
       false},
      {"only the start of a start record", [](TLab& lab) { lab.dir.Write(lab.journal, lab.running.substr(0, 3)); },
       false},
      {"two sessions", [](TLab& lab) { lab.dir.Write(lab.journal, lab.running + lab.running); }, false},
      {"bytes of no session", [](TLab& lab) { lab.dir.Write(lab.journal, "\x07garbage of any kind"); }, false},
      {"a folder", [](TLab& lab) { std::filesystem::create_directory(lab.dir / lab.journal); }, false},
      {"a link to a journal elsewhere",
       [](TLab& lab) {
         lab.dir.Write("elsewhere", lab.running);
         std::filesystem::create_symlink(lab.dir / "elsewhere", lab.dir / lab.journal);
       },
       false},
      {"a link to a device", [](TLab& lab) { std::filesystem::create_symlink("/dev/zero", lab.dir / lab.journal); },
       false},
      {"a pipe nobody writes to", [](TLab& lab) { ::mkfifo(lab.dir.PathOf(lab.journal).c_str(), 0644); }, false},
      {"a huge file",
       [](TLab& lab) {
         lab.dir.Write(lab.journal, lab.running);
         std::filesystem::resize_file(lab.dir / lab.journal, std::uint64_t{1} << 31);
       },
       false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TLab lab;
    c.Make(lab);
    lab.Hold();
    // A second PC's session beside it is shown whatever this one is.
    const std::string other = session::JournalName("pc2", 5, 1);
    lab.dir.Write(other, StartRecord("Petrov", "5A", 6, Stamp(1)));
    const TRunningSessions found = lab.Read();
    ASSERT_EQ(found.Sessions.size(), c.Shown ? 2u : 1u);
    EXPECT_EQ(found.Sessions.back().Journal, other);
    if (c.Shown) {
      EXPECT_EQ(found.Sessions[0].Ended, c.Ended);
    }
  }
}

// The teacher's account reads the journals the pupils' accounts made; one it
// cannot read is left out, and the rest are shown.
TEST(RunningSessions, AJournalTheTeachersAccountCannotReadIsLeftOut) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to read as another account";
  TLab lab;
  ASSERT_EQ(::chmod(lab.dir.Path().c_str(), 0755), 0);
  lab.dir.Write(lab.journal, lab.running);
  ASSERT_EQ(::chmod(lab.dir.PathOf(lab.journal).c_str(), 0600), 0);
  const std::string readable = session::JournalName("pc2", 5, 1);
  lab.dir.Write(readable, lab.running);
  ASSERT_EQ(::chmod(lab.dir.PathOf(readable).c_str(), 0644), 0);
  const TAccountRun run = RunAs(Nobody(), [&] {
    const platform::TDiskFolder folder(lab.dir.Path());
    std::string seen;
    for (const TRunningSession& session : ReadRunningSessions(folder, kClasses).Sessions)
      seen += session.Computer + " ";
    return seen;
  });
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Output, "pc2 ");
}

// The sessions of the last hour come from the log's end, newest first; one
// cut inside its last record is not shown, one without its end record
// counts from its start.
TEST(RunningSessions, TheLogsEndGivesTheSessionsOfTheLastHourAndPassesOverOneCutShort) {
  TLab lab;
  const std::string early = StartRecord("Sidorov", "5A", 6, LogStamp(4, 9, 2024, 10, 0, 0)) + RightRecord() +
                            MarkRecord('5', LogStamp(4, 9, 2024, 10, 30, 0));
  const std::string marked = StartRecord("Ivanov", "5A", 6, Stamp(0)) + RightRecord() + MarkRecord('4', Stamp(10));
  const std::string unended = StartRecord("Petrov", "5A", 6, Stamp(20)) + WrongRecord("7");
  const std::string cut = StartRecord("Orlov", "5A", 6, Stamp(30)) + RightRecord() + MarkRecord('3', Stamp(35));
  lab.dir.Write("Class.dat", ClassRecord("5A", 1));
  lab.dir.Write("Statist.prn", early + marked + unended + cut.substr(0, cut.size() - 4));
  const bank::TItemIndex index;
  TTestSideCache sides;
  TLabWatch watch(lab.folder, index, sides);
  watch.Look({{2024, 9, 4}, {12, 40, 0, 0}});
  std::vector<std::string> pupils;
  for (const TEndedSession& ended : watch.Ended()) pupils.push_back(ended.Pupil);
  EXPECT_EQ(pupils, (std::vector<std::string>{"Petrov", "Ivanov"}));
  ASSERT_EQ(watch.Ended().size(), 2u);
  EXPECT_EQ(watch.Ended()[0].At, *session::SecondsOf({4, 9, 2024, 12, 20, 0}));
  EXPECT_EQ(watch.Ended()[1].Answers.Right, 1u);
  EXPECT_TRUE(watch.Running().empty());
}

}  // namespace
}  // namespace side
