// The take-in of journals left behind: what holds no session never reaches
// the log, a torn append is cut off and made whole, and a journal that cannot
// be removed never puts its session into the log twice.
#include "data/session/journal_recovery.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/session/journal_content.h"
#include "data/session/journal_names.h"
#include "data/session/session_journal.h"
#include "data/session/session_log.h"
#include "data/session/session_log_reset.h"
#include "data/session/session_reader.h"
#include "platform/data_folder.h"
#include "support/failing_folder.h"
#include "support/forwarding_folder.h"
#include "support/layout_bytes.h"
#include "support/temp_folder.h"

namespace session {
namespace {

using namespace testing_support;

const std::string kStamp = LogStamp(4, 9, 2024, 12, 0, 0);
const std::string kEarlier = StartRecord("Orlova", "5A", 3, kStamp) + WrongRecord("7") + MarkRecord("2", kStamp);

struct TLab {
  TempFolder dir;
  platform::TDiskFolder folder{dir.Path()};
  std::string Log() const { return dir.Has(kSessionLogName) ? dir.Read(kSessionLogName) : std::string(); }
  std::vector<std::string> Files() const { return folder.NamesStartingWith(kJournalPrefix); }
};

TEST(JournalContent, ReadsOnlyWhatASessionHolds) {
  const std::string start = StartRecord("Ivanov", "5A", 3, kStamp);
  const std::string session = start + RightRecord() + WrongRecord("12") + MarkRecord("4", kStamp);
  const struct {
    const char* name;
    std::string bytes;
    TJournalContent content;
    std::size_t length;
  } cases[] = {
      {"nothing", "", TJournalContent::kNothing, 0},
      {"a start record cut short", start.substr(0, 7), TJournalContent::kNothing, 0},
      {"a whole session", session, TJournalContent::kSession, session.size()},
      {"an unfinished one", start + RightRecord(), TJournalContent::kSession, start.size() + 2},
      {"the last record cut", start + WrongRecord("123").substr(0, 3), TJournalContent::kSession, start.size()},
      {"ten bytes", "0123456789", TJournalContent::kNotASession, 0},
      {"answers first", RightRecord() + start, TJournalContent::kNotASession, 0},
      {"a kind no record has", start + Counted("\x03x"), TJournalContent::kNotASession, 0},
      {"records after the end", session + RightRecord(), TJournalContent::kNotASession, 0},
      {"two sessions", session + session, TJournalContent::kNotASession, 0},
      {"no pupil in the start", StartRecord("", "5A", 3, kStamp), TJournalContent::kNotASession, 0},
      {"a stamp no clock gives", StartRecord("Ivanov", "5A", 3, LogStamp(40, 13, 2024)), TJournalContent::kNotASession,
       0},
      {"a mark that is no digit", start + MarkRecord("x", kStamp), TJournalContent::kNotASession, 0},
      {"a cut record of no kind",
       start + "\x05"
               "cu",
       TJournalContent::kNotASession, 0},
  };
  for (const auto& c : cases) {
    const TJournalRead read = ReadJournal(c.bytes);
    EXPECT_EQ(read.Content, c.content) << c.name;
    EXPECT_EQ(read.Length, c.length) << c.name;
  }
  EXPECT_TRUE(ReadJournal(session).Ended);
  EXPECT_FALSE(ReadJournal(start + RightRecord()).Ended);
}

// Anything named like a journal that holds no session is moved aside under a
// name that says so, never appended; where it may not be moved, a copy is
// put aside and the journal is passed over from then on.
TEST(JournalRecovery, WhatHoldsNoSessionIsMovedAsideAndNeverAppended) {
  for (const bool mayRename : {true, false}) {
    SCOPED_TRACE(mayRename ? "moved" : "copied");
    TLab lab;
    lab.dir.Write(kSessionLogName, kEarlier);
    const std::string fake = ".Statist.pc1.1.0000000000000001.jnl";
    lab.dir.Write(fake, "0123456789");
    FailingFolder folder(lab.folder);
    if (!mayRename) folder.Refuse(FailingFolder::Operation::Rename);
    for (int start = 0; start < 2; ++start) {
      const TRecovery recovery = RecoverJournals(folder, folder, {});
      EXPECT_EQ(recovery.TakenIn, 0u);
      EXPECT_EQ(recovery.Rejected, start == 0 ? 1u : 0u);
    }
    EXPECT_EQ(lab.Log(), kEarlier);
    EXPECT_EQ(lab.dir.Read(RejectedName(fake)), "0123456789");
    EXPECT_EQ(lab.dir.Has(fake), !mayRename);
    EXPECT_FALSE(ReadSessions(lab.Log(), 3, "5A").DataDamaged);
  }
}

// Writes only the first `keep` bytes of the log's next append, and then, as
// when the power goes, nothing more at all.
class TTearingFolder final : public ForwardingFolder {
 public:
  TTearingFolder(platform::TDataFolder& inner, std::size_t keep) : ForwardingFolder(inner), keep_(keep) {}
  bool Torn() const { return torn_; }

