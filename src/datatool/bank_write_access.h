// Whether this account may change the item bank of a folder, found out
// before anything is written, so that a pupil's `zunta-data import` on a
// lab's folder is refused with a reason instead of failing half-way.
#pragma once

#include <optional>
#include <string>

#include "platform/data_folder.h"

namespace datatool {

// Why not (cp866, naming the file), or nothing when it may: a bank file that
// is there and this account may not write, or may not replace (a folder
// with the sticky bit lets only the file's or the folder's owner replace
// it); a missing one that it may not make (data/bank/bank_creation.h).
std::optional<std::string> WhyBankIsNotWritable(const platform::TDiskFolder& folder);

}  // namespace datatool
