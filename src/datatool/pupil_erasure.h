// Erasing one pupil's results from the data folder: the pupil's sessions go
// from the session log Statist.prn and from its copy Statist.bak, and their
// side records from Statist.jsl. The pupil is told by the start text of the
// sessions (session_log.h: StartText, the pupil's and the class's names
// exactly as the log writes them). Every other byte of the three files stays
// as it was: the other pupils' sessions, the damaged stretches of a log
// (session_removal.h) and every other line of the side log.
//
// Found first without changing anything (PlanErasure), then written
// (WriteErasure), the caller holding the locks of the log and of the side
// log (in that order) from before the plan to after the writing.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data_folder.h"

namespace datatool {

// What goes from one log file, and what stays.
struct TLogFileErasure {
  std::string Kept;
  std::size_t Removed = 0;      // sessions taken out
  std::size_t DamagedKept = 0;  // the pupil's sessions a damaged stretch breaks into: kept with it
  std::size_t Stretches = 0;    // damaged stretches, all kept
};

struct TErasurePlan {
  TLogFileErasure Log;     // Statist.prn
  TLogFileErasure Backup;  // Statist.bak
  std::string SideLogKept;
  std::size_t SideRecords = 0;  // lines taken out of Statist.jsl
  // cp866: the file that is there but cannot be read, and why; nothing is
  // to be written then. Empty when every file could be read (or is missing).
  std::string Refusal;

  std::size_t Sessions() const { return Log.Removed + Backup.Removed; }
  bool Changes() const { return Sessions() > 0 || SideRecords > 0; }
};

TErasurePlan PlanErasure(const platform::TDataFolder& folder, std::string_view startText);

// Replaces each file that loses something by what it keeps, atomically: the
// side log first, then the copy, then the log, so that a run stopped half-way
// leaves no side record whose session went, and running it again finishes
// it. The names of the files written; the one that could not be, if any,
// which ends the writing.
struct TErasureWrite {
  std::vector<std::string_view> Written;
  std::optional<std::string_view> Failed;
};
TErasureWrite WriteErasure(platform::TDataFolder& folder, const TErasurePlan& plan);

// The session journals in the folder that begin with the pupil's start
// record, by what became of them (journal_recovery.h).
struct TPupilJournals {
  std::vector<std::string> Running;  // its program holds it: a session under way
  std::vector<std::string> Waiting;  // a stopped program's: the session is not in the log yet
  // Files that hold the pupil's records but no session to take in: a journal
  // taken in already whose file could not be removed (another account's, in
  // a folder with the sticky bit), or one moved aside as no session.
  std::vector<std::string> Left;
};
// Tries each journal's lock to tell whether its program runs: the folder's
// locks must work (TDataFolder::LockFault).
TPupilJournals FindPupilJournals(const platform::TDataFolder& folder, std::string_view startText);

}  // namespace datatool
