#include "data/session/log_intake.h"

#include <charconv>
#include <optional>
#include <string>

#include "data/session/journal_names.h"
#include "data/session/session_log.h"

namespace session {
namespace {

constexpr std::size_t kLongestNote = 64;

// What a note records of the log just before the append: its size, and which
// file it is, so that a log emptied since (a new file) is told from one the
// append never reached.
struct TNote {
  std::uint64_t Size = 0, Device = 0, Inode = 0;
};

std::string NoteText(const platform::TFileStamp& log) {
  return std::to_string(log.Size) + " " + std::to_string(log.Device) + " " + std::to_string(log.Inode) + "\n";
}

std::optional<TNote> ReadNote(const platform::TDataFolder& journals, std::string_view journalName) {
  const platform::TFileRead note = journals.ReadAll(LoggedNoteName(journalName), kLongestNote);
  if (!note) return std::nullopt;
  TNote read;
  const char* at = note->data();
  const char* end = at + note->size();
  for (std::uint64_t* field : {&read.Size, &read.Device, &read.Inode}) {
    const auto [stop, error] = std::from_chars(at, end, *field);
    if (error != std::errc() || stop == end || (*stop != ' ' && *stop != '\n')) return std::nullopt;
    at = stop + 1;
  }
  return at == end ? std::optional<TNote>(read) : std::nullopt;
}

}  // namespace

std::optional<TNotedSession> FindNotedSession(const platform::TDataFolder& data, const platform::TDataFolder& journals,
                                              std::string_view journalName, std::string_view records) {
  const std::optional<TNote> note = ReadNote(journals, journalName);
  if (!note) return std::nullopt;
  const std::optional<platform::TFileStamp> log = data.StampOf(kSessionLogName);
  // Another file than the one noted, or none: the log was emptied or put
  // back since, after the session went into it.
  if (!log || log->Device != note->Device || log->Inode != note->Inode || log->Size < note->Size)
    return TNotedSession::kTakenInBefore;
  const std::optional<std::string> there = data.ReadAt(kSessionLogName, note->Size, records.size());
  if (!there) return TNotedSession::kUnreadable;
  if (*there == records) return TNotedSession::kInLog;
  if (records.starts_with(*there) && log->Size == note->Size + there->size()) return TNotedSession::kTornTail;
  return TNotedSession::kTakenInBefore;
}

TIntake TakeIntoLog(platform::TDataFolder& data, platform::TDataFolder& journals, std::string_view journalName,
                    std::string_view records, const TJournalTakeIn& takeIn) {
  if (const std::optional<TNotedSession> found = FindNotedSession(data, journals, journalName, records)) {
    switch (*found) {
      case TNotedSession::kInLog:
      case TNotedSession::kTakenInBefore:
        if (takeIn) takeIn(data, journalName, records);
        return TIntake::kInLogAlready;
      case TNotedSession::kUnreadable: return TIntake::kNotAppended;
      case TNotedSession::kTornTail: {
        const std::uint64_t noted = ReadNote(journals, journalName)->Size;
        if (data.SizeOf(kSessionLogName) > noted && !data.Truncate(kSessionLogName, noted))
          return TIntake::kNotAppended;
        break;
      }
    }
  } else {
    // The log made first when missing, so that the note can name its file.
    if (!data.Exists(kSessionLogName) && !data.Create(kSessionLogName, {})) data.Append(kSessionLogName, {});
    const std::optional<platform::TFileStamp> log = data.StampOf(kSessionLogName);
    if (!log) return TIntake::kNotAppended;
    // A note there that reads as none was cut short as it was made, before
    // any append: it is made again.
    const std::string note = LoggedNoteName(journalName);
    if (!journals.Create(note, NoteText(*log)) && !(journals.Exists(note) && journals.Replace(note, NoteText(*log))))
      return TIntake::kNotAppended;
  }
  if (takeIn) takeIn(data, journalName, records);
  // A failed append takes its bytes back, so the note stays true.
  return data.Append(kSessionLogName, records) ? TIntake::kAppended : TIntake::kNotAppended;
}

bool RetireJournal(platform::TDataFolder& journals, std::string_view journalName) {
  if (!journals.Remove(journalName)) return false;
  journals.Remove(LoggedNoteName(journalName));
  return true;
}

}  // namespace session