  bool Replace(std::string_view name, std::string_view bytes) override { return !torn_ && inner_.Replace(name, bytes); }
  bool Append(std::string_view name, std::string_view bytes) override {
    if (torn_) return false;
    if (name != kSessionLogName) return inner_.Append(name, bytes);
    torn_ = true;
    inner_.Append(name, bytes.substr(0, keep_));
    return false;
  }
  bool Create(std::string_view name, std::string_view bytes) override { return !torn_ && inner_.Create(name, bytes); }
  bool Truncate(std::string_view name, std::uint64_t size) override { return !torn_ && inner_.Truncate(name, size); }
  bool Remove(std::string_view name) override { return !torn_ && inner_.Remove(name); }
  bool Rename(std::string_view from, std::string_view to) override { return !torn_ && inner_.Rename(from, to); }
  bool Copy(std::string_view from, std::string_view to) override { return !torn_ && inner_.Copy(from, to); }

 private:
  std::size_t keep_;
  bool torn_ = false;
};

// An append torn after any of its bytes (a power cut, a network disk), by
// the commit of a session or by the take-in of a stopped one: the next
// take-in cuts the torn part off and appends the session whole, once, and
// the log reads sound, as it does when another session is committed next.
TEST(JournalRecovery, AnAppendTornAtEveryByteIsCutOffAndMadeWhole) {
  const std::string session = StartRecord("Ivanov", "5A", 3, kStamp) + RightRecord() + WrongRecord("12");
  const std::string ended = session + MarkRecord("4", kStamp);
  const std::string other = StartRecord("Petrov", "5A", 3, kStamp) + AbortRecord(kStamp);
  for (const bool byCommit : {true, false}) {
    const std::string& records = byCommit ? ended : session;
    for (std::size_t keep = 0; keep <= records.size(); ++keep) {
      SCOPED_TRACE(std::string(byCommit ? "commit" : "take-in") + " torn after " + std::to_string(keep));
      TLab lab;
      lab.dir.Write(kSessionLogName, kEarlier);
      {
        platform::TDiskFolder stoppingPc(lab.dir.Path());
        TTearingFolder tearing(stoppingPc, keep);
        if (byCommit) {
          TSessionJournal journal(tearing, nullptr);
          ASSERT_TRUE(journal.Write(records.substr(0, session.size() - WrongRecord("12").size())));
          ASSERT_TRUE(journal.Write(WrongRecord("12")));
          ASSERT_TRUE(journal.Write(MarkRecord("4", kStamp)));
          EXPECT_EQ(journal.Commit(), TCommit::kNotAppended);
        } else {
          lab.dir.Write(JournalName("pc9", 9, 9), records);
          EXPECT_EQ(RecoverJournals(tearing, tearing, {}).TakenIn, 0u);
        }
        ASSERT_TRUE(tearing.Torn());
      }
      ASSERT_EQ(lab.Log(), kEarlier + records.substr(0, keep));
      // The next session to go to the log takes the torn one in first.
      TSessionJournal next(lab.folder, nullptr);
      ASSERT_TRUE(next.Write(other));
      ASSERT_EQ(next.Commit(), TCommit::kInLog);
      EXPECT_EQ(lab.Log(), kEarlier + records + other);
      EXPECT_TRUE(lab.Files().empty());
      const TSessionList list = ReadSessionsWhere(lab.Log(), [](std::uint8_t, std::string_view) { return true; });
      EXPECT_FALSE(list.DataDamaged);
      EXPECT_EQ(list.Sessions.size(), 3u);
    }
  }
}

// The journal `name` of a session in the log, which `sticky` cannot remove,
// is taken in again and again: nothing is appended.
void CheckNeverAppendedTwice(TLab& lab, platform::TDataFolder& sticky, const std::string& name) {
  RecoverJournals(sticky, sticky, {});
  EXPECT_EQ(lab.Log(), kEarlier) << "taken in again";

  // The statistics deleted: the empty log stays empty.
  ASSERT_EQ(EmptySessionLog(sticky), TLogReset::kEmptied);
  ASSERT_EQ(lab.Log(), "");
  RecoverJournals(sticky, sticky, {});
  EXPECT_EQ(lab.Log(), "");
  const std::string later = StartRecord("Petrov", "5A", 3, kStamp) + AbortRecord(kStamp);
  lab.dir.Write(kSessionLogName, later + later);
  RecoverJournals(sticky, sticky, {});
  EXPECT_EQ(lab.Log(), later + later);

  // Its owner's next start removes the file and its note.
  EXPECT_EQ(RecoverJournals(lab.folder), 1u);
  EXPECT_FALSE(lab.dir.Has(name));
  EXPECT_TRUE(lab.Files().empty());
  EXPECT_EQ(lab.Log(), later + later);
}

// Journals of another account in a folder with the sticky bit: this one may
// neither remove them nor, unless `writable`, write to them.
class TOthersJournals final : public ForwardingFolder {
 public:
  TOthersJournals(platform::TDataFolder& inner, bool writable) : ForwardingFolder(inner), writable_(writable) {}
  bool Append(std::string_view name, std::string_view bytes) override {
    return (writable_ || !IsJournalName(name)) && inner_.Append(name, bytes);
  }
  bool Remove(std::string_view name) override { return !IsJournalName(name) && inner_.Remove(name); }

