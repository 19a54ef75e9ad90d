#include "data/side/side_journal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/session/session_journal.h"
#include "data/side/side_file_names.h"
#include "data/side/side_log.h"
#include "platform/data_folder.h"
#include "support/failing_folder.h"
#include "support/forwarding_folder.h"
#include "support/layout_bytes.h"
#include "support/temp_folder.h"

namespace side {
namespace {

using namespace testing_support;

std::string Stamp(std::uint16_t minute) { return LogStamp(4, 9, 2024, 12, minute, 0); }

struct TLab {
  TempFolder dir;
  platform::TDiskFolder folder{dir.Path()};
  const std::string journal = session::JournalName("pc1", 77, 0);
  const std::string start = StartRecord("Ivanov", "5A", 6, Stamp(0));
  const TSideOpening opening{6, {{0, std::nullopt}, {2, 0x51}, {1, 0x50}}};

  std::vector<TPairedSession> Paired(TSideLog& log) const {
    log = ReadSideLog(folder);
    return PairSideRecords(dir.Read("Statist.prn"), log);
  }
  std::vector<std::string> FilesStartingWith(std::string_view prefix) const { return folder.NamesStartingWith(prefix); }
};

TEST(SideJournal, TravelsWithItsSessionJournalIntoTheSideLog) {
  TLab lab;
  const std::string right = RightRecord(), wrong = WrongRecord("7"), mark = MarkRecord("3", Stamp(2));
  {
    session::TSessionJournal journal(lab.folder, lab.journal);
    ASSERT_TRUE(journal.Open());
    TSideJournal companion(lab.folder, lab.journal);
    EXPECT_EQ(companion.Name(), ".Statist.pc1.77.0000000000000000.side");
    ASSERT_TRUE(journal.Write(lab.start));
    ASSERT_TRUE(companion.Open(lab.opening));
    ASSERT_TRUE(journal.Write(right));
    ASSERT_TRUE(companion.RecordAnswer({2, 0x51, 2, 2}, 31));
    ASSERT_TRUE(journal.Write(wrong));
    ASSERT_TRUE(companion.RecordAnswer({1, 0x50, 0, 3}, 75));
    ASSERT_TRUE(journal.Write(mark));
    ASSERT_TRUE(companion.RecordEnd(TSessionEnd::kMark, 3, 80));
    // The commit's hook, with the bytes the commit appends.
    ASSERT_TRUE(TakeInSideJournal(lab.folder, lab.journal, lab.start + right + wrong + mark));
    ASSERT_EQ(journal.Commit(), session::TCommit::kInLog);
  }
  EXPECT_TRUE(lab.FilesStartingWith(".Statist.").empty());
  EXPECT_EQ(lab.dir.Read("Statist.prn"), lab.start + right + wrong + mark);

  TSideLog log;
  const std::vector<TPairedSession> paired = lab.Paired(log);
  ASSERT_EQ(paired.size(), 1u);
  ASSERT_NE(paired[0].Side, nullptr);
  const TSideRecord& record = *paired[0].Side;
  EXPECT_EQ(record.Journal, lab.journal);
  EXPECT_EQ(record.Test, 6);
  EXPECT_EQ(record.Drawn, lab.opening.Drawn);
  EXPECT_EQ(record.Points, (std::vector<TItemPoints>{{2, 0x51, 2, 2}, {1, 0x50, 0, 3}}));
  EXPECT_EQ(record.SecondsUsed, 80u);
  EXPECT_EQ(record.End, TSessionEnd::kMark);
  EXPECT_EQ(record.Mark, 3);
}

std::string Aborted() { return StartRecord("Petrov", "5A", 6, Stamp(9)) + AbortRecord(Stamp(10)); }

// What a program that stopped in the middle of a session leaves.
void LeaveStoppedSession(TLab& lab, const std::string& records) {
  lab.dir.Write(lab.journal, records);
  TSideJournal companion(lab.folder, lab.journal);
  ASSERT_TRUE(companion.Open(lab.opening));
  ASSERT_TRUE(companion.RecordAnswer({2, 0x51, 2, 2}, 40));
}

TEST(SideJournal, AStoppedSessionsRecordIsUnfinishedAndPairsOnceItsSessionIsRecovered) {
  TLab lab;
  const std::string records = lab.start + RightRecord();
  LeaveStoppedSession(lab, records +
                               "\x05"
                               "\x02"
                               "cu");  // the last record, a wrong answer, cut by the stop
  const std::string whole = lab.dir.Read(lab.journal).substr(0, session::WholeRecordsLength(lab.dir.Read(lab.journal)));
  ASSERT_EQ(whole, records);

  // Recovery's hook, then a stop before the session reaches the log: the
  // side record waits for it.
  ASSERT_TRUE(TakeInSideJournal(lab.folder, lab.journal, whole));
  EXPECT_FALSE(lab.dir.Has(".Statist.pc1.77.0000000000000000.side"));
  lab.dir.Write("Statist.prn", Aborted());
  TSideLog log;
  EXPECT_EQ(lab.Paired(log)[0].Side, nullptr);

  EXPECT_EQ(session::RecoverJournals(lab.folder), 1u);
  const std::vector<TPairedSession> paired = lab.Paired(log);
  ASSERT_EQ(paired.size(), 2u);
  ASSERT_NE(paired[1].Side, nullptr);
  EXPECT_EQ(paired[1].Side->End, TSessionEnd::kUnfinished);
  EXPECT_EQ(paired[1].Side->Mark, std::nullopt);
  EXPECT_EQ(paired[1].Side->SecondsUsed, 40u);
  EXPECT_EQ(paired[1].Side->Points, (std::vector<TItemPoints>{{2, 0x51, 2, 2}}));
}

TEST(SideJournal, TakenInTwiceAfterAStopCountsOnce) {
  TLab lab;
  const std::string records = lab.start + RightRecord();
  LeaveStoppedSession(lab, records);
  // The first recovery appends the record and stops before removing the companion.
  FailingFolder stopping(lab.folder);
  stopping.Refuse(FailingFolder::Operation::Remove);
  ASSERT_TRUE(TakeInSideJournal(stopping, lab.journal, records));
  ASSERT_TRUE(lab.dir.Has(".Statist.pc1.77.0000000000000000.side"));
  // The next one takes it in again, and the session too.
  ASSERT_TRUE(TakeInSideJournal(lab.folder, lab.journal, records));
  ASSERT_EQ(session::RecoverJournals(lab.folder), 1u);

  TSideLog log;
  const std::vector<TPairedSession> paired = lab.Paired(log);
  EXPECT_EQ(log.Repeated, 1u);
  EXPECT_EQ(log.Records.size(), 1u);
  ASSERT_EQ(paired.size(), 1u);
  EXPECT_NE(paired[0].Side, nullptr);
}

const session::TJournalTakeIn kTakeIn = [](platform::TDataFolder& folder, std::string_view name,
                                           std::string_view bytes) { TakeInSideJournal(folder, name, bytes); };

// A session of the journal `lab.journal` written whole with its companion
// through `folder`, up to its commit.
void WriteEndedSession(TLab& lab, platform::TDataFolder& folder, session::TSessionJournal& journal,
                       const std::string& records) {
  ASSERT_TRUE(journal.Open());
  TSideJournal companion(folder, lab.journal);
  ASSERT_TRUE(journal.Write(lab.start));
  ASSERT_TRUE(companion.Open(lab.opening));
  ASSERT_TRUE(journal.Write(records.substr(lab.start.size())));
  ASSERT_TRUE(companion.RecordAnswer({2, 0x51, 2, 2}, 31));
  ASSERT_TRUE(companion.RecordEnd(TSessionEnd::kAbort, std::nullopt, 40));
}

// The next start on the folder: the journals taken in, the orphans gone;
// then the log holds the session once, after the earlier one, with its side
// record once, and nothing of the journal is left.
void CheckTakenInOnce(TLab& lab, const std::string& records) {
  session::RecoverJournals(lab.folder, kTakeIn);
  RemoveOrphanedSideJournals(lab.folder);
  EXPECT_EQ(lab.dir.Read("Statist.prn"), Aborted() + records);
  TSideLog log;
  const std::vector<TPairedSession> paired = lab.Paired(log);
  ASSERT_EQ(paired.size(), 2u);
  EXPECT_EQ(paired[0].Side, nullptr);
  ASSERT_NE(paired[1].Side, nullptr);
  EXPECT_EQ(paired[1].Side->End, TSessionEnd::kAbort);
  EXPECT_EQ(log.Records.size(), 1u);
  EXPECT_TRUE(lab.FilesStartingWith(".Statist.").empty());
}

// A commit stopped after each of its writes (the note at the journal's end,
// the side record, the companion's removal, the append, the journal's
// removal): the next start puts the session into the log once, with its
// side record.
TEST(SideJournal, ACommitStoppedAfterAnyWriteIsTakenInOnceWithItsRecord) {
  const std::string records = TLab().start + RightRecord() + AbortRecord(Stamp(3));
  std::size_t writes = 0;
  {
    TLab lab;
    FailingFolder counting(lab.folder);
    session::TSessionJournal journal(counting, lab.journal, kTakeIn);
    WriteEndedSession(lab, counting, journal, records);
    const std::size_t before = counting.WritingCalls();
    ASSERT_EQ(journal.Commit(), session::TCommit::kInLog);
    writes = counting.WritingCalls() - before;
  }
  ASSERT_GE(writes, 4u);
  for (std::size_t stop = 0; stop <= writes; ++stop) {
    SCOPED_TRACE("stopped after write " + std::to_string(stop) + " of the commit");
    TLab lab;
    lab.dir.Write("Statist.prn", Aborted());
    {
      FailingFolder stopping(lab.folder);
      session::TSessionJournal journal(stopping, lab.journal, kTakeIn);
      WriteEndedSession(lab, stopping, journal, records);
      stopping.StopAfter(stopping.WritingCalls() + stop);
      if (stop > 0) journal.Commit();
    }
    CheckTakenInOnce(lab, records);
  }
}

// Removals that do not reach the disk, as when the power goes before the
// folder is flushed: the files come back after the stop.
class TLostRemovals final : public ForwardingFolder {
 public:
  using ForwardingFolder::ForwardingFolder;
  bool Discard(std::string_view name) override { return inner_.Exists(name); }
};

// The journal's and the companion's removals are not flushed: when they are
// lost, the journal's note shows its session in the log, which is not
// appended again, and the side record taken in again counts once.
TEST(SideJournal, AJournalBackAfterItsRemovalWasLostIsNotAppendedAgain) {
  const std::string records = TLab().start + RightRecord() + AbortRecord(Stamp(3));
  TLab lab;
  lab.dir.Write("Statist.prn", Aborted());
  {
    TLostRemovals losing(lab.folder);
    session::TSessionJournal journal(losing, lab.journal, kTakeIn);
    WriteEndedSession(lab, losing, journal, records);
    ASSERT_EQ(journal.Commit(), session::TCommit::kInLog);
  }
  ASSERT_TRUE(lab.dir.Has(lab.journal));
  ASSERT_TRUE(lab.dir.Has(SideJournalName(lab.journal)));
  CheckTakenInOnce(lab, records);
}

TEST(SideJournal, WithoutACompanionNothingIsWrittenAndAnUnreadableOneStays) {
  TLab lab;
  EXPECT_TRUE(TakeInSideJournal(lab.folder, lab.journal, lab.start));
  EXPECT_FALSE(lab.dir.Has("Statist.jsl"));
  std::filesystem::create_directory(lab.dir / ".Statist.pc1.77.0000000000000000.side");
  EXPECT_FALSE(TakeInSideJournal(lab.folder, lab.journal, lab.start));
  EXPECT_TRUE(std::filesystem::is_directory(lab.dir / ".Statist.pc1.77.0000000000000000.side"));
  EXPECT_FALSE(lab.dir.Has("Statist.jsl"));
}

TEST(SideJournal, OrphanedCompanionsGoAndThoseOfJournalsOrRunningProgramsStay) {
  TLab lab;
  lab.dir.Write(".Statist.gone.1.side", "{}\n");                      // its journal was committed
  lab.dir.Write(".Statist.stopped.2.0000000000000000.side", "{}\n");  // its journal waits for recovery
  lab.dir.Write(session::JournalName("stopped", 2, 0), lab.start);
  lab.dir.Write(".Statist.other.3.txt", "");
  // A program still running holds its journal's lock, with no journal file yet.
  platform::TDiskFolder otherProgram(lab.dir.Path());
  const auto running = otherProgram.Lock(session::JournalName("running", 4, 0), platform::TLockKind::kExclusive,
                                         platform::TLockWait::kTry);
  ASSERT_NE(running, nullptr);
  lab.dir.Write(".Statist.running.4.0000000000000000.side", "{}\n");

  EXPECT_EQ(RemoveOrphanedSideJournals(lab.folder), 1u);
  EXPECT_FALSE(lab.dir.Has(".Statist.gone.1.side"));
  EXPECT_TRUE(lab.dir.Has(".Statist.stopped.2.0000000000000000.side"));
  EXPECT_TRUE(lab.dir.Has(".Statist.running.4.0000000000000000.side"));
  EXPECT_TRUE(lab.dir.Has(".Statist.other.3.txt"));
}

TEST(SideJournal, FoldingPassesOverDamagedLinesAndStopsAtTheEnd) {
  const std::string opening = R"({"format":1,"open":{"test":6,"drawn":[{"position":1}]}})"
                              "\n";
  const std::string answer = R"({"answer":{"position":1,"earned":1,"possible":1},"seconds":9})"
                             "\n";
  const std::string end = R"({"end":"time_up","seconds":60})"
                          "\n";
  const std::optional<TSideRecord> record = FoldSideJournal(opening + "garbage\n" + answer +
                                                            R"({"answer":{"position":2}})"
                                                            "\n" +
                                                            end + answer);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->Test, 6);
  EXPECT_EQ(record->Drawn, (std::vector<TDrawnItem>{{1, std::nullopt}}));
  EXPECT_EQ(record->Points, (std::vector<TItemPoints>{{1, std::nullopt, 1, 1}}));
  EXPECT_EQ(record->End, TSessionEnd::kTimeUp);
  EXPECT_EQ(record->SecondsUsed, 60u);
  EXPECT_EQ(record->Mark, std::nullopt);

  EXPECT_EQ(FoldSideJournal(""), std::nullopt);
  EXPECT_EQ(FoldSideJournal(answer + opening), std::nullopt);
  EXPECT_EQ(FoldSideJournal(R"({"format":2,"open":{"test":6}})"), std::nullopt);
  EXPECT_EQ(FoldSideJournal(opening)->End, TSessionEnd::kUnfinished);
}

}  // namespace
}  // namespace side
