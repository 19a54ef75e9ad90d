// The facts of every session of the folder's log, side data added, handed
// over one at a time in log order as the log is read: none is kept, so the
// memory taken does not grow with the log.
#pragma once

#include <functional>

#include "data/bank/item_index.h"
#include "data/people/class_list.h"
#include "data/session/session_reader.h"
#include "datatool/session_facts.h"
#include "platform/data_folder.h"

namespace datatool {

// Calls `use` with the facts of each session; the list returned tells the
// damage found and holds no sessions.
session::TSessionList ForEachSessionFacts(const platform::TDataFolder& folder, const bank::TItemIndex& index,
                                          const people::TClassCollection& classes,
                                          const std::function<void(const TSessionFacts& facts)>& use);

}  // namespace datatool
