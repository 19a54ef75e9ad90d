// What a session journal holds, read by the rules of a sound log
// (sound_records.h) before any of it goes to Statist.prn: a start record,
// answer records, and at most one end record, which is the last. The record
// a stop cut short may follow, when what is there of it could begin a sound
// record; it is left out. Anything else is no session and never reaches the
// log, however its file is named.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace session {

enum class TJournalContent : std::uint8_t {
  kNothing,      // not one whole record, only the beginning of a start record
  kSession,      // a session: Length bytes of whole records
  kNotASession,  // anything else
};

struct TJournalRead {
  TJournalContent Content = TJournalContent::kNothing;
  std::size_t Length = 0;  // of the session's whole records
  // The session has its end record.
  bool Ended = false;
  // Where the note after the records begins (past its 0 byte), when one does.
  std::optional<std::size_t> NoteAt;
};

TJournalRead ReadJournal(std::string_view bytes);

// The length of the longest beginning of `bytes` made of whole log records.
std::size_t WholeRecordsLength(std::string_view bytes);

}  // namespace session
