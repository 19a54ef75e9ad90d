#include "data/session/session_journal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/session/session_log.h"
#include "platform/clock.h"
#include "platform/data_folder.h"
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
  platform::DiskFolder folder{dir.Path()};
  std::vector<TTakeIn> calls;
  TJournalTakeIn TakeIn() {
    return [this](platform::DataFolder&, std::string_view journal, std::string_view bytes) {
      calls.push_back({std::string(journal), std::string(bytes), Log()});
    };
  }
  std::string Log() const { return dir.Has(kSessionLogName) ? dir.Read(kSessionLogName) : std::string(); }
};

const std::string kStart = StartRecord("Ivanov", "5A", 3, kStamp);
const std::string kSession = kStart + RightRecord() + MarkRecord("5", kStamp);
const std::string kCut =
    "\x05"
    "cu";  // a record the stop cut short

TEST(SessionJournal, CommitHandsOnTheSessionBeforeItGoesToTheLog) {
  TFolder f;
  const std::string name = JournalName("pc1", 7);
  {
    TSessionJournal journal(f.folder, name, f.TakeIn());
    ASSERT_TRUE(journal.Open());
    EXPECT_EQ(journal.Name(), name);
    ASSERT_TRUE(journal.Write(kStart));
    ASSERT_TRUE(journal.Write(RightRecord()));
    EXPECT_TRUE(f.calls.empty());
    ASSERT_TRUE(journal.Write(MarkRecord("5", kStamp)));
    ASSERT_TRUE(journal.Commit());
  }
  EXPECT_EQ(f.calls, (std::vector<TTakeIn>{{name, kSession, ""}}));
  EXPECT_EQ(f.Log(), kSession);
}

TEST(SessionJournal, EveryTakeInOfALeftJournalHandsOnItsWholeRecords) {
  const std::string name = JournalName("pc1", 7);
  struct TCase {
    const char* What;
    std::string Journal;  // what the stopped program left
    std::string LogBefore;
    bool ByRecovery;  // or by a new journal of the same name
    std::vector<TTakeIn> Expected;
    std::string LogAfter;
  };
  const std::vector<TCase> cases = {
      {"recovered",
       kStart + RightRecord() + kCut,
       "",
       true,
       {{name, kStart + RightRecord(), ""}},
       kStart + RightRecord()},
      {"recovered, in the log already", kSession, kSession, true, {{name, kSession, kSession}}, kSession},
      {"recovered, no whole record", kCut, "", true, {{name, "", ""}}, ""},
      {"taken in by the next journal of its name", kStart + kCut, "", false, {{name, kStart, ""}}, kStart},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TFolder f;
    f.dir.Write(name, c.Journal);
    if (!c.LogBefore.empty()) f.dir.Write(kSessionLogName, c.LogBefore);
    if (c.ByRecovery) {
      EXPECT_EQ(RecoverJournals(f.folder, f.TakeIn()), 1u);
    } else {
      TSessionJournal journal(f.folder, name, f.TakeIn());
      EXPECT_TRUE(journal.Open());
    }
    EXPECT_EQ(f.calls, c.Expected);
    EXPECT_EQ(f.Log(), c.LogAfter);
    EXPECT_FALSE(f.dir.Has(name));
  }
}

TEST(SessionJournal, TheJournalOfARunningProgramIsNotTakenIn) {
  TFolder f;
  const std::string name = JournalName("pc2", 8);
  platform::DiskFolder otherProgram(f.dir.Path());
  TSessionJournal running(otherProgram, name);
  ASSERT_TRUE(running.Open());
  ASSERT_TRUE(running.Write(kStart));
  EXPECT_EQ(RecoverJournals(f.folder, f.TakeIn()), 0u);
  EXPECT_TRUE(f.calls.empty());
  EXPECT_TRUE(f.dir.Has(name));
}

TEST(SessionJournal, TheSessionLogNamesTheJournalOfTheSessionRunning) {
  TFolder f;
  platform::FixedClock clock({2024, 9, 4}, {12, 0, 0, 0});
  TSessionLog log(f.folder, clock, false, f.TakeIn());
  EXPECT_EQ(log.JournalName(), std::nullopt);
  TLogInfo start;
  start.Test = 3;
  start.PupilName = "Ivanov";
  start.ClassName = "5A";
  ASSERT_TRUE(log.WriteLogRecord(lmStart, start));
  ASSERT_TRUE(log.JournalName());
  EXPECT_EQ(*log.JournalName(), OwnJournalName());
  EXPECT_TRUE(f.dir.Has(*log.JournalName()));
  ASSERT_TRUE(log.WriteLogRecord(lmAbort));
  EXPECT_EQ(log.JournalName(), std::nullopt);
  ASSERT_EQ(f.calls.size(), 1u);
  EXPECT_EQ(f.calls[0].Journal, OwnJournalName());
  EXPECT_EQ(f.calls[0].Bytes, f.Log());

  TSessionLog trial(f.folder, clock, true, f.TakeIn());
  ASSERT_TRUE(trial.WriteLogRecord(lmStart, start));
  EXPECT_EQ(trial.JournalName(), std::nullopt);
}

}  // namespace
}  // namespace session
