/*
 * Decides whether a pupil may take a test, by the classes the test is open to and by the attempts
 * already made. SessionsOfPupil gathers the pupil's sessions from the session log and from the
 * journals in the folder, CountAttempts picks out those of one test, and AttemptAllowed holds the
 * count against the limit. An earlier result saves the log search while the log's stamp is
 * unchanged; the journals are read on each call.
 */
#include "data/side/test_access.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/session/log_kinds.h"
#include "data/session/log_stamp.h"
#include "data/session/session_journal.h"
#include "data/session/session_log.h"
#include "data/side/pupil_log_sessions.h"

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
  // The first byte is the header's length; the cast keeps lengths above 127 from turning negative.
  // With a length of 10 the header is bytes 1 to 10, the test byte 11, and the stamp starts at
  // byte 12.
  const std::size_t length = static_cast<unsigned char>(bytes[0]);
  if (length == 0 || bytes.size() < 1 + length + 1 + session::kLogStampSize || bytes[1] != session::lmStart)
    return std::nullopt;
  return TJournalStart{std::string(bytes.substr(1, length)), static_cast<std::uint8_t>(bytes[1 + length]),
                       session::DecodeStamp(bytes.substr(2 + length, session::kLogStampSize))};
}

}  // namespace

// An empty list of classes opens the test to every class; otherwise the name must match exactly.
bool ClassMayTakeTest(const TTestSettings& settings, std::string_view className) {
  return settings.Classes.empty() ||
         std::find(settings.Classes.begin(), settings.Classes.end(), className) != settings.Classes.end();
}

TPupilSessions SessionsOfPupil(const platform::TDataFolder& folder, std::string_view pupilName,
                               std::string_view className, const TPupilSessions* earlier) {
  const std::string header = session::StartText(pupilName, className);
  TPupilSessions sessions;
  // The stamp is taken before the read: a change in between makes the next
  // read search again.
  sessions.LogStamp = folder.StampOf(session::kSessionLogName);
  // `earlier` must be for the same pupil and class, which is not checked here. A missing stamp
  // never counts as unchanged, so the log is then searched again.
  if (earlier && earlier->LogStamp && earlier->LogStamp == sessions.LogStamp) {
    sessions.LogComplete = earlier->LogComplete;
    // Only sessions from the log are taken over; those from journals may have ended since and are
    // looked for again below.
    for (const TPupilSession& s : earlier->Sessions)
      if (s.InLog) sessions.Sessions.push_back(s);
  } else {
    TLogSearch search = FindSessionsIn(folder, pupilName, className);
    sessions.LogComplete = search.Readable;
    sessions.Sessions = std::move(search.Sessions);
  }
  const std::size_t inLog = sessions.Sessions.size();
  for (const std::string& name : folder.NamesStartingWith(session::kJournalPrefix)) {
    if (!name.ends_with(session::kJournalSuffix)) continue;
    const platform::TFileRead journal = folder.ReadAll(name);
    // A journal that cannot be read is passed over and adds no attempt.
    if (!journal) continue;
    const std::optional<TJournalStart> start = StartOfJournal(*journal);
    if (!start || start->Header != header) continue;
    // A program that stopped between appending its session to the log and
    // removing the journal leaves the session in both: counted once.
    const auto logged = sessions.Sessions.begin() + static_cast<std::ptrdiff_t>(inLog);
    const bool alsoInLog = std::any_of(sessions.Sessions.begin(), logged, [&](const TPupilSession& s) {
      return s.Test == start->Test && s.Start == start->Start;
    });
    if (!alsoInLog) sessions.Sessions.push_back({start->Test, start->Start, false, false});
  }
  return sessions;
}

TAttemptCount CountAttempts(const TPupilSessions& sessions, std::uint8_t test) {
  TAttemptCount count;
  count.LogComplete = sessions.LogComplete;
  for (const TPupilSession& s : sessions.Sessions)
    if (s.Test == test) ++(s.InLog ? count.InLog : count.Running);
  return count;
}

TAttemptCount CountAttempts(const platform::TDataFolder& folder, std::string_view pupilName, std::string_view className,
                            std::uint8_t test) {
  return CountAttempts(SessionsOfPupil(folder, pupilName, className), test);
}

// 0 attempts means no limit, even when the log could not be read in full. With a limit, an
// incomplete log refuses the attempt, as the count may be too low. A limit of 2 allows a start at
// a total of 1, not at 2.
bool AttemptAllowed(const TTestSettings& settings, const TAttemptCount& count) {
  if (settings.Attempts == 0) return true;
  return count.LogComplete && count.Total() < settings.Attempts;
}

}  // namespace side
