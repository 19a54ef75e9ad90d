#include "data/side/test_access.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/session/log_kinds.h"
#include "data/session/log_stamp.h"
#include "data/session/session_journal.h"
#include "data/session/session_log.h"
#include "data/session/session_reader.h"

namespace side {
namespace {

struct TJournalStart {
  std::string Header;
  std::uint8_t Test = 0;
  session::TLogStamp Start;
};

// The start record a journal begins with, or nothing when it holds no whole one.
std::optional<TJournalStart> StartOfJournal(std::string_view bytes) {
  if (bytes.empty()) return std::nullopt;
  const std::size_t length = static_cast<unsigned char>(bytes[0]);
  if (length == 0 || bytes.size() < 1 + length + 1 + session::kLogStampSize || bytes[1] != session::lmStart)
    return std::nullopt;
  return TJournalStart{std::string(bytes.substr(1, length)), static_cast<std::uint8_t>(bytes[1 + length]),
                       session::DecodeStamp(bytes.substr(2 + length, session::kLogStampSize))};
}

}  // namespace

bool ClassMayTakeTest(const TTestSettings& settings, std::string_view className) {
  return settings.Classes.empty() ||
         std::find(settings.Classes.begin(), settings.Classes.end(), className) != settings.Classes.end();
}

TAttemptCount CountAttempts(const platform::TDataFolder& folder, std::string_view pupilName, std::string_view className,
                            std::uint8_t test) {
  const std::string header = session::StartText(pupilName, className);
  const session::TSessionList list =
      session::LoadSessionsWhere(folder, [&](std::uint8_t sessionTest, std::string_view sessionHeader) {
        return sessionTest == test && sessionHeader == header;
      });
  TAttemptCount count;
  count.InLog = list.Sessions.size();
  count.LogComplete = list.Damage == session::TLogDamage::kNone;
  for (const std::string& name : folder.NamesStartingWith(session::kJournalPrefix)) {
    if (!name.ends_with(session::kJournalSuffix)) continue;
    const platform::TFileRead journal = folder.ReadAll(name);
    if (!journal) continue;
    const std::optional<TJournalStart> start = StartOfJournal(*journal);
    if (!start || start->Test != test || start->Header != header) continue;
    // A program that stopped between appending its session to the log and
    // removing the journal leaves the session in both: counted once.
    const bool inLog = std::any_of(list.Sessions.begin(), list.Sessions.end(),
                                   [&](const session::TSessionRecord& s) { return s.Start == start->Start; });
    if (!inLog) ++count.Running;
  }
  return count;
}

bool AttemptAllowed(const TTestSettings& settings, const TAttemptCount& count) {
  if (settings.Attempts == 0) return true;
  return count.LogComplete && count.Total() < settings.Attempts;
}

}  // namespace side
