// The journals of sessions whose program stopped (a crash, a power cut), or
// whose session ended without getting into the log: on a folder shared by a
// lab such a session is not in Statist.prn until a zunta takes it in. And
// what else is left of journals: one taken in already whose file could not be
// removed (another account's, in a folder with the sticky bit), one that
// holds no session, and the files moved aside as none.
#pragma once

#include <string>
#include <vector>

#include "data/session/journal_recovery.h"
#include "platform/data_folder.h"

namespace datatool {

struct TLeftJournal {
  std::string Name;
  session::TJournalState State;
};

// Every journal of the folder that no program holds, sorted by name, with
// what became of it. Nothing is changed to find out: where the folder has no
// lock file, no program holds a lock.
std::vector<TLeftJournal> LeftJournals(const platform::TDiskFolder& folder);

// The names of those whose session waits to be taken in.
std::vector<std::string> StoppedSessionJournals(const platform::TDiskFolder& folder);

// The files of the folder that hold a journal moved aside as no session.
std::vector<std::string> RejectedJournals(const platform::TDiskFolder& folder);

}  // namespace datatool
