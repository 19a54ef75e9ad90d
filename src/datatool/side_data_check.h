// What `check` finds in the side data (docs/side-data.md):
//   - test side files that cannot be read or understood, and a test with
//     two side files of names that differ only in case;
//   - items of a new kind whose definition is broken or no longer fits the
//     item as stored: shown as the old kind;
//   - item side data whose item is gone from its test, or whose id several
//     records share: never applied;
//   - classes a test is given to that the class list lacks;
//   - ids held by more than one index record;
//   - side log lines that are no record, a side log that cannot be read.
#pragma once

#include <string>
#include <vector>

#include "platform/data_folder.h"

namespace datatool {

// `names`: the entries of the folder.
std::vector<std::string> CheckSideData(const platform::TDataFolder& folder, const std::vector<std::string>& names);

}  // namespace datatool
