/*
 * Turns the journals in a data folder into the list of sessions under way. ReadRunningSessions
 * lists the names once, picks the journals, asks about all their locks in one call and passes each
 * journal with its answer to ReadOne, which gives back a session or drops it. The files are read
 * after the listing, so a journal that has gone in between fails to read and is left out.
 */
#include "data/side/running_sessions.h"

#include <algorithm>
#include <set>
#include <utility>

#include "data/session/journal_content.h"
#include "data/session/journal_names.h"
#include "data/session/journal_recovery.h"
#include "data/session/log_kinds.h"
#include "data/session/start_names.h"
#include "data/side/side_file_names.h"
#include "data/side/side_journal.h"
#include "data/side/side_log.h"

namespace side {
namespace {

// Far above a session's journal: a start, an answer per item, an end.
constexpr std::uint64_t kMaxJournalSize = std::uint64_t{16} << 20;

// Reads one journal; nothing when it is no session under way to show.
std::optional<TRunningSession> ReadOne(const platform::TDataFolder& folder, const std::set<std::string>& present,
                                       const std::string& journal, bool stopped,
                                       const std::vector<std::string>& classNames) {
  const platform::TFileRead bytes = folder.ReadAll(journal, kMaxJournalSize);
  if (!bytes) return std::nullopt;
  const session::TJournalRead read = session::ReadJournal(bytes.Bytes);
  if (read.Content != session::TJournalContent::kSession) return std::nullopt;
  // When the locks could not be told, `stopped` is false, so a journal with a note is left out.
  // The state is asked for only when the program has stopped.
  if (read.NoteAt || present.contains(session::LoggedNoteName(journal))) {
    // On its way to the log or in it, unless its program stopped short.
    if (!stopped || session::StateOfJournal(folder, folder, journal, false) != session::TJournalState::kWaiting)
      return std::nullopt;
  }
  // Only the first read.Length bytes are parsed, and the filter accepts whatever session they
  // hold.
  session::TSessionList list = session::ReadSessionsWhere(std::string_view(bytes.Bytes).substr(0, read.Length),
                                                          [](std::uint8_t, std::string_view) { return true; });
  // front() below relies on there being exactly one session.
  if (list.Sessions.size() != 1) return std::nullopt;

  TRunningSession running;
  running.Journal = journal;
  if (const auto origin = session::OriginOfJournal(journal)) running.Computer = origin->Computer;
  running.Session = std::move(list.Sessions.front());
  session::TStartNames names = session::NamesOfStart(running.Session.Header, classNames);
  running.Pupil = std::move(names.Pupil);
  running.ClassName = std::move(names.ClassName);
  const TAnswerCount count = CountAnswers(running.Session);
  running.Answered = count.Answered;
  running.Right = count.Right;
  running.Ended = read.Ended;
  running.Stopped = stopped;
  const std::string companion = SideJournalName(journal);
  // The companion's name keeps the journal's prefix, so the same listing shows it. If it cannot be
  // read, the session is still shown, without its side data.
  if (present.contains(companion)) {
    const platform::TFileRead side = folder.ReadAll(companion, kMaxSideLogSize);
    if (side) running.Side = FoldSideJournal(side.Bytes, &running.SecondsAllowed);
  }
  return running;
}

}  // namespace

TAnswerCount CountAnswers(const session::TSessionRecord& session) {
  TAnswerCount count;
  bool endText = true;  // newest first: the end record's text (empty without one), then the answers
  for (const std::string_view text : session.Answers) {
    // True on the first pass only: four texts, the end record's and three answers, give Answered
    // 3. An empty answer text counts as answered but not as right.
    if (std::exchange(endText, false)) continue;
    ++count.Answered;
    if (!text.empty() && text.front() == session::lmRight) ++count.Right;
  }
  return count;
}

TRunningSessions ReadRunningSessions(const platform::TDataFolder& folder, const std::vector<std::string>& classNames) {
  const std::vector<std::string> names = folder.NamesStartingWith(session::kJournalPrefix);
  // The set gives name order without duplicates, and quick lookups for the notes, rejected names
  // and companions.
  const std::set<std::string> present(names.begin(), names.end());
  std::vector<std::string> journals;
  for (const std::string& name : present)
    if (session::IsJournalName(name) && !present.contains(session::RejectedName(name))) journals.push_back(name);

  TRunningSessions found;
  const std::optional<std::vector<bool>> held = folder.LocksHeld(journals);
  found.LocksUnknown = !held;
  for (std::size_t i = 0; i < journals.size(); ++i) {
    // held[i] answers for journals[i], so `journals` must not be reordered after LocksHeld.
    const bool stopped = held && !(*held)[i];
    if (auto running = ReadOne(folder, present, journals[i], stopped, classNames))
      found.Sessions.push_back(std::move(*running));
  }
  // A stable sort keeps the name order among the journals of one PC.
  std::stable_sort(found.Sessions.begin(), found.Sessions.end(),
                   [](const TRunningSession& a, const TRunningSession& b) { return a.Computer < b.Computer; });
  return found;
}

}  // namespace side
