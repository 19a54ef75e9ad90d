// Deleting the statistics: the session log is emptied, and what it held is
// kept as Statist.bak, one generation, replaced at the next deletion. Only
// Statist.prn is ever read as the log; the copy is there for the teacher.
#pragma once

#include <cstdint>
#include <string_view>

#include "data/session/journal_recovery.h"
#include "platform/data_folder.h"

namespace session {

inline constexpr std::string_view kSessionLogBackupName = "Statist.bak";

enum class TLogReset : std::uint8_t {
  kEmptied,     // the log is empty now, its records are in the copy
  kNotCopied,   // the copy could not be written: nothing changed
  kNotEmptied,  // the log could not be replaced: it holds what it held
  kLogBusy,     // the log stayed locked, or the folder's locks do not work: nothing changed
};

// Copies a log that holds records to Statist.bak (whole, with the log's
// permissions, replacing the previous copy), then replaces the log by an
// empty file, which exists afterwards even when there was no log. An empty
// or missing log leaves the previous copy alone, so a second deletion never
// throws the kept records away. The journals of stopped programs are taken
// in first (`takeIn` as in journal_recovery.h), so their sessions go into the
// copy with the rest.
TLogReset EmptySessionLog(platform::TDataFolder& folder, const TJournalTakeIn& takeIn = {});

}  // namespace session
