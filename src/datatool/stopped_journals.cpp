/*
 * Finds the journal files of a folder that no running program holds and tells what became of their
 * sessions. LeftJournals tries each journal's lock and has StateOfJournal judge it;
 * StoppedSessionJournals filters that list and so keeps its order, while RejectedJournals goes by
 * file names alone and takes no lock.
 */
#include "datatool/stopped_journals.h"

#include <algorithm>

#include "data/session/journal_names.h"

namespace datatool {

std::vector<TLeftJournal> LeftJournals(const platform::TDiskFolder& folder) {
  std::vector<TLeftJournal> left;
  const bool locksInUse = folder.Exists(platform::TDiskFolder::kLockFileName);
  for (std::string& name : folder.NamesStartingWith(session::kJournalPrefix)) {
    if (!session::IsJournalName(name)) continue;
    // Failing to get a shared lock at once means that a program holds the journal. Without the
    // lock file no lock is tried and the journal counts as not running.
    const bool running = locksInUse && !folder.Lock(name, platform::TLockKind::kShared, platform::TLockWait::kTry);
    const session::TJournalState state = session::StateOfJournal(folder, folder, name, running);
    if (state != session::TJournalState::kRunning) left.push_back({std::move(name), state});
  }
  std::sort(left.begin(), left.end(), [](const TLeftJournal& a, const TLeftJournal& b) { return a.Name < b.Name; });
  return left;
}

std::vector<std::string> StoppedSessionJournals(const platform::TDiskFolder& folder) {
  std::vector<std::string> stopped;
  for (TLeftJournal& journal : LeftJournals(folder))
    if (journal.State == session::TJournalState::kWaiting) stopped.push_back(std::move(journal.Name));
  return stopped;
}

std::vector<std::string> RejectedJournals(const platform::TDiskFolder& folder) {
  std::vector<std::string> rejected;
  for (std::string& name : folder.NamesStartingWith(session::kJournalPrefix))
    if (name.ends_with(session::kRejectedSuffix)) rejected.push_back(std::move(name));
  std::sort(rejected.begin(), rejected.end());
  return rejected;
}

}  // namespace datatool
