#include "data/session/log_intake.h"

#include <optional>
#include <string>

#include "data/session/journal_names.h"
#include "data/session/session_log.h"

namespace session {
namespace {

// Makes the journal's note durable: at the journal's end when the journal
// holds the records alone (so the note follows them), else in the file
// beside it.
bool WriteNote(platform::TDataFolder& journals, std::string_view journalName, std::string_view records,
               const platform::TFileStamp& log, TJournalNote& note) {
  const std::string text = NoteText(log);
  if (journals.SizeOf(journalName) == records.size() &&
      journals.Append(journalName, std::string(1, kJournalNoteMark) + text)) {
    note = {ParseNote(text), false};
    return true;
  }
  // A note file there that reads as none was cut short as it was made,
  // before any append: it is made again.
  const std::string file = LoggedNoteName(journalName);
  if (!journals.Create(file, text) && !(journals.Exists(file) && journals.Replace(file, text))) return false;
  note = {ParseNote(text), true};
  return true;
}

}  // namespace

TNotedSession FindNotedSession(const platform::TDataFolder& data, const TLogNote& note, std::string_view records) {
  const std::optional<platform::TFileStamp> log = data.StampOf(kSessionLogName);
  // Another file than the one noted, or none: the log was emptied or put
  // back since, after the session went into it. The file is told by its
  // inode alone: PCs sharing the folder over the network each see their own
  // device number for it, and the PC taking a stopped one's journal in must
  // still find that session missing from the log when it is.
  if (!log || log->Inode != note.Inode || log->Size < note.Size) return TNotedSession::kTakenInBefore;
  const std::optional<std::string> there = data.ReadAt(kSessionLogName, note.Size, records.size());
  if (!there) return TNotedSession::kUnreadable;
  if (*there == records) return TNotedSession::kInLog;
  if (records.starts_with(*there) && log->Size == note.Size + there->size()) return TNotedSession::kTornTail;
  return TNotedSession::kTakenInBefore;
}

TIntake TakeIntoLog(platform::TDataFolder& data, platform::TDataFolder& journals, std::string_view journalName,
                    std::string_view records, TJournalNote& note, const TJournalTakeIn& takeIn) {
  if (note.Note) {
    switch (FindNotedSession(data, *note.Note, records)) {
      case TNotedSession::kInLog:
      case TNotedSession::kTakenInBefore:
        if (takeIn) takeIn(data, journalName, records);
        return TIntake::kInLogAlready;
      case TNotedSession::kUnreadable: return TIntake::kNotAppended;
      case TNotedSession::kTornTail:
        if (data.SizeOf(kSessionLogName) > note.Note->Size && !data.Truncate(kSessionLogName, note.Note->Size))
          return TIntake::kNotAppended;
        break;
    }
  } else {
    // The log made first when missing, so that the note can name its file.
    if (!data.Exists(kSessionLogName) && !data.Create(kSessionLogName, {})) data.Append(kSessionLogName, {});
    const std::optional<platform::TFileStamp> stamp = data.StampOf(kSessionLogName);
    if (!stamp || !WriteNote(journals, journalName, records, *stamp, note)) return TIntake::kNotAppended;
  }
  if (takeIn) takeIn(data, journalName, records);
  // A failed append takes its bytes back, so the note stays true.
  return data.Append(kSessionLogName, records) ? TIntake::kAppended : TIntake::kNotAppended;
}

bool RetireJournal(platform::TDataFolder& journals, std::string_view journalName, const TJournalNote& note) {
  // A note kept beside the journal goes after it, once the journal's
  // removal is durable: a journal back without its note would be appended
  // again.
  if (note.InFile || !note.Note) {
    if (!journals.Remove(journalName)) return false;
    journals.Discard(LoggedNoteName(journalName));
    return true;
  }
  return journals.Discard(journalName);
}

}  // namespace session
