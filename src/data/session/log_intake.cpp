#include "data/session/log_intake.h"

#include <charconv>
#include <optional>
#include <string>

#include "data/session/journal_names.h"
#include "data/session/session_log.h"

namespace session {
namespace {

constexpr std::size_t kLongestNote = 24;

// The log's size that the note beside the journal records.
std::optional<std::uint64_t> NotedSize(const platform::DataFolder& journals, std::string_view journalName) {
  const platform::FileRead note = journals.ReadAll(LoggedNoteName(journalName), kLongestNote);
  if (!note) return std::nullopt;
  std::uint64_t size = 0;
  const char* end = note->data() + note->size();
  const auto [stop, error] = std::from_chars(note->data(), end, size);
  if (error != std::errc() || stop == note->data() || (stop != end && *stop != '\n')) return std::nullopt;
  return size;
}

// The log's size, or nothing when it is there but no plain file.
std::optional<std::uint64_t> LogSize(const platform::DataFolder& data) {
  if (const std::optional<std::uint64_t> size = data.SizeOf(kSessionLogName)) return size;
  if (data.ReadAll(kSessionLogName).status == platform::ReadStatus::kMissing) return 0;
  return std::nullopt;
}

}  // namespace

std::optional<TNotedSession> FindNotedSession(const platform::DataFolder& data, const platform::DataFolder& journals,
                                              std::string_view journalName, std::string_view records) {
  const std::optional<std::uint64_t> noted = NotedSize(journals, journalName);
  if (!noted) return std::nullopt;
  const std::optional<std::uint64_t> logSize = LogSize(data);
  if (!logSize) return TNotedSession::kUnreadable;
  if (*logSize < *noted) return TNotedSession::kTakenInBefore;
  const std::optional<std::string> there = data.ReadAt(kSessionLogName, *noted, records.size());
  if (!there) return TNotedSession::kUnreadable;
  if (*there == records) return TNotedSession::kInLog;
  if (records.starts_with(*there) && *logSize == *noted + there->size()) return TNotedSession::kTornTail;
  return TNotedSession::kTakenInBefore;
}

TIntake TakeIntoLog(platform::DataFolder& data, platform::DataFolder& journals, std::string_view journalName,
                    std::string_view records, const TJournalTakeIn& takeIn) {
  const std::optional<std::uint64_t> logSize = LogSize(data);
  if (!logSize) return TIntake::kNotAppended;
  if (const std::optional<TNotedSession> found = FindNotedSession(data, journals, journalName, records)) {
    switch (*found) {
      case TNotedSession::kInLog:
      case TNotedSession::kTakenInBefore:
        if (takeIn) takeIn(data, journalName, records);
        return TIntake::kInLogAlready;
      case TNotedSession::kUnreadable: return TIntake::kNotAppended;
      case TNotedSession::kTornTail: {
        const std::uint64_t noted = *NotedSize(journals, journalName);
        if (*logSize > noted && !data.Truncate(kSessionLogName, noted)) return TIntake::kNotAppended;
        break;
      }
    }
  } else if (!journals.Create(LoggedNoteName(journalName), std::to_string(*logSize) + "\n")) {
    return TIntake::kNotAppended;
  }
  if (takeIn) takeIn(data, journalName, records);
  // A failed append takes its bytes back, so the note stays true.
  return data.Append(kSessionLogName, records) ? TIntake::kAppended : TIntake::kNotAppended;
}

bool RetireJournal(platform::DataFolder& journals, std::string_view journalName) {
  if (!journals.Remove(journalName)) return false;
  journals.Remove(LoggedNoteName(journalName));
  return true;
}

}  // namespace session
