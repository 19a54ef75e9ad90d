// The journal of a running session. The records of a session are not
// appended to Statist.prn one by one, where they would interleave with other
// PCs' sessions, but to a journal of that session of its own, each made
// durable as it is written; when the session ends (mark or abort) the whole
// session goes to the log in one append (log_intake.h). A journal whose
// session did not get there (its program stopped; the log stayed busy; the
// folder's locks did not work) is taken in later (journal_recovery.h): at the
// next start of any zunta on the folder, or before the next session goes to
// the log.
//
// The journal is kept in the data folder where the folder allows it: its
// locks work and this account may make files there. Otherwise it is kept in
// a folder on this PC, and taken in from there by this PC's zunta; with
// neither, no journal can be made and the session does not run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/session/journal_content.h"
#include "data/session/journal_names.h"
#include "data/session/journal_recovery.h"
#include "data/session/log_intake.h"
#include "platform/data_folder.h"

namespace session {

// Held shared by every running session, from the choice of the test to the
// mark: packing and deleting the statistics take it exclusively, and so run
// only while no session does.
inline constexpr std::string_view kRunningSessionsLock = "running sessions";

enum class TCommit : std::uint8_t {
  kInLog,        // the session is in the log, the journal gone
  kLogBusy,      // the log stayed locked and the wait was given up: the session waits in its journal
  kNoLocks,      // the data folder's locks cannot be used: the session waits in its journal
  kNotAppended,  // the log could not be written: the session waits in its journal
};

class TSessionJournal {
 public:
  // A journal of a fresh name, made with the first record: in `data` where
  // it can hold one, else in `local` (a folder on this PC; none: nowhere).
  TSessionJournal(platform::TDataFolder& data, platform::TDataFolder* local, TJournalTakeIn takeIn = {});
  // A journal of the given name in `folder`, which holds the log too; not
  // Open() when another program has that name.
  TSessionJournal(platform::TDataFolder& folder, std::string name, TJournalTakeIn takeIn = {});
  // A journal not committed stays, to be taken in later.
  ~TSessionJournal();
  TSessionJournal(const TSessionJournal&) = delete;
  TSessionJournal& operator=(const TSessionJournal&) = delete;

  bool Open() const { return open_; }
  // The journal's name, once the first record is written.
  const std::string& Name() const { return name_; }
  // Kept in the data folder, so that files beside it there (the side
  // data's companion) are found with it.
  bool InDataFolder() const { return place_ == &data_; }
  // Appends one record to the journal, durably; the first makes the journal.
  bool Write(std::string_view record);
  // Puts the session into the log whole, after the journals of stopped
  // programs, and removes the journal; the wait for the log is bounded
  // (platform/folder_lock.h). Otherwise the journal stays, and so does its
  // session.
  TCommit Commit();

 private:
  // Makes the journal with its first record.
  bool Begin(std::string_view record);
  bool BeginIn(platform::TDataFolder& place, std::string name, std::string_view record);

  platform::TDataFolder& data_;
  platform::TDataFolder* local_ = nullptr;
  platform::TDataFolder* place_ = nullptr;  // where the journal is, once made
  bool fresh_ = true;                       // made under a name of its own choosing
  std::string name_;
  TJournalTakeIn takeIn_;
  std::unique_ptr<platform::TFolderLock> ownLock_;
  std::string records_;
  TJournalNote note_;  // once a commit has begun the take-in
  bool open_ = true;
  bool committed_ = false;
};

}  // namespace session
