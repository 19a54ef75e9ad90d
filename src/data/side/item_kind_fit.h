// Which kind an item is now: the new kind its side data define when they
// still fit the item as the old files hold it, else the old kind it is
// stored as. `zunta-data check` tells the teacher of each item whose
// definition is broken or no longer fits.
#pragma once

#include <cstdint>
#include <string>

#include "data/bank/item_index.h"
#include "data/side/item_downgrade.h"
#include "data/side/item_ids.h"
#include "data/side/item_kind.h"
#include "data/side/test_side_file.h"
#include "platform/data_folder.h"

namespace side {

enum class TKindFit : std::uint8_t {
  kOldKind,       // the side data define no new kind
  kApplies,       // the new kind, as defined
  kBroken,        // the definition is not well formed
  kNoLongerFits,  // the item was changed since (by the old program)
};

struct TItemKindNow {
  TKindFit Fit = TKindFit::kOldKind;
  TItemKind Kind;     // when it applies
  std::string Fault;  // cp866, when broken
};

// The answer part of `record` as the old files hold it.
TStoredForm StoredFormIn(const platform::TDataFolder& folder, const bank::TIndexRecord& record);

// The kind of the item stored as `stored` with the side data `itemJson`.
TItemKindNow KindNow(std::string_view itemJson, const TStoredForm& stored);

// The same for `record`, its side data found in `file` by its id.
TItemKindNow KindOfItem(const platform::TDataFolder& folder, const TTestSideFile& file, const TItemIdCensus& census,
                        const bank::TIndexRecord& record);

}  // namespace side
