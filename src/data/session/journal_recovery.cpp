#include "data/session/journal_recovery.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "data/session/journal_content.h"
#include "data/session/journal_names.h"
#include "data/session/session_log.h"
#include "platform/ascii_case.h"

namespace session {
namespace {

std::string LowerCase(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = platform::AsciiLower(c);
  return lower;
}

// Moves a journal that holds no session out of the journals' way: renamed,
// or, where this account may not rename it, copied; the copy's presence
// keeps the journal out of every later take-in.
bool MoveAside(platform::TDataFolder& journals, const std::string& name) {
  const std::string aside = RejectedName(name);
  return journals.Rename(name, aside) || journals.Copy(name, aside);
}

}  // namespace

TRecovery RecoverJournals(platform::TDataFolder& data, platform::TDataFolder& journals, const TJournalTakeIn& takeIn,
                          platform::TLockWait wait) {
  // Journals with a note first: an append that was torn is at the end of the
  // log only until the next session goes there.
  // One look at the folder tells which journals have a note or a rejected
  // copy beside them, in any capitalisation: asking for each name that is
  // not there would look through the whole folder again.
  std::vector<std::string> names = journals.NamesStartingWith("");
  std::unordered_set<std::string> there;
  for (const std::string& name : names) there.insert(LowerCase(name));
  const auto has = [&there](const std::string& name) { return there.contains(LowerCase(name)); };
  std::vector<std::string> noted, plain, notes;
  for (std::string& name : names) {
    if (!name.starts_with(kJournalPrefix)) continue;
    if (name.ends_with(kLoggedNoteSuffix)) notes.push_back(name);
    if (!IsJournalName(name) || has(RejectedName(name))) continue;
    (has(LoggedNoteName(name)) ? noted : plain).push_back(std::move(name));
  }
  noted.insert(noted.end(), plain.begin(), plain.end());

  TRecovery recovery;
  std::unique_ptr<platform::TFolderLock> log;
  for (const std::string& name : noted) {
    // A journal whose program still runs holds its lock.
    const auto owner = journals.Lock(name, platform::TLockKind::kExclusive, platform::TLockWait::kTryUnheld);
    if (!owner) continue;
    const platform::TFileRead journal = journals.ReadAll(name);
    if (!journal) continue;
    const TJournalRead read = ReadJournal(*journal);
    if (read.Content == TJournalContent::kNotASession) {
      if (MoveAside(journals, name)) ++recovery.Rejected;
      continue;
    }
    if (read.Content == TJournalContent::kSession) {
      if (!log) log = data.Lock(kSessionLogName, platform::TLockKind::kExclusive, wait);
      if (!log) break;  // the log is busy: every journal waits for a later take-in
      const std::string_view records = std::string_view(*journal).substr(0, read.Length);
      if (TakeIntoLog(data, journals, name, records, takeIn) == TIntake::kNotAppended) continue;
    } else if (takeIn) {
      takeIn(data, name, {});
    }
    if (RetireJournal(journals, name)) ++recovery.TakenIn;
  }
  // A note whose journal is gone is what a stop between removing the two
  // left behind.
  for (const std::string& note : notes) {
    const std::string journal = note.substr(0, note.size() - kLoggedNoteSuffix.size()) + std::string(kJournalSuffix);
    if (!has(journal) || !journals.Exists(journal)) journals.Remove(note);
  }
  return recovery;
}

TJournalState StateOfJournal(const platform::TDataFolder& data, const platform::TDataFolder& journals,
                             std::string_view journalName, bool running) {
  if (journals.Exists(RejectedName(journalName))) return TJournalState::kRejected;
  if (running) return TJournalState::kRunning;
  const platform::TFileRead journal = journals.ReadAll(journalName);
  if (!journal) return TJournalState::kUnreadable;
  const TJournalRead read = ReadJournal(*journal);
  if (read.Content == TJournalContent::kNotASession) return TJournalState::kNotASession;
  if (read.Content == TJournalContent::kNothing) return TJournalState::kTakenIn;
  const std::optional<TNotedSession> found =
      FindNotedSession(data, journals, journalName, std::string_view(*journal).substr(0, read.Length));
  return found == TNotedSession::kInLog || found == TNotedSession::kTakenInBefore ? TJournalState::kTakenIn
                                                                                  : TJournalState::kWaiting;
}

std::size_t RecoverJournals(platform::TDataFolder& folder, const TJournalTakeIn& takeIn) {
  return RecoverJournals(folder, folder, takeIn).TakenIn;
}

}  // namespace session