 private:
  bool writable_;
};

// A journal whose file cannot be removed (another account's, in a folder
// with the sticky bit) keeps its note: its session is never appended again,
// not after a restart and not into a log the teacher emptied. Where it may
// not be written to either, the note is a file beside it.
TEST(JournalRecovery, AJournalThatCannotBeRemovedIsNeverAppendedTwice) {
  for (const bool writable : {true, false}) {
    SCOPED_TRACE(writable ? "note in the journal" : "note beside it");
    TLab lab;
    const std::string name = JournalName("pc3", 3, 3);
    lab.dir.Write(name, kEarlier);
    TOthersJournals sticky(lab.folder, writable);
    EXPECT_EQ(RecoverJournals(sticky, sticky, {}).TakenIn, 0u);
    EXPECT_EQ(lab.Log(), kEarlier);
    EXPECT_EQ(lab.dir.Read(name), writable ? kEarlier + JournalNote(0, lab.dir / kSessionLogName) : kEarlier);
    EXPECT_EQ(lab.dir.Has(LoggedNoteName(name)), !writable);
    CheckNeverAppendedTwice(lab, sticky, name);
  }
}

// What a stop leaves while a note is made or after the journal went: a note
// cut short (nothing was appended yet) and a note without its journal.
TEST(JournalRecovery, NotesLeftHalfMadeOrAloneAreTidied) {
  TLab lab;
  lab.dir.Write(kSessionLogName, kEarlier);
  const std::string stopped = StartRecord("Ivanov", "5A", 3, kStamp) + RightRecord();
  const std::string name = JournalName("pc5", 5, 5);
  lab.dir.Write(name, stopped);
  lab.dir.Write(LoggedNoteName(name), "12");
  lab.dir.Write(LoggedNoteName(JournalName("pc6", 6, 6)), LoggedNote(0, lab.dir / kSessionLogName));
  EXPECT_EQ(RecoverJournals(lab.folder), 1u);
  EXPECT_EQ(lab.Log(), kEarlier + stopped);
  EXPECT_TRUE(lab.Files().empty());
}

// Deleting the statistics takes the sessions of stopped programs in first,
// so they are kept in the copy with the rest and not put into the new log.
TEST(JournalRecovery, DeletingTheStatisticsKeepsStoppedSessionsInTheCopy) {
  TLab lab;
  lab.dir.Write(kSessionLogName, kEarlier);
  const std::string stopped = StartRecord("Ivanov", "5A", 3, kStamp) + RightRecord();
  lab.dir.Write(JournalName("pc4", 4, 4), stopped);
  ASSERT_EQ(EmptySessionLog(lab.folder), TLogReset::kEmptied);
  EXPECT_EQ(lab.dir.Read(kSessionLogBackupName), kEarlier + stopped);
  EXPECT_EQ(lab.Log(), "");
  EXPECT_TRUE(lab.Files().empty());
}

}  // namespace
}  // namespace session
