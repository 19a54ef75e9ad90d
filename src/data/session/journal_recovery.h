// The take-in of the journals whose program stopped (a crash, a power cut, a
// PC switched off), or which a session ended without getting into the log
// (the log stayed busy, the folder's locks did not work): each session goes
// to the log once and whole (log_intake.h), as the unfinished session it is
// when it has no end record. A journal that holds no session
// (journal_content.h) is moved aside as ".rejected" and never appended.
#pragma once

#include <cstddef>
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
TRecovery RecoverJournals(platform::DataFolder& data, platform::DataFolder& journals, const TJournalTakeIn& takeIn,
                          platform::LockWait wait = platform::LockWait::kTry);

// The journals of the data folder itself; returns how many were taken in.
std::size_t RecoverJournals(platform::DataFolder& folder, const TJournalTakeIn& takeIn = {});

}  // namespace session
