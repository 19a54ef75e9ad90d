#include "data/session/session_journal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "data/session/session_log.h"
#include "platform/clock.h"
#include "platform/data_folder.h"
#include "support/failing_folder.h"
#include "support/layout_bytes.h"
#include "support/temp_folder.h"

namespace session {
namespace {

using namespace testing_support;

const std::string kStamp = LogStamp(4, 9, 2024, 12, 0, 0);

// What the take-in hook was handed, with what the log held at that moment.
struct TTakeIn {
  std::string Journal;
  std::string Bytes;
  std::string LogThen;
  bool operator==(const TTakeIn&) const = default;
};

struct TFolder {
  TempFolder dir;
  platform::TDiskFolder folder{dir.Path()};
  std::vector<TTakeIn> calls;
  TJournalTakeIn TakeIn() {
    return [this](platform::TDataFolder&, std::string_view journal, std::string_view bytes) {
      calls.push_back({std::string(journal), std::string(bytes), Log()});
    };
  }
  std::string Log() const { return dir.Has(kSessionLogName) ? dir.Read(kSessionLogName) : std::string(); }
  std::vector<std::string> Journals() const { return folder.NamesStartingWith(kJournalPrefix); }
};

const std::string kStart = StartRecord("Ivanov", "5A", 3, kStamp);
const std::string kSession = kStart + RightRecord() + MarkRecord("5", kStamp);
const std::string kCut =
    "\x05"
    "\x02"
    "cu";  // a wrong answer the stop cut short

TEST(JournalNames, HoldHostProcessAndARandomPartAndTheFilesBesideFollowThem) {
  const std::string name = JournalName("pc 7/ü", 4411, 0x3f2a);
  EXPECT_EQ(name, ".Statist.pc7.4411.0000000000003f2a.jnl");
  EXPECT_TRUE(IsJournalName(name));
  EXPECT_EQ(LoggedNoteName(name), ".Statist.pc7.4411.0000000000003f2a.logged");
  EXPECT_EQ(RejectedName(name), ".Statist.pc7.4411.0000000000003f2a.rejected");
  for (const char* other : {".Statist.jnl", ".Statist.x.logged", ".Statist.x.jnl.rejected", "Statist.prn",
                            ".Statist.x.side", "Statist.x.jnl"})
    EXPECT_FALSE(IsJournalName(other)) << other;
  // Two journals of one program, and of one PC and process number, differ.
  std::set<std::string> fresh;
  for (int i = 0; i < 50; ++i) fresh.insert(FreshJournalName());
  EXPECT_EQ(fresh.size(), 50u);
}

TEST(SessionJournal, CommitHandsOnTheSessionBeforeItGoesToTheLog) {
  TFolder f;
  const std::string name = JournalName("pc1", 7, 1);
  {
    TSessionJournal journal(f.folder, name, f.TakeIn());
    ASSERT_TRUE(journal.Open());
    ASSERT_TRUE(journal.Write(kStart));
    EXPECT_EQ(journal.Name(), name);
    ASSERT_TRUE(journal.Write(RightRecord()));
    EXPECT_TRUE(f.calls.empty());
    ASSERT_TRUE(journal.Write(MarkRecord("5", kStamp)));
    ASSERT_EQ(journal.Commit(), TCommit::kInLog);
  }
  EXPECT_EQ(f.calls, (std::vector<TTakeIn>{{name, kSession, ""}}));
  EXPECT_EQ(f.Log(), kSession);
  EXPECT_TRUE(f.Journals().empty()) << "neither the journal nor its note stays";
}

// Two programs that would give their journals one name (two PCs of one
// name whose programs have one number): the second never writes into the
// first one's journal, and both sessions reach the log whole.
TEST(SessionJournal, ANameTakenAlreadyIsNeverShared) {
  TFolder f;
  const std::string name = JournalName("pc1", 7, 1);
  platform::TDiskFolder otherPc(f.dir.Path());
  TSessionJournal first(f.folder, name);
  ASSERT_TRUE(first.Write(kStart));
  TSessionJournal second(otherPc, name);
  EXPECT_FALSE(second.Open());
  EXPECT_FALSE(second.Write(StartRecord("Petrov", "5A", 3, kStamp)));
  EXPECT_EQ(f.dir.Read(name), kStart);

  // Journals of fresh names, as the session log makes them, on one folder.
  TSessionJournal a(f.folder, nullptr), b(otherPc, nullptr);
  const std::string petrov = StartRecord("Petrov", "5A", 3, kStamp) + WrongRecord("1");
  ASSERT_TRUE(a.Write(kStart));
  ASSERT_TRUE(b.Write(petrov.substr(0, petrov.size() - 3)));
  ASSERT_TRUE(a.Write(RightRecord()));
  ASSERT_TRUE(b.Write(petrov.substr(petrov.size() - 3)));
  ASSERT_TRUE(a.Write(MarkRecord("5", kStamp)));
  EXPECT_NE(a.Name(), b.Name());
  ASSERT_TRUE(b.Write(AbortRecord(kStamp)));
  ASSERT_EQ(b.Commit(), TCommit::kInLog);
  ASSERT_EQ(a.Commit(), TCommit::kInLog);
  EXPECT_EQ(f.Log(), petrov + AbortRecord(kStamp) + kSession);
}

TEST(SessionJournal, EveryTakeInOfALeftJournalHandsOnItsWholeRecords) {
  const std::string name = JournalName("pc1", 7, 1);
  struct TCase {
    const char* What;
    std::string Journal;  // what the stopped program left
    bool Noted;           // with a note beside it: its commit had begun
    std::string LogBefore;
    std::vector<TTakeIn> Expected;
    std::string LogAfter;
    // The note made on another PC, which sees the log under another device
    // number, when the log held this many bytes.
    std::optional<std::uint64_t> NotedElsewhereAt = std::nullopt;
  };
  const std::vector<TCase> cases = {
      {"recovered",
       kStart + RightRecord() + kCut,
       false,
       "",
       {{name, kStart + RightRecord(), ""}},
       kStart + RightRecord()},
      {"recovered, in the log already", kSession, true, kSession, {{name, kSession, kSession}}, kSession},
      {"recovered, no whole record", kStart.substr(0, 9), false, "", {{name, "", ""}}, ""},
      // The PC stopped between its note and its append; the PC taking its
      // journal in sees the shared log under another device number.
      {"noted on another PC, not in the log",
       kSession,
       true,
       kStart,
       {{name, kSession, kStart}},
       kStart + kSession,
       kStart.size()},
      {"noted on another PC, in the log already", kSession, true, kSession, {{name, kSession, kSession}}, kSession, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TFolder f;
    f.dir.Write(name, c.Journal);
    if (!c.LogBefore.empty()) f.dir.Write(kSessionLogName, c.LogBefore);
    if (c.Noted)
      f.dir.Write(LoggedNoteName(name),
                  LoggedNote(c.NotedElsewhereAt.value_or(0), f.dir / kSessionLogName,
                             c.NotedElsewhereAt ? std::optional<std::uint64_t>(0x5A5A) : std::nullopt));
    EXPECT_EQ(RecoverJournals(f.folder, f.TakeIn()), 1u);
    EXPECT_EQ(f.calls, c.Expected);
    EXPECT_EQ(f.Log(), c.LogAfter);
    EXPECT_TRUE(f.Journals().empty());
  }
}

TEST(SessionJournal, TheJournalOfARunningProgramIsNotTakenIn) {
  TFolder f;
  const std::string name = JournalName("pc2", 8, 2);
  platform::TDiskFolder otherProgram(f.dir.Path());
  TSessionJournal running(otherProgram, name);
  ASSERT_TRUE(running.Open());
  ASSERT_TRUE(running.Write(kStart));
  EXPECT_EQ(RecoverJournals(f.folder, f.TakeIn()), 0u);
  EXPECT_TRUE(f.calls.empty());
  EXPECT_TRUE(f.dir.Has(name));
}

TEST(SessionJournal, TheSessionLogNamesTheJournalOfTheSessionRunning) {
  TFolder f;
  platform::TFixedClock clock({2024, 9, 4}, {12, 0, 0, 0});
  TSessionLog log(f.folder, clock, false, f.TakeIn());
  EXPECT_EQ(log.JournalName(), std::nullopt);
  TLogInfo start;
  start.Test = 3;
  start.PupilName = "Ivanov";
  start.ClassName = "5A";
  ASSERT_TRUE(log.WriteLogRecord(lmStart, start));
  ASSERT_TRUE(log.JournalName());
  EXPECT_TRUE(IsJournalName(*log.JournalName()));
  EXPECT_TRUE(f.dir.Has(*log.JournalName()));
  const std::string journal = *log.JournalName();
  ASSERT_TRUE(log.WriteLogRecord(lmAbort));
  EXPECT_EQ(log.LastCommit(), TCommit::kInLog);
  EXPECT_EQ(log.JournalName(), std::nullopt);
  ASSERT_EQ(f.calls.size(), 1u);
  EXPECT_EQ(f.calls[0].Journal, journal);
  EXPECT_EQ(f.calls[0].Bytes, f.Log());

  TSessionLog trial(f.folder, clock, true, f.TakeIn());
  ASSERT_TRUE(trial.WriteLogRecord(lmStart, start));
  EXPECT_EQ(trial.JournalName(), std::nullopt);
}

// Where the data folder cannot hold a journal, the session's journal is kept
// on this PC and committed whole from there; with no place at all the
// session's start is refused and nothing reaches the log one by one.
TEST(SessionJournal, WhereTheDataFolderHoldsNoJournalOneOnThisPcTakesItsPlace) {
  struct TCase {
    const char* What;
    bool lockFileIsAFolder;  // or: the folder refuses new files
    bool withLocalFolder;
  };
  for (const TCase& c : {TCase{"no new files, a local folder", false, true}, TCase{"no new files, none", false, false},
                         TCase{"no locks, a local folder", true, true}}) {
    SCOPED_TRACE(c.What);
    TFolder f;
    TempFolder pc;
    platform::TDiskFolder local(pc.Path());
    FailingFolder data(f.folder);
    if (c.lockFileIsAFolder) {
      std::filesystem::create_directory(f.dir / platform::TDiskFolder::kLockFileName);
    } else {
      data.Refuse(FailingFolder::Operation::Create);
    }
    platform::TFixedClock clock({2024, 9, 4}, {12, 0, 0, 0});
    TSessionLog log(data, clock, false, f.TakeIn(), c.withLocalFolder ? &local : nullptr);
    const bool started = log.WriteLogRecord(lmStart, {.Test = 3, .PupilName = "Ivanov", .ClassName = "5A"});
    EXPECT_EQ(started, c.withLocalFolder);
    EXPECT_EQ(log.JournalName(), std::nullopt) << "no companion beside a journal kept elsewhere";
    EXPECT_TRUE(f.Journals().empty());
    if (!c.withLocalFolder) {
      EXPECT_FALSE(log.WriteLogRecord(lmRight));
      EXPECT_FALSE(f.dir.Has(kSessionLogName));
      continue;
    }
    ASSERT_EQ(local.NamesStartingWith(kJournalPrefix).size(), 1u);
    ASSERT_TRUE(log.WriteLogRecord(lmRight));
    ASSERT_TRUE(log.WriteLogRecord(lmMark, {.Text = "5"}));
    const std::string session = StartRecord("Ivanov", "5A", 3, LogStamp(4, 9, 2024, 12, 0, 0)) + RightRecord() +
                                MarkRecord("5", LogStamp(4, 9, 2024, 12, 0, 0));
    if (c.lockFileIsAFolder) {
      // Kept on this PC until the folder's locks work again.
      EXPECT_EQ(log.LastCommit(), TCommit::kNoLocks);
      EXPECT_FALSE(f.dir.Has(kSessionLogName));
      EXPECT_EQ(RecoverJournals(f.folder, local, f.TakeIn()).TakenIn, 0u);
      std::filesystem::remove(f.dir / platform::TDiskFolder::kLockFileName);
      EXPECT_EQ(RecoverJournals(f.folder, local, f.TakeIn()).TakenIn, 1u);
    } else {
      EXPECT_EQ(log.LastCommit(), TCommit::kInLog);
    }
    EXPECT_EQ(f.Log(), session);
    EXPECT_TRUE(local.NamesStartingWith(kJournalPrefix).empty());
  }
}

}  // namespace
}  // namespace session
