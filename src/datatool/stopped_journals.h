// The journals of sessions whose program stopped (a crash, a power cut): on a
// folder shared by a lab such a session is not in Statist.prn until the next
// zunta starts on the folder and takes it in.
#pragma once

#include <string>
#include <vector>

#include "platform/data_folder.h"

namespace datatool {

// Their names, sorted. A journal whose program still holds its lock belongs
// to a session under way and is not listed. Nothing is changed to find out:
// where the folder has no lock file, no program holds a lock.
std::vector<std::string> StoppedSessionJournals(const platform::TDiskFolder& folder);

}  // namespace datatool
