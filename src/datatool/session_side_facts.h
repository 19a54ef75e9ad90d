// What the side data add to the facts of sessions read back from the log:
// each answer's item and points (partial credit earns a share) and a time
// that ran out, from the session's side record
// (docs/side-data.md), and the test's title from its side file. Sessions
// without a side record keep what the log alone tells.
#pragma once

#include <vector>

#include "data/bank/item_index.h"
#include "data/session/session_reader.h"
#include "datatool/session_facts.h"
#include "platform/data_folder.h"

namespace datatool {

// `facts` holds the facts of the sessions of `list`, in list order; `index`
// the items as they are now (an index not read places answers by order).
void AddSideData(std::vector<TSessionFacts>& facts, const session::TSessionList& list,
                 const platform::TDataFolder& folder, const bank::TItemIndex& index);

}  // namespace datatool
