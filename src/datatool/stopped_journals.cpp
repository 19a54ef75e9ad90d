#include "datatool/stopped_journals.h"

#include <algorithm>

#include "data/session/session_journal.h"

namespace datatool {

std::vector<std::string> StoppedSessionJournals(const platform::TDiskFolder& folder) {
  std::vector<std::string> stopped;
  const bool locksInUse = folder.Exists(platform::TDiskFolder::kLockFileName);
  for (std::string& name : folder.NamesStartingWith(session::kJournalPrefix)) {
    if (!name.ends_with(session::kJournalSuffix)) continue;
    if (locksInUse && !folder.Lock(name, platform::TLockKind::kShared, platform::TLockWait::kTry)) continue;
    stopped.push_back(std::move(name));
  }
  std::sort(stopped.begin(), stopped.end());
  return stopped;
}

}  // namespace datatool
