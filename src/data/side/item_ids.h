// Item identity. The 8 reserved bytes of an index record, which every reader
// and writer of both programs carries unchanged, hold the item's id: a 64-bit
// number, little-endian. Zero is no id: the old program's new records have
// none, and get one only when a teacher gives the item side data.
//
// Ids are drawn at random from the whole 64-bit range and checked against
// the index, so an id once given is never given again to another item in
// practice, even after its item was deleted: side data left by a deleted
// item never falls to a new one.
//
// A duplicate id (records copied by another tool, or by hand) identifies none
// of its records: side data keyed by it is applied to no item until a teacher
// gives one of them a fresh id. `check` names the records.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/bank/item_index.h"
#include "platform/random.h"

namespace side {

using TItemId = std::uint64_t;

// The id the record holds, or nothing for zeros.
std::optional<TItemId> ItemIdOf(const bank::TIndexRecord& record);
// Writes `id` into the record's reserved bytes (0 clears it).
void SetItemId(bank::TIndexRecord& record, TItemId id);

// 16 lowercase hexadecimal digits, as the side files write an id; and back
// (exactly 16 hexadecimal digits of a non-zero id, either case).
std::string ItemIdText(TItemId id);
std::optional<TItemId> ParseItemIdText(std::string_view text);

// Which record holds which id, over a whole index.
class TItemIdCensus {
 public:
  explicit TItemIdCensus(const bank::TItemIndex& index);

  // The one record that holds `id`; nullptr when none does, or several.
  const bank::TIndexRecord* RecordOf(TItemId id) const;
  // The id of the record, when it holds one that no other record holds.
  std::optional<TItemId> UniqueIdOf(const bank::TIndexRecord& record) const;

  struct TDuplicate {
    TItemId Id = 0;
    // The records holding it, by their number in the index (from 1).
    std::vector<std::size_t> Records;
  };
  // Ids held by more than one record, in the order of their first record.
  const std::vector<TDuplicate>& Duplicates() const { return duplicates_; }

  bool Holds(TItemId id) const { return holders_.contains(id); }

 private:
  // For each id, its record, or nullptr when several hold it.
  std::unordered_map<TItemId, const bank::TIndexRecord*> holders_;
  std::vector<TDuplicate> duplicates_;
};

// Gives records fresh ids, unique in the index and among the ids given.
class TFreshItemIds {
 public:
  TFreshItemIds(const bank::TItemIndex& index, platform::TRandom& random);
  // Writes a fresh id into `record` (replacing any it held) and returns it.
  // The caller saves the index, as for any change of a record.
  TItemId Give(bank::TIndexRecord& record);

 private:
  std::unordered_set<TItemId> taken_;
  platform::TRandom& random_;
};

// The same for one record.
TItemId GiveFreshItemId(const bank::TItemIndex& index, bank::TIndexRecord& record, platform::TRandom& random);

}  // namespace side
