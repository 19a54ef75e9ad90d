/*
 * Adds or removes the definition of a new kind in the JSON kept for one item in a test's side
 * file. Both functions take the item's id from its record and let UpdateTestSideFile call a lambda
 * that edits the JSON; FaultOf turns the outcome into a message, none meaning success. Storing
 * needs an id, while dropping treats a missing one as nothing to do.
 */
#include "editor/item_side_update.h"

#include <algorithm>

#include "data/side/item_ids.h"
#include "data/side/test_side_file.h"
#include "platform/cp866.h"

namespace {

// The side data of `id` in `file`, made when there are none.
side::TItemSide& ItemOf(side::TTestSideFile& file, side::TItemId id) {
  const auto found =
      std::find_if(file.Items.begin(), file.Items.end(), [id](const side::TItemSide& item) { return item.Id == id; });
  if (found != file.Items.end()) return *found;
  // A new entry starts as an empty JSON object, to which a definition can be added. Use the
  // returned reference before anything else is added to Items.
  return file.Items.emplace_back(side::TItemSide{id, "{}"});
}

std::optional<std::string> FaultOf(const side::TSideUpdate& update) {
  if (update.Outcome == side::TSideUpdateOutcome::kWritten) return std::nullopt;
  return std::string("Вид вопроса не записан: "_cp) + update.Message;
}

}  // namespace

std::optional<std::string> StoreItemKind(platform::TDataFolder& folder, const bank::TIndexRecord& record,
                                         const side::TItemKind& kind) {
  const std::optional<side::TItemId> id = side::ItemIdOf(record);
  if (!id) return std::string("Вид вопроса не записан: у вопроса нет номера"_cp);
  return FaultOf(side::UpdateTestSideFile(folder, record.Test, [&](side::TTestSideFile& file) {
    side::TItemSide& item = ItemOf(file, *id);
    item.Json = side::WithItemKind(item.Json, kind);
  }));
}

std::optional<std::string> DropItemKind(platform::TDataFolder& folder, const bank::TIndexRecord& record) {
  const std::optional<side::TItemId> id = side::ItemIdOf(record);
  if (!id) return std::nullopt;
  // Reads first so that the file is written only when a definition is really there: if removing it
  // leaves the JSON text equal, nothing is written. The lambda below looks the item up again,
  // since it is handed its own file object.
  const side::TSideFileRead read = side::ReadTestSideFile(folder, record.Test);
  const auto found = std::find_if(read.File.Items.begin(), read.File.Items.end(),
                                  [&](const side::TItemSide& item) { return item.Id == *id; });
  if (!read.Usable() || found == read.File.Items.end() || side::WithoutItemKind(found->Json) == found->Json)
    return std::nullopt;
  return FaultOf(side::UpdateTestSideFile(folder, record.Test, [&](side::TTestSideFile& file) {
    side::TItemSide& item = ItemOf(file, *id);
    item.Json = side::WithoutItemKind(item.Json);
  }));
}
