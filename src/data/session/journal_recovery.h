// The take-in of the journals whose program stopped (a crash, a power cut, a
// PC switched off), or which a session ended without getting into the log
// (the log stayed busy, the folder's locks did not work): each session goes
// to the log once and whole (log_intake.h), as the unfinished session it is
// when it has no end record. A journal that holds no session
// (journal_content.h) is moved aside as ".rejected" and never appended.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/session/log_intake.h"
#include "platform/data_folder.h"
#include "platform/folder_lock.h"

namespace session {

struct TRecovery {
  std::size_t TakenIn = 0;   // journals whose session is in the log now and which are gone
  std::size_t Rejected = 0;  // journals moved aside as no session
};

// Takes in the journals in `journals` (the data folder, or the folder on this
// PC that keeps the journals the data folder could not) whose program holds
// no lock on them, into the log of `data`, holding the log's lock as `wait`
// says (none got: nothing is done). A journal of this program's own running
// session is not taken either.
TRecovery RecoverJournals(platform::TDataFolder& data, platform::TDataFolder& journals, const TJournalTakeIn& takeIn,
                          platform::TLockWait wait = platform::TLockWait::kTry);

// What became of a journal, found without changing anything (for the
// folder's check); `running` says whether its program still holds it.
enum class TJournalState : std::uint8_t {
  kRunning,      // its program still holds it
  kWaiting,      // its session is not in the log yet: the next take-in appends it
  kTakenIn,      // its session is in the log (or was, before the log was emptied); only the file is left
  kNotASession,  // the next take-in moves it aside
  kRejected,     // moved aside already, or copied aside where it could not be moved
  kUnreadable,
};
TJournalState StateOfJournal(const platform::TDataFolder& data, const platform::TDataFolder& journals,
                             std::string_view journalName, bool running);

// The journals of the data folder itself; returns how many were taken in.
std::size_t RecoverJournals(platform::TDataFolder& folder, const TJournalTakeIn& takeIn = {});

}  // namespace session
