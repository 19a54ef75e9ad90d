#include "data/session/journal_recovery.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "data/session/journal_content.h"
#include "data/session/journal_names.h"
#include "data/session/log_note.h"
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
  // One look at the folder tells which journals have a note file or a
  // rejected copy beside them, in any capitalisation: asking for each name
  // that is not there would look through the whole folder again.
  std::vector<std::string> names = journals.NamesStartingWith("");
  std::unordered_set<std::string> there;
  for (const std::string& name : names) there.insert(LowerCase(name));
  const auto has = [&there](const std::string& name) { return there.contains(LowerCase(name)); };

  // The journals whose program no longer holds them, read.
  struct TLeft {
    std::string Name;
    std::unique_ptr<platform::TFolderLock> Owner;
    std::string Bytes;
    TJournalRead Read;
    TJournalNote Note;
  };
  std::vector<TLeft> left;
  std::vector<std::string> notes;
  for (std::string& name : names) {
    if (!name.starts_with(kJournalPrefix)) continue;
    if (name.ends_with(kLoggedNoteSuffix)) notes.push_back(name);
    if (!IsJournalName(name) || has(RejectedName(name))) continue;
    // A journal whose program still runs holds its lock.
    auto owner = journals.Lock(name, platform::TLockKind::kExclusive, platform::TLockWait::kTryUnheld);
    if (!owner) continue;
    platform::TFileRead journal = journals.ReadAll(name);
    if (!journal) continue;
    TLeft& one = left.emplace_back(TLeft{std::move(name), std::move(owner), std::move(journal.Bytes), {}, {}});
    one.Read = ReadJournal(one.Bytes);
    const bool noteFile = has(LoggedNoteName(one.Name));
    one.Note = {NoteOfJournal(journals, one.Name, one.Bytes, one.Read, noteFile), noteFile};
  }
  // Journals with a note first: an append that was torn is at the end of the
  // log only until the next session goes there.
  std::stable_partition(left.begin(), left.end(), [](const TLeft& one) { return one.Note.Note.has_value(); });

  TRecovery recovery;
  std::unique_ptr<platform::TFolderLock> log;
  for (TLeft& one : left) {
    if (one.Read.Content == TJournalContent::kNotASession) {
      if (MoveAside(journals, one.Name)) ++recovery.Rejected;
      continue;
    }
    if (one.Read.Content == TJournalContent::kSession) {
      if (!log) log = data.Lock(kSessionLogName, platform::TLockKind::kExclusive, wait);
      if (!log) break;  // the log is busy: every journal waits for a later take-in
      const std::string_view records = std::string_view(one.Bytes).substr(0, one.Read.Length);
      if (TakeIntoLog(data, journals, one.Name, records, one.Note, takeIn) == TIntake::kNotAppended) continue;
    } else if (takeIn) {
      takeIn(data, one.Name, {});
    }
    if (RetireJournal(journals, one.Name, one.Note)) ++recovery.TakenIn;
  }
  // A note file whose journal is gone is what a stop between removing the
  // two left behind.
  for (const std::string& note : notes) {
    const std::string journal = note.substr(0, note.size() - kLoggedNoteSuffix.size()) + std::string(kJournalSuffix);
    if (!has(journal) || !journals.Exists(journal)) journals.Discard(note);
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
  const std::optional<TLogNote> note =
      NoteOfJournal(journals, journalName, *journal, read, journals.Exists(LoggedNoteName(journalName)));
  if (!note) return TJournalState::kWaiting;
  const TNotedSession found = FindNotedSession(data, *note, std::string_view(*journal).substr(0, read.Length));
  return found == TNotedSession::kInLog || found == TNotedSession::kTakenInBefore ? TJournalState::kTakenIn
                                                                                  : TJournalState::kWaiting;
}

std::size_t RecoverJournals(platform::TDataFolder& folder, const TJournalTakeIn& takeIn) {
  return RecoverJournals(folder, folder, takeIn).TakenIn;
}

}  // namespace session
