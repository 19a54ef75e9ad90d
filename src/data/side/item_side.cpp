/*
 * Pairs side data with index records from either end; in both, the census decides whether an id is
 * one record's own.
 */
#include "data/side/item_side.h"

#include <algorithm>

namespace side {

TItemSideState ItemSideState(const TItemIdCensus& census, TItemId id, std::uint8_t test) {
  const bank::TIndexRecord* record = census.RecordOf(id);
  // No record although the census holds the id means that several records share it.
  if (!record && census.Holds(id)) return TItemSideState::kIdShared;
  return record && record->Test == test ? TItemSideState::kApplies : TItemSideState::kItemGone;
}

const TItemSide* ItemSideOf(const TTestSideFile& file, const TItemIdCensus& census, const bank::TIndexRecord& record) {
  const std::optional<TItemId> id = census.UniqueIdOf(record);
  if (!id) return nullptr;
  const auto found =
      std::find_if(file.Items.begin(), file.Items.end(), [&](const TItemSide& item) { return item.Id == *id; });
  return found == file.Items.end() ? nullptr : &*found;
}

}  // namespace side
