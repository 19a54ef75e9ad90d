// Which item a side file's item data belong to. Item data apply only to the
// one record of the test that holds their id: data whose item is gone (or
// went to another test), and data under an id several records share, apply
// to none, and `check` names them.
#pragma once

#include <cstdint>

#include "data/bank/item_index.h"
#include "data/side/item_ids.h"
#include "data/side/test_side_file.h"

namespace side {

enum class TItemSideState : std::uint8_t {
  kApplies,   // one record of the test holds the id
  kItemGone,  // no record of the test holds it
  kIdShared,  // several records of the index hold it
};

TItemSideState ItemSideState(const TItemIdCensus& census, TItemId id, std::uint8_t test);

// The data of `record` in the side file of its test, or nullptr: none, or
// the record's id is not its own alone.
const TItemSide* ItemSideOf(const TTestSideFile& file, const TItemIdCensus& census, const bank::TIndexRecord& record);

}  // namespace side
