// What the item editors change in the side file of a test when they store
// an item: the definition of a new kind under the item's id, or none.
#pragma once

#include <optional>
#include <string>

#include "data/bank/item_index.h"
#include "data/side/item_kind.h"
#include "platform/data_folder.h"

// Writes `kind` as the definition of `record`'s item (which holds its id),
// keeping every other field of its side data; the fault (cp866) when the
// side file could not be written.
std::optional<std::string> StoreItemKind(platform::TDataFolder& folder, const bank::TIndexRecord& record,
                                         const side::TItemKind& kind);

// Takes away a definition of a new kind that `record`'s item has, when it
// has one; the fault when the side file could not be written.
std::optional<std::string> DropItemKind(platform::TDataFolder& folder, const bank::TIndexRecord& record);
