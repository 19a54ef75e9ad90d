/*
 * Tells which index file is current from which of packing's new files exist, looking afresh at
 * each call.
 */
#include "data/bank/bank_files.h"

namespace bank {

bool IndexSwitchPending(const platform::TDataFolder& folder) {
  return folder.Exists(kNewIndexFileName) && !folder.Exists(kNewTextFileName);
}

std::string_view CurrentIndexFileName(const platform::TDataFolder& folder) {
  return IndexSwitchPending(folder) ? kNewIndexFileName : kIndexFileName;
}

}  // namespace bank
