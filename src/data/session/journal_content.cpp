#include "data/session/journal_content.h"

#include "data/session/log_note.h"
#include "data/session/log_record.h"
#include "data/session/sound_records.h"

namespace session {

TJournalRead ReadJournal(std::string_view bytes) {
  TJournalRead read;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::string_view rest = bytes.substr(at);
    if (at > 0 && rest.front() == kJournalNoteMark) {
      read.NoteAt = at + 1;
      break;
    }
    const TLogRecordView record(rest);
    if (!record.Whole()) {
      // The record a stop cut short, which must be the last thing there.
      const bool cutStart = at == 0 && (rest.size() < 2 || record.IsStart());
      if (!read.Ended && (at > 0 || cutStart) && CouldBeginSoundRecord(rest)) break;
      return {TJournalContent::kNotASession, 0, false, std::nullopt};
    }
    const bool fits = read.Ended ? false : at == 0 ? record.IsStart() : !record.IsStart();
    if (!fits || !IsSoundRecord(record)) return {TJournalContent::kNotASession, 0, false, std::nullopt};
    read.Ended = record.IsEnd();
    at += record.Size();
  }
  read.Length = at;
  read.Content = at == 0 ? TJournalContent::kNothing : TJournalContent::kSession;
  return read;
}

std::size_t WholeRecordsLength(std::string_view bytes) {
  std::size_t whole = 0;
  while (whole < bytes.size()) {
    const TLogRecordView record(bytes.substr(whole));
    // An empty text is no record the log's writer makes: the journal ends there.
    if (!record.Whole() || record.Text()->empty()) break;
    whole += record.Size();
  }
  return whole;
}

}  // namespace session
