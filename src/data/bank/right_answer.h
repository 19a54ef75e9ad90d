// The right answer of an item as the item text file holds it: the line of a
// choice item marked right, the expected answer of a fixed-answer item.
#pragma once

#include <string>

#include "data/bank/item_index.h"
#include "platform/data_folder.h"

namespace bank {

// cp866; empty for a message item, a choice item without a marked line and
// no record.
std::string RightAnswerText(const platform::TDataFolder& folder, const TIndexRecord* record);

}  // namespace bank
