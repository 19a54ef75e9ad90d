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

enum class TFoundAt { kWhole, kTornTail, kTakenInBefore, kUnreadable };

// What the log holds from `noted` on, by the rules of log_intake.h.
TFoundAt WhatTheLogHolds(const platform::DataFolder& data, std::uint64_t noted, std::string_view records,
                         std::uint64_t logSize) {
  if (logSize < noted) return TFoundAt::kTakenInBefore;
  const std::optional<std::string> there = data.ReadAt(kSessionLogName, noted, records.size());
  if (!there) return TFoundAt::kUnreadable;
  if (*there == records) return TFoundAt::kWhole;
  if (records.starts_with(*there) && logSize == noted + there->size()) return TFoundAt::kTornTail;
  return TFoundAt::kTakenInBefore;
}

}  // namespace

TIntake TakeIntoLog(platform::DataFolder& data, platform::DataFolder& journals, std::string_view journalName,
                    std::string_view records, const TJournalTakeIn& takeIn) {
  std::uint64_t logSize = 0;
  if (const std::optional<std::uint64_t> size = data.SizeOf(kSessionLogName)) {
    logSize = *size;
  } else if (data.ReadAll(kSessionLogName).status != platform::ReadStatus::kMissing) {
    return TIntake::kNotAppended;  // there, but no plain file
  }
  if (const std::optional<std::uint64_t> noted = NotedSize(journals, journalName)) {
    switch (WhatTheLogHolds(data, *noted, records, logSize)) {
      case TFoundAt::kWhole:
      case TFoundAt::kTakenInBefore:
        if (takeIn) takeIn(data, journalName, records);
        return TIntake::kInLogAlready;
      case TFoundAt::kUnreadable: return TIntake::kNotAppended;
      case TFoundAt::kTornTail:
        if (logSize > *noted && !data.Truncate(kSessionLogName, *noted)) return TIntake::kNotAppended;
        break;
    }
  } else if (!journals.Create(LoggedNoteName(journalName), std::to_string(logSize) + "\n")) {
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
