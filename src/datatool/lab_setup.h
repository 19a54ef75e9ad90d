// `zunta-data lab-setup --group NAME`: prepares a data folder that the PCs
// of a lab share, in one step. The teacher runs it, as the folder's owner
// and a member of the pupils' group NAME: the folder gets the group, the
// set-group-id bit (every new file gets the group too) and the sticky bit
// (only a file's owner replaces or deletes it), and lets the group make
// files (the sessions' journals); every shared file gets the teacher as its
// owner, the group, and the mode of its role (lab_roles.h), and those that
// the first program to write them would make its own are made now, empty.
// A file that another account owns (a pupil's session made the log, a
// pupil's import the item text file) is replaced by the teacher's copy of
// it, under its lock. Running it again changes nothing.
//
// Refused, before anything is changed: another account's folder, a group
// the system does not know, a teacher who is not in the group (or has not
// logged in again since being added), a link, folder or device in a shared
// file's place, another account's file that the teacher cannot read.
#pragma once

#include <string>
#include <vector>

#include "platform/data_folder.h"

namespace datatool {

struct TLabSetupRun {
  int ExitCode = 0;
  std::vector<std::string> Out;  // cp866: what was changed, then the outcome
  std::vector<std::string> Err;  // cp866: why it was refused or what failed
};

// `group` as given on the command line (the system's bytes); `shownGroup`
// the same in cp866 for the messages.
TLabSetupRun SetUpLabFolder(const platform::TDiskFolder& folder, const std::string& group,
                            const std::string& shownGroup);

}  // namespace datatool
