// The part of the check that looks at owners and modes, on a data folder
// that others share: one that lets its group or everyone make files in it,
// or has the set-group-id or sticky bit. It reports what would let a pupil
// (any account but the folder's owner, the teacher) change the teacher's
// files (the bank, the lists, the password record, the test settings), and
// what would keep the pupils from appending to the logs or making their
// sessions' journals; each finding ends with its cure, `zunta-data
// lab-setup` (lab_roles.h). A folder that only its owner may write to is
// no lab's, and nothing is reported there.
#pragma once

#include <string>
#include <vector>

#include "platform/data_folder.h"

namespace datatool {

// cp866 findings; `names` are the folder's entries.
std::vector<std::string> CheckLabAccess(const platform::TDiskFolder& folder, const std::vector<std::string>& names);

}  // namespace datatool
