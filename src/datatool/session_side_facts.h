// What the side data add to the facts of sessions read back from the log:
// each answer's item and points (partial credit earns a share) and a time
// that ran out, from the session's side record
// (docs/side-data.md), and the test's title from its side file. Sessions
// without a side record keep what the log alone tells.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/bank/item_index.h"
#include "data/session/session_reader.h"
#include "data/side/drawn_order.h"
#include "data/side/session_sides.h"
#include "data/side/side_log.h"
#include "datatool/session_facts.h"
#include "platform/data_folder.h"

namespace datatool {

// The side data of the folder, added to sessions one at a time in log order.
class TSideFacts {
 public:
  // Reads the side log; `index` holds the items as they are now (an index
  // not read places answers by order) and must outlive this.
  TSideFacts(const platform::TDataFolder& folder, const bank::TItemIndex& index);
  TSideFacts(const TSideFacts&) = delete;
  TSideFacts& operator=(const TSideFacts&) = delete;

  // Adds to `facts`, those of `record`, the next session read, what the side
  // data tell of it.
  void Add(TSessionFacts& facts, const session::TSessionRecord& record);

 private:
  const platform::TDataFolder& folder_;
  const bank::TItemIndex& index_;
  const side::TSideLog sideLog_;
  side::TSidePairing pairing_;
  // Each test's items and title, read when a session of it first comes.
  std::map<std::uint8_t, std::vector<side::TTestItem>> items_;
  std::map<std::uint8_t, std::string> titles_;
};

// `facts` holds the facts of the sessions of `list`, in list order; `index`
// the items as they are now (an index not read places answers by order).
void AddSideData(std::vector<TSessionFacts>& facts, const session::TSessionList& list,
                 const platform::TDataFolder& folder, const bank::TItemIndex& index);

}  // namespace datatool
