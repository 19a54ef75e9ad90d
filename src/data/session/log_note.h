// The note of a journal's take-in (log_intake.h): the size of Statist.prn
// just before the session is appended, and which file the log is, as text:
// "SIZE DEVICE INODE\n". It is carried at the end of the journal itself,
// after a 0 byte that no record begins with, so that making it durable is
// one flush of a file that is there already and needs no flush of the
// folder. Where the journal cannot be written to (another account's), it
// is a file of its own beside the journal, ".Statist.H.P.R.logged"
// (journal_names.h), the form earlier versions wrote; both are read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/session/journal_content.h"
#include "platform/data_folder.h"

namespace session {

inline constexpr char kJournalNoteMark = '\0';

struct TLogNote {
  std::uint64_t Size = 0, Device = 0, Inode = 0;
};

// The note's text, for the log of stamp `log`.
std::string NoteText(const platform::TFileStamp& log);
// The note a text holds, or nothing when it is cut short or damaged.
std::optional<TLogNote> ParseNote(std::string_view text);

// The journal's note: the one at its end (`journal` its bytes, `read` what
// ReadJournal found in them), else, when `noteFileThere`, the file beside it.
std::optional<TLogNote> NoteOfJournal(const platform::TDataFolder& journals, std::string_view journalName,
                                      std::string_view journal, const TJournalRead& read, bool noteFileThere);

}  // namespace session
