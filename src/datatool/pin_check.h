// What `check` finds in the classes' PIN files (pupil_pins.h): a PIN file
// of a class number the class list lacks, or left from a class of that
// number since deleted; a PIN file that cannot be read or understood (its
// class cannot be entered); PIN records of pupils not in the class.
#pragma once

#include <string>
#include <vector>

#include "platform/data_folder.h"

namespace datatool {

// `names`: the entries of the folder.
std::vector<std::string> CheckPins(const platform::TDataFolder& folder, const std::vector<std::string>& names);

}  // namespace datatool
