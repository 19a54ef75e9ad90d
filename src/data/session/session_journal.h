// The journal of a running session. On a folder shared by a lab, the records
// of a session are not appended to Statist.prn one by one, where they would
// interleave with other PCs' sessions, but to a hidden journal of that
// session, each made durable as it is written; when the session ends (mark or
// abort) the whole session is appended to the log in one write. A journal
// whose program is gone (a crash, a power cut) is appended at the next start
// of any zunta on the folder, as the unfinished session it is.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/data_folder.h"

namespace session {

inline constexpr std::string_view kJournalPrefix = ".Statist.";
inline constexpr std::string_view kJournalSuffix = ".jnl";
// Held shared by every running session, from the choice of the test to the
// mark: packing and deleting the statistics take it exclusively, and so run
// only while no session does.
inline constexpr std::string_view kRunningSessionsLock = "running sessions";

// ".Statist." host "." process ".jnl", with the host name reduced to letters,
// digits and '-'.
std::string JournalName(std::string_view host, long process);
// The journal name of this program.
std::string OwnJournalName();

// The length of the longest beginning of `bytes` made of whole log records.
std::size_t WholeRecordsLength(std::string_view bytes);

// Appends to the log the whole records of every journal whose program is
// gone, and removes the journal. A journal whose session is in the log
// already (the program stopped between appending and removing it) is only
// removed. Returns how many journals were taken in.
std::size_t RecoverJournals(platform::TDataFolder& folder);

class TSessionJournal {
 public:
  // Opens a new journal under `name` and holds its lock; Open() tells
  // whether that worked.
  TSessionJournal(platform::TDataFolder& folder, std::string name);
  // A journal not committed is appended to the log as it stands.
  ~TSessionJournal();
  TSessionJournal(const TSessionJournal&) = delete;
  TSessionJournal& operator=(const TSessionJournal&) = delete;

  bool Open() const { return ownLock_ != nullptr; }
  // Appends one record to the journal, durably.
  bool Write(std::string_view record);
  // Appends the session to the log in one write and removes the journal.
  // On failure the journal stays, to be taken in at a later start.
  bool Commit();

 private:
  platform::TDataFolder& folder_;
  std::string name_;
  std::unique_ptr<platform::TFolderLock> ownLock_;
  std::string records_;
  bool committed_ = false;
};

}  // namespace session
